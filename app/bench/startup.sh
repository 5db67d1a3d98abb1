#!/usr/bin/env bash
# Start-up of the program beside a bare Qt window of the same widgets: time from start to the
# first painted window (hyperfine) and peak memory (GNU time), on a private X display with a
# window manager as a desktop has.
#   bash app/bench/startup.sh [build/linux]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/linux}
source scripts/display.sh
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  trap 'kill "$wm" 2>/dev/null || true; kill "${xvfb_pid:-}" 2>/dev/null || true' EXIT
  sleep 1
fi

programs=("$build/app/bench/first_paint_histogram" "$build/app/bench/first_paint_bare_qt")
hyperfine -N --warmup 10 --runs 100 "${programs[@]}"
for program in "${programs[@]}"; do
  echo "$(basename "$program"): peak resident memory" \
    "$(/usr/bin/time -f %M "$program" 2>&1 >/dev/null | tail -n 1) KiB"
done
