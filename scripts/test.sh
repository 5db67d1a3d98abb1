#!/usr/bin/env bash
# Installs what is missing, builds the Linux and the Windows programs and the page for a
# browser, and runs every test of each: the Windows ones under Wine, the arm64 and s390x Linux
# ones under qemu-user, inside a private X display, the page's in headless Chromium. Then it
# runs each fuzzer briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test
source scripts/display.sh

# The builds for arm64, s390x and 64-bit Windows are tested on Debian 12, CI's own machine, only:
# their packages install on Debian 13 too, but the builds have not been run there, and the
# package cache of CI's machine serves Debian 13's s390x updates incompletely.
cross_builds=() prefixes=(wineprefix:win32)
if [ "$(. /etc/os-release && echo "$VERSION_ID")" = 12 ]; then
  cross_builds=(linux-arm64 linux-s390x win64)
  prefixes+=(wineprefix64:win64)
fi

# Wine keeps its prefixes inside the build tree, so a test run never touches the user's own: a
# 32-bit one for the 32-bit program, a 64-bit one for the 64-bit program (as the presets name
# them). Each is made before the tests, which would otherwise all start making it at once.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
for prefix in "${prefixes[@]}"; do
  export WINEPREFIX="$PWD/build/${prefix%:*}" WINEARCH=${prefix#*:}
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init
    wineserver --wait
  fi
done
unset WINEPREFIX WINEARCH

jobs=$(nproc)
for preset in linux linux-asan "${cross_builds[@]}" win32 web; do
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
