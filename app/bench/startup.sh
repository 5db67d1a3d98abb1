#!/usr/bin/env bash
# Start-up of the program beside a bare window of the same controls: time from start to the
# first painted window (hyperfine, the two runs interleaved) and peak memory (GNU time), on a
# private X display of its own, with a window manager as a desktop has. The Linux program is
# measured against a bare Qt window; the Windows one, under Wine, against a bare Win32 window.
#   bash app/bench/startup.sh [build/linux | build/win32]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/linux}
source app/bench/desktop.sh

if [ -f "$build/app/bench/first_paint_bare_win32.exe" ]; then
  # The test build's own prefix; a server kept running, as on a desktop session, so that each
  # run times the program rather than Wine's own start.
  export WINEPREFIX=$PWD/build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineserver --persistent=60 &
  cleanup+=($!)
  runner=(wine)
  programs=("$build/app/bench/first_paint_histogram.exe" "$build/app/bench/first_paint_bare_win32.exe")
else
  runner=()
  programs=("$build/app/bench/first_paint_histogram" "$build/app/bench/first_paint_bare_qt")
fi
commands=()
for program in "${programs[@]}"; do
  commands+=("${runner[*]:+${runner[*]} }$program")
done
# hyperfine runs each command's batch in turn; ten short rounds of the pair interleave them, so
# that the load of a shared machine, which drifts from one batch to the next by as much as the
# difference measured, falls on both alike.
for round in $(seq 10); do
  hyperfine -N --warmup 2 --runs 9 --export-json "$work/startup.$round.json" "${commands[@]}" \
    >/dev/null
done
python3 - "$work"/startup.*.json <<'PY'
import json, statistics, sys
times = {}
for path in sys.argv[1:]:
    for result in json.load(open(path))["results"]:
        times.setdefault(result["command"], []).extend(result["times"])
for command, values in times.items():
    print(f"{command}: median {statistics.median(values) * 1000:.1f} ms over {len(values)} runs")
PY
for program in "${programs[@]}"; do
  echo "$(basename "$program"): peak resident memory" \
    "$(/usr/bin/time -f %M "${runner[@]}" "$program" 2>&1 >/dev/null | tail -n 1) KiB"
done
