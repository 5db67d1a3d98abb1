#!/usr/bin/env bash
# The Windows program's window as a screen reader reads it, under Wine: another program reads
# the accessible objects of its windows across the process boundary. Exits 77 (skipped) without
# a display.
#   accessible_tree_win32_test.sh <program.exe> <accessible_tree_win32.exe>
set -euo pipefail
program=$1 reader=$2

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  echo "no X display: skipped"
  exit 77
fi

work=$(mktemp -d)
wine "$program" >"$work/program.log" 2>&1 &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# The form, then its controls: the picture views are graphics named after themselves, the
# text box is named by its hidden label.
cat >"$work/expected" <<'TREE'
client 'Form1'
  graphic 'Image1'
  graphic 'Image2'
  push button 'Start'
  text 'Memo1'
TREE
wine "$reader" | tr -d '\r' >"$work/found"
cat "$work/found"
diff -u "$work/expected" "$work/found"
