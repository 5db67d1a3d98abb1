#!/usr/bin/env bash
# The program in a real window on the X display: started as a user starts it, the focus taken
# round the tab order with the keyboard, typing into the text box on the way, and "Start"
# pressed with Enter, the screen read back, the window moved, maximized and restored, and closed
# through the window manager. Then, on private displays of their own, it opens on a small
# screen and at 200%, wholly inside the work area, and "Start" is clicked with a real pointer
# event; the Linux program is shown again at 144 device pixels an inch, asked for in each of
# the ways desktops ask. With --screenshot, the window after Start, frame included, must look
# exactly as the committed picture does, the README's screenshot; UPDATE_SCREENSHOT=1 writes
# the picture afresh instead. Exits 77 (skipped) without a display.
#   real_window_test.sh [--under-wine | --emulator <command>] [--screenshot <png>] <program>
#                       <screenshot_check> <resources>
# With --under-wine, both programs are Windows programs and run under Wine; with --emulator,
# programs of another processor, and the command (words split at spaces) runs them.
set -euo pipefail
wine=() run=()
if [ "$1" = --under-wine ]; then
  wine=(wine) run=(wine)
  shift
elif [ "$1" = --emulator ]; then
  read -ra run <<<"$2"
  shift 2
fi
screenshot=
if [ "$1" = --screenshot ]; then
  screenshot=$2
  shift 2
fi
program=$1 check=$2 resources=$3
source "$(dirname "$0")/window_test.sh"

# `open_window [VAR=value...]` starts the program with those variables and finds its window.
open_window() {
  env "$@" "${run[@]}" "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) || true
  [ -n "$window" ] || { echo "no window named Form1 appeared"; exit 1; }
}

# Polls until the window shows what is expected: `shows <mode> <left> <top>`.
shows() {
  for _ in $(seq 100); do
    import -window "$window" -depth 8 "ppm:$work/shot.ppm" 2>/dev/null &&
      "${run[@]}" "$check" "$(host_path "$resources")" "$(host_path "$work/shot.ppm")" "$@" \
        2>"$work/check.log" && return 0
    sleep 0.1
  done
  cat "$work/check.log"
  return 1
}

# The window's outer rectangle, frame included: "left,top,width,height".
outer() {
  local info x y w h extents l r t b
  info=$(xwininfo -id "$window")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  echo "$((x - l)),$((y - t)),$((w + l + r)),$((h + t + b))"
}

# Polls until the outer rectangle is `left,top,width,height`.
outer_becomes() {
  for _ in $(seq 50); do
    [ "$(outer)" = "$1" ] && return 0
    sleep 0.1
  done
  echo "the window's outer rectangle is $(outer), not $1"
  return 1
}

# `starts_and_charts <source x y> <chart x y> <button x y>`, in window coordinates: both
# pictures before and after a click on the middle of "Start".
starts_and_charts() {
  shows source "$1" "$2"
  shows white "$3" "$4"
  xdotool mousemove --window "$window" "$5" "$6" click 1
  shows chart "$3" "$4"
}

# Goes round the tab order from "Start", typing into the text box on the way, back to "Start"
# once by Tab and once by Shift+Tab, and presses Enter there.
tab_round_and_enter() {
  local step
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  for step in "key Tab" "type a" "key Tab" "key Tab" "type b" "key shift+Tab" "key Return"; do
    # shellcheck disable=SC2086  # the step is a command and its argument
    xdotool $step
    sleep 0.2
  done
}

# The outer rectangle lies wholly inside the work area the window manager announces.
inside_work_area() {
  local area ax ay aw ah x y w h
  area=$(xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | cut -d, -f1-4 | tr -d ' ')
  IFS=, read -r ax ay aw ah <<<"${area:-0,0,0,0}"
  IFS=, read -r x y w h <<<"$(outer)"
  if ((x < ax || y < ay || x + w > ax + aw || y + h > ay + ah)); then
    echo "the window's outer rectangle $x,$y,$w,$h reaches beyond the work area $area"
    return 1
  fi
}

