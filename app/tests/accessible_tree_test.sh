#!/usr/bin/env bash
# The program's window as a screen reader sees it: the accessible tree over AT-SPI, read with
# pyatspi on a D-Bus session of the test's own. Exits 77 (skipped) without a display.
#   accessible_tree_test.sh [--emulator <command>] <program>
# With --emulator, the program is of another processor, and the command (words split at
# spaces) runs it.
set -euo pipefail
arguments=("$@")
run=()
if [ "$1" = --emulator ]; then
  read -ra run <<<"$2"
  shift 2
fi
program=$1
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  echo "no X display: skipped"
  exit 77
fi
if [ -z "${INSIDE_TEST_BUS:-}" ]; then
  INSIDE_TEST_BUS=1 exec dbus-run-session -- bash "$0" "${arguments[@]}"
fi

work=$(mktemp -d)
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "${run[@]}" "$program" >"$work/program.log" 2>&1 &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# The window and its controls, with their actions; what lies inside the text box is the
# toolkit's own. The key that presses the button is on its Press action. Roles are named as
# Atspi.Role names them and compared by number.
cat >"$work/expected" <<'TREE'
APPLICATION 'histogram'
  FRAME 'Form1'
    IMAGE 'Image1'
    IMAGE 'Image2'
    PUSH_BUTTON 'Start', Press [Enter], SetFocus
    TEXT 'Memo1', SetFocus
TREE
/usr/bin/python3 "$here/accessible_tree.py" "$(basename "$program")" "$work/expected"
