#!/usr/bin/env bash
# Checks that every C++ source in git is formatted as .clang-format says: lists the files that
# clang-format would change and fails if there is any. `clang-format-14 -i FILE` formats one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# One clang-format for all files; --dry-run reports each place it would change.
drifting=$(git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format-14 --style=file --dry-run 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$drifting" ]; then
  echo "not formatted as .clang-format says (clang-format-14 -i FILE formats one):" >&2
  sed 's/^/  /' <<<"$drifting" >&2
  exit 1
fi
echo "every C++ source is formatted as .clang-format says"
