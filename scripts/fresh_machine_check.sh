#!/usr/bin/env bash
# Runs the README's two commands as a newcomer would, each on a fresh minimal Debian: a root made
# by debootstrap for the release, with Debian's own package sources for it, and a clone of the
# tree's last commit in it. It catches a package that no list in scripts/packages/ names but
# this machine happens to have, and a package or a tool that another release names or behaves
# otherwise. Run it as root whenever a dependency, a build file or a tool version changes; it
# installs debootstrap where it is missing, needs git and, for the run command, Xvfb, openbox,
# xdotool, wmctrl and ImageMagick on this machine (the test command's packages), and takes a
# while (the test command builds and tests everything once).
#   fresh_machine_check.sh [bookworm|trixie]... [run|test]... [root|user]...
#     the releases (both when none is named), the commands (both when none is named), and who
#     runs them: root, or a user who may use sudo (root when neither is named); each
#     combination in a root of its own
# FRESH_REVISION=<commit> checks another commit than HEAD; FRESH_KEEP=1 keeps the roots, and
# FRESH_DIR=<folder> says where they and the logs go (/var/tmp/histogram-fresh).
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
revision=${FRESH_REVISION:-HEAD}
work=${FRESH_DIR:-/var/tmp/histogram-fresh}
suites=() commands=() users=()
usage() {
  echo "usage: $0 [bookworm|trixie]... [run|test]... [root|user]..." >&2
  exit 2
}
for argument in "$@"; do
  case "$argument" in
    bookworm | trixie) suites+=("$argument") ;;
    run | test) commands+=("$argument") ;;
    root | user) users+=("$argument") ;;
    *) usage ;;
  esac
