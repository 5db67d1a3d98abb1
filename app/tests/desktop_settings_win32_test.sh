#!/usr/bin/env bash
# The Windows program's window on a desktop set up unlike Wine's default: 144 dots per inch and
# another button face colour, set in the Wine prefix's registry for this run and put back
# afterwards. Runs alone, since every Wine program of the prefix sees the settings.
#   desktop_settings_win32_test.sh <dense_desktop_win32_test.exe> <main_window_win32_test.exe>
set -euo pipefail
dense_test=$1 main_test=$2

desktop='HKCU\Control Panel\Desktop'
colours='HKCU\Control Panel\Colors'

# `saved <key> <name>` prints "<type> <data>" of a value, or nothing when there is none.
saved() {
  { wine reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' |
    sed -n "s/^ *$2 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p"
}
restore() {
  local key=$1 name=$2 type data
  if [ -n "$3" ]; then
    read -r type data <<<"$3"
    wine reg add "$key" /v "$name" /t "$type" /d "$data" /f >/dev/null
  else
    wine reg delete "$key" /v "$name" /f >/dev/null 2>&1 || true
  fi
}

old_density=$(saved "$desktop" LogPixels)
old_face=$(saved "$colours" ButtonFace)
trap 'restore "$desktop" LogPixels "$old_density"; restore "$colours" ButtonFace "$old_face"' EXIT

wine reg add "$desktop" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
wine reg add "$colours" /v ButtonFace /t REG_SZ /d '10 120 200' /f >/dev/null

wine "$dense_test"
wine "$main_test" --gtest_filter='*Colours*'
