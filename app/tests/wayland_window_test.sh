#!/usr/bin/env bash
# The program under a Wayland session, on a headless compositor of the test's own: it runs on
# the wayland platform and tells the compositor which program it is; and where the wayland
# platform cannot start it runs through the session's X server (the X display given). Given the
# desktop entry installed with it, the window names that entry on both: its app id on Wayland,
# and on X11 the class that the entry's StartupWMClass says its windows have.
# Exits 77 (skipped) without the compositor.
#   wayland_window_test.sh [--emulator <command>] <program> [<desktop entry>]
# With --emulator, the program is of another processor, and the command (words split at
# spaces) runs it.
set -euo pipefail
run=()
if [ "$1" = --emulator ]; then
  read -ra run <<<"$2"
  shift 2
fi
program=$1 entry=${2:-}
app_id=org.histogramtool.Histogram
here=$(cd "$(dirname "$0")" && pwd)
[ -z "$entry" ] || app_id=$(basename "$entry" .desktop)

if ! command -v weston >/dev/null; then
  echo "no Wayland compositor (weston): skipped"
  exit 77
fi

work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=wayland-test
unset QT_QPA_PLATFORM
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
  >"$work/compositor.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -S "$work/$WAYLAND_DISPLAY" ] && break
  sleep 0.1
done
[ -S "$work/$WAYLAND_DISPLAY" ] || { cat "$work/compositor.log"; exit 1; }

# The protocol log shows a toplevel window titled Form1 that names the desktop entry, whose
# surface is handed its first picture: a buffer attached, then committed. The program is ended
# once it is, or when ten seconds have passed: a Wayland window cannot be closed from outside.
WAYLAND_DEBUG=1 DISPLAY= "${run[@]}" "$program" >"$work/wayland.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
shown() { /usr/bin/python3 "$here/wayland_shown.py" "$work/wayland.log" Form1 "$app_id"; }
for _ in $(seq 100); do
  shown 2>/dev/null && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null ||
  { cat "$work/wayland.log"; echo "the program ended by itself"; exit 1; }
kill "$program_pid"
shown || { tail -n 20 "$work/wayland.log"; echo "no window Form1 of $app_id was shown"; exit 1; }
echo "on the wayland platform: a window Form1 of $app_id"

# Where the wayland platform cannot start, the window opens through the session's X server.
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  echo "no X display to stand in for the session's X server: the rest skipped"
  exit 0
fi
WAYLAND_DISPLAY=wayland-gone "${run[@]}" "$program" >"$work/x11.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) || true
[ -n "$window" ] || { cat "$work/x11.log"; echo "no window on the X display"; exit 1; }
# WM_CLASS = "instance", "class"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')
kill "$program_pid"
echo "with no compositor to reach: a window Form1 on the X display, of class $class"
if [ -n "$entry" ]; then
  startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [ "$class" = "$startup_class" ] ||
    { echo "the window's class '$class' is not the entry's StartupWMClass '$startup_class'"; exit 1; }
  echo "and $(basename "$entry") says its windows have class $startup_class"
fi
