#!/usr/bin/env bash
# The program started where no display can be opened: no X server, no Wayland compositor. It
# says so plainly, after the program's name, and exits with code 1, rather than aborting with
# Qt's advice to reinstall.
#   no_display_test.sh [--emulator <command>] <program>
# With --emulator, the program is of another processor, and the command (words split at
# spaces) runs it.
set -euo pipefail
run=()
if [ "$1" = --emulator ]; then
  read -ra run <<<"$2"
  shift 2
fi
program=$1
# A runtime folder of its own, empty, so that no compositor of the user's session is found
# there in place of the missing one.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
failures=0
# Either nothing is named, or the named X server does not exist.
for display in "" ":65000"; do
  status=0
  output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
    DISPLAY="$display" timeout 20 "${run[@]}" "$program" 2>&1) || status=$?
  echo "DISPLAY=\"$display\": exit code $status: $output"
  if [ "$status" -ne 1 ] || [[ "$output" != "$(basename "$program"): cannot open a display"* ]] ||
    [[ "$output" == *Reinstalling* ]]; then
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
