#!/usr/bin/env bash
# Installs what is missing, builds the Linux and the Windows programs and the page for a
# browser, and runs every test of each: the Windows ones under Wine, inside a private X display,
# the page's in headless Chromium. Then it runs each fuzzer briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test
source scripts/display.sh

# Wine keeps its prefix inside the build tree, so a test run never touches the user's own.
export WINEPREFIX="$PWD/build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init
  wineserver --wait
fi

jobs=$(nproc)
for preset in linux linux-asan win32 web; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" --parallel "$jobs"
  ctest --preset "$preset" --parallel "$jobs"
done

# The fuzzers, 64-bit and 32-bit, each for a short while on its corpus, two at a time.
for preset in fuzz fuzz-m32; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" --parallel "$jobs"
  ctest --preset "$preset" --parallel 2
done
