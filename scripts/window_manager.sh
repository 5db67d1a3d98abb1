# Sourced: window_manager_running tells whether a window manager runs on DISPLAY. The root
# window's _NET_SUPPORTING_WM_CHECK outlives a manager that was stopped; a live one also sets
# the property on the window it names, naming that window itself.
window_manager_running() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$id" ] && xprop -id "$id" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $id"
}
