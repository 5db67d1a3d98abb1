#!/usr/bin/env bash
# Click to painted chart beside its yardstick (the Start action's limit loops plus a bare
# view's repaint), on a private X display of its own, with a window manager. On Linux, Google
# Benchmark in process with the two benchmarks interleaved; on Windows, under Wine, hyperfine
# at 0 and 200 clicks in interleaved rounds, so that the difference of the medians is 200
# clicks' own time.
#   bash app/bench/click_to_chart.sh [build/linux | build/win32]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/linux}
source app/bench/desktop.sh

if [ ! -f "$build/app/bench/click_to_chart_win32.exe" ]; then
  /usr/bin/time -f "peak resident memory %M KiB" "$build/app/bench/click_to_chart_qt" \
    --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true
  exit
fi

export WINEPREFIX=$PWD/build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver --persistent=60 &
cleanup+=($!)
program=$build/app/bench/click_to_chart_win32.exe
clicks=200
for round in 1 2 3; do
  hyperfine -N --warmup 3 --runs 10 --export-json "$work/clicks.$round.json" \
    -L mode program,bare -L clicks 0,$clicks "wine $program {mode} {clicks}" >/dev/null
done
python3 - "$clicks" "$work"/clicks.{1,2,3}.json <<'PY'
import json, statistics, sys
clicks = int(sys.argv[1])
times = {}
for path in sys.argv[2:]:
    for result in json.load(open(path))["results"]:
        key = (result["parameters"]["mode"], int(result["parameters"]["clicks"]))
        times.setdefault(key, []).extend(result["times"])
for mode in ("program", "bare"):
    each = (statistics.median(times[mode, clicks]) - statistics.median(times[mode, 0])) / clicks
    print(f"{mode}: {each * 1e6:.0f} us a click to painted chart "
          f"(medians of {len(times[mode, 0])} runs at 0 and {clicks})")
PY
for mode in program bare; do
  echo "$mode, $clicks clicks: peak resident memory" \
    "$(/usr/bin/time -f %M wine "$program" $mode $clicks 2>&1 >/dev/null | tail -n 1) KiB"
done
