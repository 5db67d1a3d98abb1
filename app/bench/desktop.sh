# Sourced by the benchmark scripts from the top of the source tree: a private X display with a
# window manager, as a desktop has, and a scratch folder `work`, all gone when the script exits,
# together with the processes it lists in `cleanup`.
source scripts/display.sh
source scripts/window_manager.sh
work=$(mktemp -d)
cleanup=()
finish() {
  for pid in "${cleanup[@]}"; do kill "$pid" 2>/dev/null || true; done
  stop_window_manager
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
export XDG_RUNTIME_DIR=$work
start_window_manager "$work/wm.log"
