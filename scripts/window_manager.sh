# Sourced by the tests of real windows: gives the X display a window manager, so that windows
# get a frame and the focus and can be closed as a user closes them. A display that has one
# keeps its own; one started here is stopped by stop_window_manager.
window_manager=

# Whether a window manager runs: the window that its mark on the root window names exists.
# A window manager that is gone leaves the mark behind.
window_manager_runs() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$id" ] && xprop -id "$id" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}

# start_window_manager <log file>
start_window_manager() {
  window_manager_runs && return
  # Its mark on the root window comes early in its start; the command it runs at the end of
  # its start tells that it is all set up before the first window comes.
  local started
  started=$(mktemp -u)
  openbox --sm-disable --startup "touch $started" >"$1" 2>&1 &
  window_manager=$!
  for _ in $(seq 200); do
    [ -e "$started" ] && window_manager_runs && break
    sleep 0.1
  done
  rm -f "$started"
}

# Stops the window manager started here, and wipes its mark so that the next test on this
# display does not take it for a running one.
stop_window_manager() {
  [ -n "$window_manager" ] || return 0
  kill "$window_manager" 2>/dev/null || true
  wait "$window_manager" 2>/dev/null || true
  xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
  window_manager=
}
