# Sourced: starts a private Xvfb display of its own, exports DISPLAY for it, and stops it when
# the calling script exits. Tests never use the user's desktop, whatever DISPLAY names. Xvfb
# picks a free display number itself (-displayfd), so scripts started at the same moment never
# end up sharing one.
xvfb_number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$xvfb_number" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -s "$xvfb_number" ] && break
  sleep 0.1
done
export DISPLAY=":$(cat "$xvfb_number")"
rm -f "$xvfb_number"
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY" >&2; exit 1; }
# Under a Wayland session the program would open on the session's compositor, the user's
# desktop, rather than on this display.
unset WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM
