#!/usr/bin/env bash
# Sets up what is missing, builds Pradolin and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target Pradolin
exec build/ui/Pradolin
