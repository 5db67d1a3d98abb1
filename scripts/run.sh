#!/usr/bin/env bash
# Installs what building and running the Linux program needs, builds the program alone (no
# tests, no benchmarks) and opens its window. When the build is current, the window opens at once.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
# Configured once; from then on the build itself notices a changed CMakeLists.txt.
[ -f build/program/build.ninja ] || cmake --preset program
cmake --build --preset program
exec build/program/app/histogram
