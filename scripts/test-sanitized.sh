#!/usr/bin/env bash
# Sets up what is missing, builds the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (leak checking on) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-sanitized -G Ninja -DPRADOLIN_WERROR=ON -DPRADOLIN_SANITIZE=ON \
  -DPRADOLIN_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-sanitized
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --test-dir build-sanitized --output-on-failure -j "$(nproc)" -LE fuzz
