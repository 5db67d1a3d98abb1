#!/usr/bin/env bash
# Click to painted chart beside its yardstick (the Start action's limit loops plus a bare
# view's repaint), on a private X display of its own, with a window manager. On Linux, Google
# Benchmark in process with the benchmarks interleaved; on Windows, under Wine, each click timed
# in process (click_to_chart_win32.cpp), the program and the bare window on a drawn chart and
# on the white chart run in turn, round after round, so that a shared machine's changing load
# falls on all four alike.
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
modes=(program bare program-white bare-white)
rounds=20
clicks=50
for round in $(seq $rounds); do
  for mode in "${modes[@]}"; do
    wine "$program" "$mode" $clicks >"$work/$mode.$round.txt"
  done
done
python3 - "$work" "$rounds" "${modes[@]}" <<'PY'
import statistics, sys
work, rounds, modes = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
def clicks(mode, round):
    return [float(line) for line in open(f"{work}/{mode}.{round}.txt")]
pooled = {m: [t for r in range(1, rounds + 1) for t in clicks(m, r)] for m in modes}
medians = {m: [statistics.median(clicks(m, r)) for r in range(1, rounds + 1)] for m in modes}
for m in modes:
    q1, median, q3 = statistics.quantiles(pooled[m], n=4)
    line = (f"{m}: median {median:.0f} us a click to painted chart, quartiles {q1:.0f} to {q3:.0f}"
            f" ({len(pooled[m])} clicks in {rounds} rounds)")
    if m.startswith("program"):
        bare = m.replace("program", "bare")
        ratios = sorted(p / b for p, b in zip(medians[m], medians[bare]))
        line += (f"; {median / statistics.median(pooled[bare]):.2f}x {bare}'s,"
                 f" its rounds {ratios[0]:.2f}x to {ratios[-1]:.2f}x")
    print(line)
PY
for mode in program bare; do
  echo "$mode, 200 clicks: peak resident memory" \
    "$(/usr/bin/time -f %M wine "$program" $mode 200 2>&1 >/dev/null | tail -n 1) KiB"
done
