#!/usr/bin/env bash
# Sets up what is missing, builds Pradolin and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DPRADOLIN_WERROR=ON >/dev/null
cmake --build build --target Pradolin
exec build/ui/Pradolin
