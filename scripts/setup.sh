#!/usr/bin/env bash
# Installs what is missing of the Debian packages that a command needs. Safe to run again: it
# only installs what is missing. Run as root or with sudo available.
#   setup.sh run    building and running the Linux program (scripts/packages/run.txt, and
#                   vcl/<backend>/packages.txt of its backend: VCL_BACKEND, else qt)
#   setup.sh test   that, the Windows build and the tests (scripts/packages/test.txt too), for
#                   every backend; also what it does with no argument
# A line "a | b" of a list is met by either package; the first that the release has is installed.
set -euo pipefail
lists=$(dirname "$0")/packages
backends=$(dirname "$0")/../vcl
case "${1:-test}" in
  run)
    files=("$lists/run.txt")
    backend_list=$backends/${VCL_BACKEND:-qt}/packages.txt
    [ ! -f "$backend_list" ] || files+=("$backend_list")
    ;;
  test) files=("$lists/run.txt" "$lists/test.txt" "$backends"/*/packages.txt) ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
mapfile -t packages < <(sed 's/#.*//; s/[[:space:]]//g; /^$/d' "${files[@]}")

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# A package is there when it is installed, or when an installed one provides it (as a Node.js
# built with npm inside provides npm, and would refuse Debian's).
provided=$(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null |
           sed -n 's/^ii *//p' | tr ',' '\n' | sed 's/[[:space:]]*(.*//; s/^[[:space:]]*//')
present() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed' ||
    grep -qxF "${1%:*}" <<<"$provided"
}
missing=()
for p in "${packages[@]}"; do
  IFS='|' read -ra alternatives <<<"$p"
  for alternative in "${alternatives[@]}"; do
    present "$alternative" && continue 2
  done
  missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

# Nothing on the machine changes until apt has found every package: first those of the
# machine's own architecture, then, once another architecture is added, the rest; an
# architecture added for packages that cannot be installed is taken away again.
installable() {
  apt-get install --simulate --no-install-recommends "$@" >/dev/null 2>"$apt_errors" || {
    echo "$0: these packages cannot be installed on $(. /etc/os-release && echo "$PRETTY_NAME"):" >&2
    grep -v '^W:' "$apt_errors" >&2
    return 1
  }
}
apt_errors=$(mktemp)
trap 'rm -f "$apt_errors"' EXIT
as_root apt-get update
# Of alternatives, the first that the release's package lists name.
for i in "${!missing[@]}"; do
  [[ ${missing[i]} == *'|'* ]] || continue
  IFS='|' read -ra alternatives <<<"${missing[i]}"
  missing[i]=${alternatives[0]}
  for alternative in "${alternatives[@]}"; do
    if apt-cache show "$alternative" >/dev/null 2>&1; then
      missing[i]=$alternative
      break
    fi
  done
done
native=()
foreign_architectures=()
for p in "${missing[@]}"; do
  arch=${p#*:}
  if [ "$arch" = "$p" ]; then
    native+=("$p")
  elif ! dpkg --print-foreign-architectures | grep -qx "$arch" &&
    [[ " ${foreign_architectures[*]} " != *" $arch "* ]]; then
    foreign_architectures+=("$arch")
  fi
done
[ ${#native[@]} -eq 0 ] || installable "${native[@]}" || exit 1
if [ ${#foreign_architectures[@]} -gt 0 ]; then
  for arch in "${foreign_architectures[@]}"; do as_root dpkg --add-architecture "$arch"; done
  as_root apt-get update
  installable "${missing[@]}" || {
    for arch in "${foreign_architectures[@]}"; do as_root dpkg --remove-architecture "$arch"; done
    as_root apt-get update
    exit 1
  }
fi
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
