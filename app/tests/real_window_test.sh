#!/usr/bin/env bash
# The program in a real window on the X display: started as a user starts it, "Start" clicked
# with a real pointer event, the screen read back, and the window closed through the window
# manager. Exits 77 (skipped) without a display.
#   real_window_test.sh [--under-wine] <program> <screenshot_check> <resources>
# With --under-wine, both programs are Windows programs and run under Wine.
set -euo pipefail
wine=()
if [ "$1" = --under-wine ]; then
  wine=(wine)
  shift
fi
program=$1 check=$2 resources=$3
# What the checker is given: a Windows program takes Windows paths.
host_path() {
  if [ ${#wine[@]} -gt 0 ]; then winepath -w "$1"; else echo "$1"; fi
}

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  echo "no X display: skipped"
  exit 77
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own has no window manager; one is started so that the window gets a frame
# and can be closed as a user closes it. A display that has one keeps its own.
source "$(dirname "$0")/../../scripts/window_manager.sh"
if ! window_manager_running; then
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    window_manager_running && break
    sleep 0.1
  done
fi

"${wine[@]}" "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
[ -n "$window" ] || { echo "no window named Form1 appeared"; exit 1; }

# Polls until the window shows what is expected: `shows <mode> <left> <top>`.
shows() {
  for _ in $(seq 100); do
    import -window "$window" -depth 8 "ppm:$work/shot.ppm" 2>/dev/null &&
      "${wine[@]}" "$check" "$(host_path "$resources")" "$(host_path "$work/shot.ppm")" "$@" \
        2>"$work/check.log" && return 0
    sleep 0.1
  done
  cat "$work/check.log"
  return 1
}

# The outer rectangle, frame included, is the stored 223,124 771 x 558 once the frame is known.
# Under Wine the window manager's frame stands in for the Windows frame, which is not the same
# size; the Windows program's own rectangle is checked by its unit tests.
outer_is_stored() {
  local x y w h extents l r t b info X Y WIDTH HEIGHT
  info=$(xwininfo -id "$window")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  x=$((X - l)) y=$((Y - t)) w=$((WIDTH + l + r)) h=$((HEIGHT + t + b))
  echo "outer $x,$y $w x $h (frame $l,$r,$t,$b)"
  [ "$x,$y,$w,$h" = "223,124,771,558" ]
}
if [ ${#wine[@]} -eq 0 ]; then
  for _ in $(seq 50); do outer_is_stored >"$work/outer.log" && break; sleep 0.1; done
  cat "$work/outer.log"
  outer_is_stored >/dev/null
fi

shows source 8 8
shows white 400 11
echo "before Start: the source picture and a white chart"

# The button's middle, in the window's own coordinates: 16,304 75 x 25.
xdotool mousemove --window "$window" 53 316 click 1
shows chart 400 11
echo "after Start: the chart of the source picture"

wmctrl -i -c "$window"
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  echo "the program still runs after its window was closed"
  exit 1
fi
status=0
wait "$program_pid" || status=$?
cat "$work/program.log"
echo "closed: exit code $status"
[ "$status" -eq 0 ]
