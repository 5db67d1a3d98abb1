#!/usr/bin/env bash
# Runs the README's two commands as a newcomer would, each on a fresh minimal Debian 12: a
# bookworm root made by debootstrap, with this machine's package sources, and a clone of the
# tree's last commit in it. It catches a package that no list in scripts/packages/ names but
# this machine happens to have. Run it as root whenever a dependency changes; it needs
# debootstrap, git, Xvfb, openbox, xdotool, wmctrl and ImageMagick on this machine, and takes a
# while (the test command builds and tests everything once).
#   fresh_machine_check.sh [run|test]...   the commands to check, each in a root of its own
#                                          (both when none is named)
# FRESH_REVISION=<commit> checks another commit than HEAD; FRESH_KEEP=1 keeps the roots, and
# FRESH_DIR=<folder> says where they and the logs go (/var/tmp/histogram-fresh).
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
revision=${FRESH_REVISION:-HEAD}
work=${FRESH_DIR:-/var/tmp/histogram-fresh}
commands=("$@")
[ ${#commands[@]} -gt 0 ] || commands=(run test)
for c in "${commands[@]}"; do
  case "$c" in
    run | test) ;;
    *)
      echo "usage: $0 [run|test]..." >&2
      exit 2
      ;;
  esac
done
[ "$(id -u)" -eq 0 ] || {
  echo "$0: debootstrap and chroot need root" >&2
  exit 2
}

# The first archive that this machine's sources name, in either format of sources file.
mirror() {
  local files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  local f
  for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    sed -n -e 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' \
      -e 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\)[[:space:]]\+bookworm[[:space:]].*/\2/p' "$f"
  done | grep -v security | head -n 1
}

root=
# Processes still running inside the root (a window, Xvfb of a test, wineserver) are this
# check's own; they go before the root's file systems are unmounted.
stop_root() {
  [ -n "$root" ] || return 0
  local pid
  for pid in $(ls /proc | grep -x '[0-9]*'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "$pid" 2>/dev/null || true
  done
  sleep 1
  local m
  for m in $(findmnt -rn -o TARGET | grep "^$root/" | sort -r); do umount -l "$m" || true; done
  [ "${FRESH_KEEP:-0}" = 1 ] || rm -rf --one-file-system "$root"
  root=
}
trap stop_root EXIT

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin ${DISPLAY:+DISPLAY=$DISPLAY} "$@"
}

# Prints the seconds since the given start.
since() { echo $(($(date +%s) - $1)); }

# make_root <command>: a fresh bookworm root with the sources and the tree in /root/histogram.
make_root() {
  root=$work/$1-root
  rm -rf --one-file-system "$root"
  mkdir -p "$root"
  local start
  start=$(date +%s)
  debootstrap --variant=minbase bookworm "$root" "$(mirror)" >"$work/$1-debootstrap.log" 2>&1 || {
    tail -n 20 "$work/$1-debootstrap.log"
    return 1
  }
  rm -f "$root"/etc/apt/sources.list
  cp -a /etc/apt/sources.list "$root/etc/apt/" 2>/dev/null || true
  mkdir -p "$root/etc/apt/sources.list.d"
  find /etc/apt/sources.list.d -maxdepth 1 \( -name '*.list' -o -name '*.sources' \) \
    -exec cp -a {} "$root/etc/apt/sources.list.d/" \;
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # The machine's own certificate authorities and npm settings go in with its sources: where
  # the network inspects TLS, npm reaches its registry only through them. The root's
  # ca-certificates, when a command installs it, takes the authorities into its store.
  if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  fi
  [ ! -f /etc/npmrc ] || cp /etc/npmrc "$root/etc/npmrc"
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs tmpfs "$root/tmp"
  git clone --quiet --no-hardlinks "$tree" "$root/root/histogram"
  git -C "$root/root/histogram" checkout --quiet "$(git -C "$tree" rev-parse "$revision")"
  base_packages=$(installed_packages)
  base_disk=$(disk_outside_tree)
  echo "  root made in $(since "$start") s: $base_packages packages, $base_disk MB"
}

installed_packages() { in_root dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }
# Megabytes of the root outside the tree, its own file system only (not /proc, /dev, /tmp).
disk_outside_tree() { du -smx --exclude=./root/histogram "$root" | cut -f1; }

# Packages, download and disk that a command added to the fresh root.
report_cost() {
  local log=$1
  echo "  it added $(($(installed_packages) - base_packages)) packages and" \
    "$(($(disk_outside_tree) - base_disk)) MB outside the tree; the tree with its build is" \
    "$(du -smx "$root/root/histogram" | cut -f1) MB; apt: $(grep -h '^Need to get' "$log" | tr '\n' ' ')"
}

check_test() {
  local log=$work/test.log start status=0
  start=$(date +%s)
  in_root bash -c 'cd /root/histogram && bash scripts/test.sh' >"$log" 2>&1 || status=$?
  echo "  bash scripts/test.sh: exit $status after $(since "$start") s"
  report_cost "$log"
  if [ "$status" -ne 0 ]; then
    echo "  last lines of $log:"
    grep -E 'CMake Error|Failed|failed|\*\*\*|Error' "$log" | head -n 20 | sed 's/^/    /'
    tail -n 15 "$log" | sed 's/^/    /'
    return 1
  fi
  grep -E 'tests passed|tests failed' "$log" | sed 's/^/    /'
}

# The run command opens the window on a private display of this machine, with a window
# manager, so that the window is closed as a user closes it.
check_run() {
  local log=$work/run.log start status=0 window=
  (
    source "$tree/scripts/display.sh"
    source "$tree/scripts/window_manager.sh"
    start_window_manager "$work/run-window-manager.log"
    start=$(date +%s)
    in_root bash -c 'cd /root/histogram && bash scripts/run.sh' >"$log" 2>&1 &
    run=$!
    # Install and build come first; the window may be minutes away.
    for _ in $(seq 1800); do
      window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1) || true
      [ -n "$window" ] && break
      kill -0 "$run" 2>/dev/null || break
      sleep 1
    done
    if [ -z "$window" ]; then
      wait "$run" || status=$?
      echo "  bash scripts/run.sh: no window; exit $status after $(since "$start") s"
      tail -n 20 "$log" | sed 's/^/    /'
      exit 1
    fi
    echo "  bash scripts/run.sh: window \"Form1\" after $(since "$start") s"
    sleep 2
    import -window root "$work/run-window.png"
    echo "  screenshot: $work/run-window.png"
    wmctrl -i -c "$window"
    wait "$run" || status=$?
    echo "  closed; bash scripts/run.sh exit $status"
    stop_window_manager
    exit "$status"
  ) || return 1
  report_cost "$log"
}

mkdir -p "$work"
echo "checking $(git -C "$tree" log -1 --format='%h %s' "$revision")"
failed=0
for c in "${commands[@]}"; do
  echo "== bash scripts/$c.sh on a fresh Debian 12"
  if make_root "$c"; then
    "check_$c" || failed=1
  else
    echo "  debootstrap failed"
    failed=1
  fi
  stop_root
done
exit "$failed"
