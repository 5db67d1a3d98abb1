#!/usr/bin/env bash
# The program under a Wayland session, on a headless compositor of the test's own: it runs on
# the wayland platform and tells the compositor which program it is; and where the wayland
# platform cannot start it runs through the session's X server (the X display given). Given the
# desktop entry installed with it, the window names that entry on both: its app id on Wayland,
# and on X11 the class that the entry's StartupWMClass says its windows have.
# Exits 77 (skipped) without the compositor.
#   wayland_window_test.sh <program> [<desktop entry>]
set -euo pipefail
program=$1 entry=${2:-}
app_id=org.histogramtool.Histogram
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

# Waits until the program's log has a line matching `pattern`, then ends the program: a
# Wayland window cannot be closed from outside.
shows_then_ends() {
  local pattern=$1 log=$2
  for _ in $(seq 100); do
    grep -q "$pattern" "$log" && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null || { cat "$log"; echo "the program ended by itself"; exit 1; }
  kill "$program_pid"
  grep -q "$pattern" "$log" || { tail -n 20 "$log"; echo "no window was shown"; exit 1; }
}

# The protocol log shows the window's title and the name of its desktop entry, then the first
# picture of the window handed to the compositor.
WAYLAND_DEBUG=1 DISPLAY= "$program" >"$work/wayland.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
shows_then_ends 'wl_surface@[0-9]*\.attach' "$work/wayland.log"
for request in 'set_title("Form1")' "set_app_id(\"$app_id\")"; do
  grep -qF ".$request" "$work/wayland.log" || { echo "the window never asked $request"; exit 1; }
done
echo "on the wayland platform: a window Form1 of $app_id"

# Where the wayland platform cannot start, the window opens through the session's X server.
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  echo "no X display to stand in for the session's X server: the rest skipped"
  exit 0
fi
WAYLAND_DISPLAY=wayland-gone "$program" >"$work/x11.log" 2>&1 &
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
