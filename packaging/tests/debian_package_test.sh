#!/usr/bin/env bash
# The Debian package as a user and a packager meet it: CPack builds it, lintian finds nothing
# to report, it unpacks into a scratch root with every file where the desktop looks for it,
# the desktop entry and the metainfo validate, and the installed program passes the
# real-window test, and its window names the installed entry on X11 and on Wayland.
#   debian_package_test.sh [--emulator <command>] <CPackConfig.cmake> <real_window_test.sh>
#                          <screenshot_check> <resources> <wayland_window_test.sh>
# With --emulator, the package is for another processor, and the command (words split at
# spaces) runs its program.
set -euo pipefail
on_target=()
if [ "$1" = --emulator ]; then
  on_target=(--emulator "$2")
  shift 2
fi
config=$1 real_window_test=$2 check=$3 resources=$4 wayland_window_test=$5
id=org.histogramtool.Histogram

source "$(dirname "$0")/package_test.sh"

# The architecture CPack was told, or else this machine's.
architecture=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' "$config")
architecture=${architecture:-$(dpkg --print-architecture)}
deb=$(dirname "$config")/packages/histogram_${version}_$architecture.deb
rm -f "$deb"
cpack --config "$config" >"$work/cpack.log" || { cat "$work/cpack.log"; fail "cpack"; }
[ -f "$deb" ] || fail "no $deb"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
cpack_again_makes_the_same "$deb"
# Every file in it is dated by the tree's last commit, where the tree is a git checkout.
source_dir=$(sed -n 's/^set(CPACK_HISTOGRAM_SOURCE_DIR "\(.*\)")$/\1/p' "$config")
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && commit=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null); then
  want=$(date -u -d "@$commit" '+%F %T')
  dates=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time | awk '{print $4, $5}' | sort -u)
  [ "$dates" = "$want" ] || fail "the files are dated $dates, not by the last commit, $want"
fi

# Every tag lintian would show a packager, informational ones included, but for the spelling of
# words in the program: the compiler stores a message's text in pieces of eight bytes, and a
# piece that ends inside a word ("no component nam", "ed ...") reads as a misspelt word.
lintian --info --display-info --fail-on error,warning,info \
  --suppress-tags spelling-error-in-binary "$deb" >"$work/lintian.log" 2>&1 ||
  { grep -v '^N:' "$work/lintian.log"; fail "lintian"; }

control() { dpkg-deb -f "$deb" "$1"; }
[ "$(control Package)" = histogram ] || fail "Package is $(control Package)"
[ "$(control Section)" = graphics ] || fail "Section is $(control Section)"
for dependency in libqt6widgets6 libc6 qt6-qpa-plugins; do
  control Depends | grep -qw "$dependency" || fail "Depends lacks $dependency: $(control Depends)"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
expected="usr/bin/histogram
usr/share/applications/$id.desktop
usr/share/doc/histogram/changelog.gz
usr/share/doc/histogram/copyright
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/64x64/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/histogram.1.gz
usr/share/metainfo/$id.metainfo.xml"
actual=$(cd "$root" && find . -type f -printf '%P\n' | sort)
[ "$actual" = "$expected" ] || { diff <(echo "$expected") <(echo "$actual"); fail "files"; }
grep -q '^MIT License' "$root/usr/share/doc/histogram/copyright" || fail "copyright is not the licence"

# Each PNG is the size its folder names.
for png in "$root"/usr/share/icons/hicolor/*x*/apps/$id.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  [ "$(identify -format '%wx%h' "$png")" = "$size" ] || fail "$png is not $size"
done
svg=$root/usr/share/icons/hicolor/scalable/apps/$id.svg
[ "$(xmllint --xpath 'string(/*[local-name()="svg"]/@viewBox)' "$svg")" = "0 0 32 32" ] ||
  fail "$svg is not a square SVG"

desktop=$root/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
# The entry starts what the package installs, with the icon it installs.
[ "$(sed -n 's/^Exec=//p' "$desktop")" = histogram ] || fail "Exec is not histogram"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "Icon is not $id"
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch the entry"
# Who makes it and where they are, for software centres of either AppStream (0.16 reads only
# developer_name); the package's Homepage is the same.
for path in '/component/developer/name' '/component/developer_name' \
  '/component/url[@type="homepage"]'; do
  [ -n "$(xmllint --xpath "string($path)" "$metainfo")" ] || fail "the metainfo has no $path"
done
homepage=$(xmllint --xpath 'string(/component/url[@type="homepage"])' "$metainfo")
[ "$(control Homepage)" = "$homepage" ] || fail "Homepage is '$(control Homepage)', not $homepage"

bash "$real_window_test" "${on_target[@]}" "$root/usr/bin/histogram" "$check" "$resources"
bash "$wayland_window_test" "${on_target[@]}" "$root/usr/bin/histogram" "$desktop"
echo "the Debian package installs, validates and runs"
