#!/usr/bin/env bash
# Installs what is missing of the Debian packages that a command needs. Safe to run again: it
# only installs what is missing. Run as root or with sudo available.
#   setup.sh run    building and running the Linux program (scripts/packages/run.txt)
#   setup.sh test   that, and the Windows build and the tests (scripts/packages/test.txt too);
#                   also what it does with no argument
set -euo pipefail
lists=$(dirname "$0")/packages
case "${1:-test}" in
  run) files=("$lists/run.txt") ;;
  test) files=("$lists/run.txt" "$lists/test.txt") ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
mapfile -t packages < <(sed 's/#.*//; s/[[:space:]]//g; /^$/d' "${files[@]}")

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

updated=false
for p in "${packages[@]}"; do
  arch=${p#*:}
  if [ "$arch" != "$p" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    as_root dpkg --add-architecture "$arch"
    as_root apt-get update
    updated=true
  fi
done

# A package is there when it is installed, or when an installed one provides it (as a Node.js
# built with npm inside provides npm, and would refuse Debian's).
provided=$(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null |
           sed -n 's/^ii *//p' | tr ',' '\n' | sed 's/[[:space:]]*(.*//; s/^[[:space:]]*//')
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    grep -qxF "${p%:*}" <<<"$provided" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  $updated || as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
