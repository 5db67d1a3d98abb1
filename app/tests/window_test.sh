# Sourced by the tests of real windows once they have read --under-wine into `wine`: skips the
# test (exit 77) without an X display, gives it a scratch folder `work` and a list `pids` of
# processes to stop, and cleans up both, and any window manager it started, at exit.

# What a checker is given: a Windows program takes Windows paths.
host_path() {
  if [ ${#wine[@]} -gt 0 ]; then winepath -w "$1"; else echo "$1"; fi
}

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  echo "no X display: skipped"
  exit 77
fi

work=$(mktemp -d)
pids=()
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/window_manager.sh"
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  stop_window_manager
  rm -rf "$work"
}
trap cleanup EXIT
