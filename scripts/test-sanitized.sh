#!/usr/bin/env bash
# Sets up what is missing, builds the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (leak checking on) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset sanitized >/dev/null
cmake --build --preset sanitized
ctest --preset sanitized -j "$(nproc)"
