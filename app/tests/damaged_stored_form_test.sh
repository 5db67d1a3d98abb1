#!/usr/bin/env bash
# Copies of the built program, each with one byte of its built-in stored form damaged, started
# in a real window on the X display: each shows the error box, captioned with the program's
# title and saying what is wrong and where, and after OK exits with code 1. A damaged point of
# a picture is no failure: the window opens. Exits 77 (skipped) without a display.
#   damaged_stored_form_test.sh [--under-wine | --emulator <command>] <program> <stored form>
#                               <damaged_copy> <reader>
# <reader> reads the box: "clipboard" presses Ctrl+C in it (the Qt program), otherwise it is a
# Windows program that reads the box of another (the Windows program, under Wine). With
# --emulator, the programs are of another processor, and the command (words split at spaces)
# runs them.
set -euo pipefail
wine=() run=() exe=
if [ "$1" = --under-wine ]; then
  wine=(wine) run=(wine) exe=.exe
  shift
elif [ "$1" = --emulator ]; then
  read -ra run <<<"$2"
  shift 2
fi
program=$1 stream=$2 damaged_copy=$3 reader=$4
source "$(dirname "$0")/window_test.sh"
# The window manager gives the box the focus that Ctrl+C needs.
start_window_manager "$work/wm.log"

# Where the byte is (an offset into the stored form, from its end when negative, or n bytes
# after a text in it), the byte written there, and what the error box must say; "window"
# when the program opens its window as usual.
cases=(
  "signature|0|0x58|form stream, offset 0: not a form stream"
  "value type|Left+4|0x7f|offset 22, object Form1: TForm1, property Left: unknown value type 127"
  "picture size|Picture.Data+16|0x7f|object Image1: TImage, property Picture.Data: needs "
  "BMP width|TBitmap+30|0x02|object Image1: TImage, property Picture.Data: bitmap: pixel data of 597 x 293"
  "BMP bit depth|TBitmap+39|8|property Picture.Data: bitmap: 8 bits a point is not supported"
  "class name|TImage+5|0x66|object Image1: TImagf: class not found"
  "method name|Button1Click+11|0x6a|property OnClick: TForm1 has no published method Button1Clicj"
  "last byte|-1|1|object Form1: TForm1: needs 1 byte"
  "component name|Image1+5|0x33|no component named Image1 for the published field TForm1.Image1"
  "pixel byte|TBitmap+1065|0|window"
)

# The message of the error box that $1 (the program's pid) shows, as "caption", "", "text".
read_box() {
  if [ "$reader" != clipboard ]; then
    "${run[@]}" "$reader" histogram
    return
  fi
  local box
  box=$(timeout 20 xdotool search --sync --onlyvisible --name '^histogram$' | head -n 1)
  [ -n "$box" ] || { echo "no error box appeared" >&2; return 1; }
  for _ in $(seq 50); do
    timeout 5 xdotool windowactivate --sync "$box" key --clearmodifiers ctrl+c 2>/dev/null || true
    xclip -o -selection clipboard 2>/dev/null && break
    sleep 0.1
  done
  timeout 5 xdotool windowactivate --sync "$box" key Return
}

ends_with() {
  local pid=$1 want=$2 status=0
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid" || status=$?
  [ "$status" -eq "$want" ] || { echo "exit code $status, not $want"; return 1; }
}

failures=0
for case in "${cases[@]}"; do
  IFS='|' read -r name where byte expected <<<"$case"
  copy="$work/$name/histogram$exe"
  mkdir -p "$work/$name"
  "${run[@]}" "$damaged_copy" "$(host_path "$program")" "$(host_path "$stream")" \
    "$(host_path "$copy")" "$where" "$byte" >/dev/null
  chmod +x "$copy"
  "${run[@]}" "$copy" >"$work/$name/program.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  if [ "$expected" = window ]; then
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) || true
    if [ -n "$window" ] && wmctrl -i -c "$window" && ends_with "$pid" 0; then
      echo "ok: $name: the window opens"
    else
      echo "FAILED: $name: the window did not open and close"; failures=$((failures + 1))
    fi
    continue
  fi
  box=$(read_box | tr -d '\r') || true
  caption=$(head -n 1 <<<"$box") message=$(tail -n +3 <<<"$box")
  if [ "$caption" = histogram ] && [[ "$message" == *"$expected"* ]] && ends_with "$pid" 1; then
    echo "ok: $name: $message"
  else
    echo "FAILED: $name: the box said \"$caption\": \"$message\"; expected \"$expected\""
    cat "$work/$name/program.log"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
