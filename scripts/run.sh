#!/usr/bin/env bash
# Installs what is missing, builds the Linux program and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset linux
cmake --build --preset linux --parallel "$(nproc)"
exec build/linux/app/histogram
