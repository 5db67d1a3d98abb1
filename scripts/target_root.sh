#!/usr/bin/env bash
# Makes a root of another architecture's Debian packages for a cross build, where the packages
# cannot be installed beside the machine's own: apt downloads them from the machine's package
# sources, with a state of its own so that nothing of the machine's changes, and each is
# unpacked into the root. Links that name a path from the top of the system point into the root.
# The fonts and their configuration are left out: a program run under qemu-user on the root
# then finds the machine's, and draws its text as the machine's own programs draw it.
#   target_root.sh <architecture> <root> <package list>
# The list is one package a line; "#" starts a comment. The root is made afresh, and appears
# only once it is whole.
set -euo pipefail
architecture=$1 root=$2 list=$3
mapfile -t packages < <(sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$list")

state=$root.apt unpacked=$root.partial
rm -rf "$root" "$state" "$unpacked"
mkdir -p "$state/lists/partial" "$state/archives/partial" "$unpacked"
: >"$state/status"
apt_options=(-q -o "Dir::State=$state" -o "Dir::State::status=$state/status" -o "Dir::Cache=$state"
  -o "APT::Architecture=$architecture" -o "APT::Architectures::=$architecture"
  -o "APT::Sandbox::User=$(id -un)" -o Debug::NoLocking=1)
if ! { apt-get "${apt_options[@]}" update &&
  apt-get "${apt_options[@]}" install --download-only --no-install-recommends -y \
    "${packages[@]}"; } >"$state/apt.log" 2>&1; then
  cat "$state/apt.log" >&2
  echo "$0: the $architecture packages of $list could not be downloaded" >&2
  exit 1
fi
for deb in "$state"/archives/*.deb; do
  dpkg-deb -x "$deb" "$unpacked"
done
rm -rf "$unpacked/etc/fonts" "$unpacked/usr/share/fonts"
find "$unpacked" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
  ln -sfn "$root$(readlink "$link")" "$link"
done
mv "$unpacked" "$root"
rm -rf "$state"