# `use_display <width>x<height>` starts a private display of that size, without panels, and a
# window manager on it, in place of the one before. Xvfb picks a free display number itself,
# as scripts/display.sh has it do.
use_display() {
  stop_window_manager
  # Wine's desktop process keeps the screen it started on, and every program of the prefix
  # asks it for the monitors; it starts again on the next display once the prefix's server
  # has gone. The test runs alone, so no other program of the prefix goes with it.
  if [ ${#wine[@]} -gt 0 ]; then wineserver -k 2>/dev/null || true; wineserver -w; fi
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display_number" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    [ -s "$work/display_number" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(cat "$work/display_number")"
  rm -f "$work/display_number"
  xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY"; exit 1; }
  start_window_manager "$work/wm.log"
}

# Under Wine, the density is the prefix's: `wine_density <dots per inch>` sets it for the
# programs started next, and the prefix's own comes back at exit. A program reads it as the
# system's density as it starts, but the monitors have theirs from the desktop process, which
# `wine reg` started at the old one. Where the two differ (Wine 10), the frame is drawn at the
# system's density and the window manager's frame stands in for one at the monitor's only: the
# rest of the caption lies inside the X window, over the points read here. So the prefix's
# server goes, and the next program starts the desktop afresh, as signing out and in again does
# on Windows.
desktop_key='HKCU\Control Panel\Desktop'
wine_density() {
  if [ -z "${saved_density+set}" ]; then
    saved_density=$({ wine reg query "$desktop_key" /v LogPixels 2>/dev/null || true; } |
      tr -d '\r' | sed -n 's/^ *LogPixels *REG_DWORD *//p')
  fi
  wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  wineserver -k 2>/dev/null || true
  wineserver -w
}
restore_density() {
  [ -n "${saved_density+set}" ] || return 0
  if [ -n "$saved_density" ]; then
    wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$saved_density" /f >/dev/null
  else
    wine reg delete "$desktop_key" /v LogPixels /f >/dev/null 2>&1 || true
  fi
}

# Asks the window manager to close the window, and asks again every five seconds: on a loaded
# two-core machine a request has gone unanswered.
close_window() {
  local i
  for i in $(seq 200); do
    kill -0 "$program_pid" 2>/dev/null || break
    if ((i % 50 == 1)); then wmctrl -i -c "$window" || true; fi
    sleep 0.1
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    echo "the program still runs after its window was closed"
    exit 1
  fi
  local status=0
  wait "$program_pid" || status=$?
  cat "$work/program.log"
  echo "closed: exit code $status"
  [ "$status" -eq 0 ]
}

# The prefix's server goes at the end too, with the desktop process of the last display, so
# that the next Wine program starts one on its own display.
if [ ${#wine[@]} -gt 0 ]; then
  trap 'restore_density; wineserver -k 2>/dev/null || true; cleanup' EXIT
fi

start_window_manager "$work/wm.log"
open_window

# The outer rectangle, frame included, is the stored 223,124 771 x 558 once the frame is known.
# Under Wine the window manager's frame stands in for the Windows frame, which is not the same
# size; the Windows program's own rectangle is checked by its unit tests.
if [ ${#wine[@]} -eq 0 ]; then
  outer_becomes 223,124,771,558
  echo "opened at the stored place and size"
fi

# Image1 at 8,8, Image2 at 400,11.
shows source 8 8
shows white 400 11
tab_round_and_enter
shows chart 400 11
echo "Enter on Start, after a round of the tab order with typing, draws the chart"

# With the pointer off the window, so that the button shows no hover; polled while it repaints.
if [ -n "$screenshot" ]; then
  xdotool mousemove 0 0
  if [ "${UPDATE_SCREENSHOT:-0}" = 1 ]; then
    sleep 1
    import -frame -window "$window" -strip -define png:exclude-chunks=date,time "$screenshot"
    echo "wrote $screenshot"
  else
    for _ in $(seq 50); do
      import -frame -window "$window" "$work/screenshot.png"
      differing=$(compare -metric AE "$work/screenshot.png" "$screenshot" null: 2>&1) && break
      sleep 0.1
    done
    [ "$differing" = 0 ] || {
      cp "$work/screenshot.png" "${TMPDIR:-/tmp}/histogram-screenshot-now.png"
      echo "the window no longer looks as $screenshot shows it ($differing points differ; now:" \
        "${TMPDIR:-/tmp}/histogram-screenshot-now.png); if the change is meant, run the test with" \
        "UPDATE_SCREENSHOT=1"
      exit 1
    }
    echo "the window after Start looks as $screenshot shows it"
  fi
fi

# Moved and sized by the user, maximized and restored, it comes back to where it was put.
xdotool windowmove "$window" 60 40 windowsize "$window" 700 520
for _ in $(seq 50); do [ "$(outer)" != 223,124,771,558 ] && break; sleep 0.1; done
sleep 0.3
moved=$(outer)
for i in $(seq 100); do
  if ((i % 25 == 1)); then wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz || true; fi
  [ "$(outer)" != "$moved" ] && break
  sleep 0.1
done
[ "$(outer)" != "$moved" ] || { echo "the window did not maximize"; exit 1; }
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
outer_becomes "$moved"
sleep 0.5
outer_becomes "$moved"
echo "moved to $moved, maximized and restored: back at $moved"
close_window

# A small screen, and 200% on a common one: where the scaled stored place reaches beyond the
# screen, the window is moved inside it. Image1, Image2 and the button scale with the density.
for screen in 1024x600:96:223,42,771,558 1920x1200:192:378,84,1542,1116; do
  IFS=: read -r size density expected <<<"$screen"
  use_display "$size"
  if [ ${#wine[@]} -gt 0 ]; then
    wine_density "$density"
    open_window
  else
    open_window QT_SCALE_FACTOR="$((density / 96))"
  fi
  # Under Wine the window manager's frame stands in for the Windows frame, as above.
  if [ ${#wine[@]} -eq 0 ]; then outer_becomes "$expected"; fi
  sleep 0.5
  inside_work_area
  if [ "$density" = 96 ]; then
    starts_and_charts 8 8 400 11 53 316
  else
    starts_and_charts 16 16 800 22 107 633
  fi
  echo "on $size at $density dots per inch: wholly inside the work area, at $(outer)," \
    "and a click on Start draws the chart"
  close_window
done
[ ${#wine[@]} -eq 0 ] || exit 0

# 144 device pixels an inch, on a private display large enough for the scaled window: the
# layout 1.5 times the stored one, and the pictures point for point at natural size.
use_display 1920x1200

for way in QT_SCREEN_SCALE_FACTORS=1.5 QT_SCALE_FACTOR=1.5 Xft.dpi:144; do
  if [ "$way" = Xft.dpi:144 ]; then
    # The X resources a desktop sets, as xrdb would.
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	144"
    open_window
  else
    open_window "$way"
  fi
  outer_becomes 335,186,1157,837
  # Image1 at 12,12, Image2 at 600,17, the button at 24,456 113 x 38.
  starts_and_charts 12 12 600 17 80 475
  echo "at 144 by $way: the layout scaled, the pictures and the chart exact"
  close_window
done
