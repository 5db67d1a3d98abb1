#!/usr/bin/env bash
# The Windows packages as a user meets them, under Wine: CPack builds the .zip and the
# installer, and a second run of CPack the same bytes of both; the .zip holds the stripped
# program, reproducible and with its version resource; the installer asks for no elevation,
# runs silently, puts the program in the user's own programs folder with a Start-menu shortcut
# and an Add/Remove Programs entry, the installed program passes the real-window test, and the
# uninstaller leaves the prefix's files and registry as they were before.
#   windows_packages_test.sh <CPackConfig.cmake> <version_info.exe> <real_window_test.sh>
#                            <screenshot_check.exe> <resources>
set -euo pipefail
config=$1 version_info=$2 real_window_test=$3 check=$4 resources=$5
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.histogramtool.Histogram'

# Wine's processes from the tests before, which would stay on their display, end first.
wineserver --wait
source "$(dirname "$0")/package_test.sh"

zip=$(dirname "$config")/packages/histogram-$version-win32.zip
installer=$(dirname "$config")/packages/histogram-$version-win32.exe
rm -f "$zip" "$installer"
cpack --config "$config" >"$work/cpack.log" || { cat "$work/cpack.log"; fail "cpack"; }
[ -f "$zip" ] && [ -f "$installer" ] || fail "no $zip and $installer"
echo "packages: $(basename "$zip") $(stat -c %s "$zip") bytes, $(basename "$installer") $(stat -c %s "$installer") bytes"
cpack_again_makes_the_same "$zip" "$installer"

# It runs as the user who starts it, and so does the program that its last page starts.
level=$(grep -ao 'requestedExecutionLevel level="[A-Za-z]*"' "$installer" | head -n 1)
[ "$level" = 'requestedExecutionLevel level="asInvoker"' ] || fail "the installer asks for: $level"

# The version resource reads back as the project's version and product.
has_version() {
  wine "$version_info" "$(winepath -w "$1")" | tr -d '\r' >"$work/version.txt"
  for line in "FixedFileVersion=$version.0" "ProductName=Histogram" "ProductVersion=$version" \
              "FileVersion=$version" "OriginalFilename=histogram.exe"; do
    grep -qxF "$line" "$work/version.txt" || { cat "$work/version.txt"; fail "$1: no $line"; }
  done
  grep -q '^LegalCopyright=Copyright (c) ' "$work/version.txt" || fail "$1: no copyright"
}

# The .zip: one folder with the program and its licence.
listing=$(unzip -Z1 "$zip" | sort)
[ "$listing" = "histogram-$version-win32/LICENSE.txt
histogram-$version-win32/histogram.exe" ] || fail "the .zip holds: $listing"
unzip -q "$zip" -d "$work/zip"
exe=$work/zip/histogram-$version-win32/histogram.exe
headers=$(i686-w64-mingw32-objdump -x "$exe")
grep -q '^Time/Date.*Jan  1 00:00:00 1970' <<<"$headers" || fail "the exe has a link time"
grep -q 'SYMBOL TABLE' <<<"$headers" && grep -q '^\[' <<<"$headers" && fail "the exe is not stripped"
if i686-w64-mingw32-objdump -h "$exe" | grep -q '\.debug_'; then fail "the exe has debug sections"; fi
has_version "$exe"

# What the prefix holds, files and registry, outside the temporary folders.
snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune \
    -o -print | sort) >"$work/$1.files"
  wine reg export 'HKLM\Software' "$(winepath -w "$work/$1.hklm.reg")" /y >/dev/null
  wine reg export 'HKCU\Software' "$(winepath -w "$work/$1.hkcu.reg")" /y >/dev/null
  wineserver --wait
}
snapshot before

wine "$installer" /S
wineserver --wait
location=$(wine reg query "$uninstall_key" /v InstallLocation | tr -d '\r' | sed -n 's/.*REG_SZ *//p')
[[ "$location" =~ ^C:\\users\\[^\\]+\\AppData\\Local\\Programs\\Histogram$ ]] ||
  fail "installed in '$location'"
folder=$(winepath -u "$location")
for file in histogram.exe LICENSE.txt Uninstall.exe; do
  [ -f "$folder/$file" ] || fail "no $file in $location"
done
cmp -s "$folder/histogram.exe" "$exe" || fail "the installer's program is not the .zip's"
shortcut=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/Microsoft/Windows/Start\ Menu/Programs/Histogram.lnk
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
for value in "DisplayName REG_SZ Histogram" "DisplayVersion REG_SZ $version" \
             "DisplayIcon REG_SZ $location\\histogram.exe,0"; do
  set -- $value
  wine reg query "$uninstall_key" /v "$1" | tr -d '\r' | grep -qF "$2    ${value#* * }" ||
    fail "Add/Remove Programs has no $value"
done
has_version "$folder/histogram.exe"

bash "$real_window_test" --under-wine "$folder/histogram.exe" "$check" "$resources"

wine "$folder/Uninstall.exe" /S
# The uninstaller runs on from a copy in the temporary folder; wait until it is done.
wineserver --wait
snapshot after
for part in files hklm.reg hkcu.reg; do
  cmp -s "$work/before.$part" "$work/after.$part" ||
    { diff <(iconv -f UTF-16 -t UTF-8 "$work/before.$part" 2>/dev/null || cat "$work/before.$part") \
           <(iconv -f UTF-16 -t UTF-8 "$work/after.$part" 2>/dev/null || cat "$work/after.$part") | head -40
      fail "the uninstaller left $part changed"; }
done
echo "the Windows packages install, run and uninstall cleanly"