done
[ ${#suites[@]} -gt 0 ] || suites=(bookworm trixie)
[ ${#commands[@]} -gt 0 ] || commands=(run test)
[ ${#users[@]} -gt 0 ] || users=(root)
[ "$(id -u)" -eq 0 ] || {
  echo "$0: debootstrap and chroot need root" >&2
  exit 2
}
# debootstrap is the check's own tool; the display tools come with the test command's packages.
command -v debootstrap >/dev/null || {
  apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y \
    --no-install-recommends debootstrap >/dev/null
}
declare -A release_name=([bookworm]="Debian 12" [trixie]="Debian 13")

# The first archive that this machine's package sources name for the suite, in either format
# of sources file: the mirror that this machine reaches Debian through.
archive_for() {
  local suite=$1 f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case "$f" in
      *.sources)
        awk -v suite="$suite" 'BEGIN { RS = "" } {
          uri = ""; named = 0
          for (i = 1; i <= NF; i++) {
            if ($i == "URIs:") uri = $(i + 1)
            if ($i == "Suites:") for (j = i + 1; j <= NF && $j !~ /:$/; j++) if ($j == suite) named = 1
          }
          if (named && uri != "") print uri
        }' "$f"
        ;;
      *) sed -n "s/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\)[[:space:]]\+$suite[[:space:]].*/\2/p" "$f" ;;
    esac
  done | head -n 1
}
host_suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(archive_for "$host_suite")
security_mirror=$(archive_for "$host_suite-security")
[ -n "$mirror" ] || {
  echo "$0: no Debian archive for $host_suite in this machine's package sources" >&2
  exit 2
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

# in_root [--user] <command...>: as root in the root, or as the user who may use sudo.
in_root() {
  local name=root home=/root userspec=()
  if [ "$1" = --user ]; then
    shift
    name=builder home=/home/builder userspec=(--userspec=builder:builder)
  fi
  chroot "${userspec[@]}" "$root" /usr/bin/env -i HOME="$home" USER="$name" LOGNAME="$name" \
    TERM="${TERM:-dumb}" LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${DISPLAY:+DISPLAY=$DISPLAY} "$@"
}

# Prints the seconds since the given start.
since() { echo $(($(date +%s) - $1)); }

# make_root <suite> <user> <command>: a fresh root of the suite with Debian's sources for it,
# and the tree in the home folder of whoever runs the command: root, or a user "builder" who
# may use sudo without a password, as a user of a desktop machine may with theirs.
make_root() {
  local suite=$1 user=$2 name=$1-$2-$3 start
  root=$work/$name-root
  rm -rf --one-file-system "$root"
  mkdir -p "$root"
  start=$(date +%s)
  debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/$name-debootstrap.log" 2>&1 || {
    tail -n 20 "$work/$name-debootstrap.log"
    return 1
  }
  rm -f "$root"/etc/apt/sources.list
  {
    printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\n' "$mirror" "$suite" "$suite"
    printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    if [ -n "$security_mirror" ]; then
      printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\n' "$security_mirror" "$suite"
      printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    fi
  } >"$root/etc/apt/sources.list.d/debian.sources"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # The machine's own certificate authorities and npm settings go in with the sources: where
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
  as_user=()
  home=/root
  if [ "$user" = user ]; then
    in_root apt-get update >"$work/$name-sudo.log" 2>&1 &&
      in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends sudo \
        >>"$work/$name-sudo.log" 2>&1 || {
      tail -n 20 "$work/$name-sudo.log"
      return 1
    }
    in_root useradd --create-home --shell /bin/bash builder
    echo 'builder ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/builder"
    chmod 0440 "$root/etc/sudoers.d/builder"
    as_user=(--user)
    home=/home/builder
  fi
  git clone --quiet --no-hardlinks "$tree" "$root$home/histogram"
  git -C "$root$home/histogram" checkout --quiet "$(git -C "$tree" rev-parse "$revision")"
  [ "$user" = root ] || in_root chown -R builder:builder "$home/histogram"
  base_packages=$(installed_packages)
  base_disk=$(disk_outside_tree)
  echo "  root made in $(since "$start") s: $base_packages packages, $base_disk MB"
}

installed_packages() { in_root dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }
# Megabytes of the root outside the tree, its own file system only (not /proc, /dev, /tmp).
disk_outside_tree() { du -smx --exclude=".$home/histogram" "$root" | cut -f1; }

# Packages, download and disk that a command added to the fresh root.
report_cost() {
  local log=$1
  echo "  it added $(($(installed_packages) - base_packages)) packages and" \
    "$(($(disk_outside_tree) - base_disk)) MB outside the tree; the tree with its build is" \
    "$(du -smx "$root$home/histogram" | cut -f1) MB; apt: $(grep -h '^Need to get' "$log" | tr '\n' ' ')"
}

# check_test <log>
check_test() {
  local log=$1 start status=0
  start=$(date +%s)
  in_root "${as_user[@]}" bash -c "cd $home/histogram && bash scripts/test.sh" >"$log" 2>&1 ||
    status=$?
  echo "  bash scripts/test.sh: exit $status after $(since "$start") s"
  report_cost "$log"
  if [ "$status" -ne 0 ]; then
    echo "  last lines of $log:"
    grep -E 'CMake Error|Failed|failed|\*\*\*|Error' "$log" | head -n 20 | sed 's/^/    /'
    tail -n 15 "$log" | sed 's/^/    /'
    return 1
  fi
  # Each preset's count, after the line that names it.
  awk '/^== / { preset = $2 } /tests passed|tests failed/ { print "    " preset ": " $0 }' "$log"
}

# check_run <log>: the run command opens the window on a private display of this machine, with
# a window manager, so that the window is closed as a user closes it.
check_run() {
  local log=$1 start status=0 window=
  (
    source "$tree/scripts/display.sh"
    source "$tree/scripts/window_manager.sh"
    start_window_manager "$log.window-manager"
    start=$(date +%s)
    in_root "${as_user[@]}" bash -c "cd $home/histogram && bash scripts/run.sh" >"$log" 2>&1 &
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
    import -window root "${log%.log}-window.png"
    echo "  screenshot: ${log%.log}-window.png"
    wmctrl -i -c "$window"
    wait "$run" || status=$?
    echo "  closed; bash scripts/run.sh exit $status"
    stop_window_manager
    exit "$status"
  ) || return 1
  report_cost "$log"
  # With no display at all, the built program says so and exits 1.
  status=0
  DISPLAY='' in_root "${as_user[@]}" "$home/histogram/build/program/app/histogram" \
    >"$log.no-display" 2>&1 ||
    status=$?
  echo "  with no display: exit $status, \"$(head -n 1 "$log.no-display")\""
  [ "$status" -eq 1 ] || return 1
  # The packager's lines of the README, on the machine that the run command set up.
  status=0
  in_root "${as_user[@]}" bash -c "cd $home/histogram &&
    cmake -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
    cmake --build build && DESTDIR=\$PWD/staged cmake --install build --prefix /usr/local" \
    >"$log.packager" 2>&1 || status=$?
  echo "  the packager's lines: exit $status," \
    "$(find "$root$home/histogram/staged" -type f 2>/dev/null | wc -l) files staged"
  [ "$status" -eq 0 ] || tail -n 15 "$log.packager" | sed 's/^/    /'
  [ "$status" -eq 0 ]
}

mkdir -p "$work"
echo "checking $(git -C "$tree" log -1 --format='%h %s' "$revision")"
failed=0
for suite in "${suites[@]}"; do
  for user in "${users[@]}"; do
    for c in "${commands[@]}"; do
      echo "== bash scripts/$c.sh on a fresh ${release_name[$suite]} ($suite), as $user"
      if make_root "$suite" "$user" "$c"; then
        "check_$c" "$work/$suite-$user-$c.log" || failed=1
      else
        echo "  the root could not be made"
        failed=1
      fi
      stop_root
    done
  done
done
exit "$failed"
