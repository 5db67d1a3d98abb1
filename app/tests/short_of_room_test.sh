#!/usr/bin/env bash
# The program started with few threads or little memory allowed (`ulimit -u`, `ulimit -v`): it
# either shows its window, draws the chart on a click and ends with code 0 when closed, or
# says in one line, after its name, what ran short and exits with code 1, within 10 seconds;
# never ended by a signal, never waiting for ever. Below the address space the program's
# libraries need, the system's loader refuses it (code 127) before any of the program runs.
# Exits 77 (skipped) without a display.
#   short_of_room_test.sh <program> <screenshot_check> <resources>
#
# A thread limit counts every process of the user, so the thread limits are tried as a user
# with no other process, where the test runs as root, and root itself has no such limit. As
# another user, a limit may already be used up by the user's other processes: any limit must
# then still end in the window or the message, but which one is not known.
set -euo pipefail
wine=()
program=$1 check=$2 resources=$3
source "$(dirname "$0")/window_test.sh"
name=$(basename "$program")

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  # An unused user, so that no process of it counts against the limit. It runs a copy of the
  # program, which needs no file beside it, where it may: root's build folder may be closed
  # to other users.
  as_user=(setpriv --reuid=64999 --regid=64999 --clear-groups)
  chmod 0755 "$work"
  cp "$program" "$work/$name"
  program=$work/$name
fi

start_window_manager "$work/wm.log"

# `outcome <ulimit option> <value>` prints "window", "message", "loader", or what went wrong.
outcome() {
  local status=0 window="" started
  rm -f "$work/program.log"
  started=$(date +%s)
  "${as_user[@]}" bash -c "ulimit $1 $2 && exec \"\$0\"" "$program" >"$work/program.log" 2>&1 &
  local pid=$!
  while [ $(($(date +%s) - started)) -lt 10 ] && kill -0 "$pid" 2>/dev/null; do
    window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -n "$window" ]; then
    sleep 0.5
    xdotool mousemove --window "$window" 53 316 click 1
    local drawn=no
    for _ in $(seq 50); do
      if import -window "$window" -depth 8 "ppm:$work/shot.ppm" 2>/dev/null &&
        "$check" "$resources" "$work/shot.ppm" chart 400 11 2>/dev/null; then
        drawn=yes
        break
      fi
      sleep 0.1
    done
    wmctrl -i -c "$window" || true
    timeout 10 tail --pid="$pid" -f /dev/null || kill -KILL "$pid"
    wait "$pid" || status=$?
    if [ "$drawn" = yes ] && [ "$status" -eq 0 ]; then echo window; else echo "window, chart drawn: $drawn, exit code $status"; fi
    return
  fi
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    wait "$pid" || true
    echo "no window and no end within 10 seconds"
    return
  fi
  wait "$pid" || status=$?
  local lines
  lines=$(grep -c '' "$work/program.log" || true)
  if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] && grep -q "^$name: cannot start: " "$work/program.log"; then
    echo message
  elif [ "$status" -eq 127 ] && grep -q "error while loading shared libraries" "$work/program.log"; then
    echo loader
  else
    echo "exit code $status: $(tr '\n' '|' <"$work/program.log")"
  fi
}

failures=0
# `expect <ulimit option> <value> <outcomes...>`: one of the outcomes, each "window", "message"
# or "loader"; "message:<text>" wants that text in the message too.
expect() {
  local option=$1 value=$2 got wanted
  shift 2
  got=$(outcome "$option" "$value")
  for wanted in "$@"; do
    if [ "$got" = "${wanted%%:*}" ] &&
      { [ "$wanted" = "${wanted#*:}" ] || grep -qF "${wanted#*:}" "$work/program.log"; }; then
      echo "ulimit $option $value: $got$([ "$got" = message ] && echo ": $(cat "$work/program.log")")"
      return
    fi
  done
  echo "ulimit $option $value: $got, not $*" "$(cat "$work/program.log" 2>/dev/null)"
  failures=$((failures + 1))
}

threads="message:make no more threads"
if [ ${#as_user[@]} -gt 0 ]; then
  # The window needs two threads besides the program's own.
  expect -u 1 "$threads"
  expect -u 2 "$threads"
  expect -u 3 window
  expect -u 4 window
else
  for limit in 1 2 3 4; do expect -u "$limit" window "$threads"; done
fi

# From where the loader cannot map the libraries up to where the window opens, and beyond.
memory="message:not enough memory (the address space is limited to"
# Finer where Qt itself once crashed or hung, short of the room it asks for.
for limit in $(seq 40000 8000 88000) $(seq 90000 2000 130000) $(seq 136000 8000 200000); do
  expect -v "$limit" loader "$memory" window
done
expect -v 400000 window

[ "$failures" -eq 0 ]
