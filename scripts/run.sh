#!/usr/bin/env bash
# Installs what is missing, builds the Linux program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset linux
cmake --build --preset linux --parallel "$(nproc)"

program=build/linux/app/histogram
if [ ! -x "$program" ]; then
  echo "The window is not built yet: the picture types and the Start action are, and their tests run with scripts/test.sh."
  exit 0
fi
exec "$program"
