#!/usr/bin/env bash
# Renders the main window, as the program first shows it, into docs/screenshot.png (or the PNG
# file given) on the offscreen platform; with a DATE as well, the window for that period of the
# law, as `Pradolin --period DATE` shows it; with options instead of a DATE, what the renderer
# makes of them (the window for a wage month, its choice of the law, the explanation, the claims):
#   scripts/screenshot.sh [FILE.png [DATE]]
#   scripts/screenshot.sh FILE.png --month today --example --part explanation
# QT_SCALE_FACTOR=1.5 renders it for a denser screen.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshot.png}"
options=()
if [[ $# -ge 2 && $2 == --* ]]; then
  options=("${@:2}")
elif [[ $# -ge 2 ]]; then
  options=(--period "$2")
fi
scripts/setup.sh
cmake -S . -B build -G Ninja -DPRADOLIN_WERROR=ON -DPRADOLIN_TOOLS=ON >/dev/null
cmake --build build --target pradolin_screenshot
mkdir -p "$(dirname "$out")"
# On a screen high enough for the whole window at any density: on a lower one, the window for a
# period would scroll.
screens=$(mktemp --suffix=.json)
trap 'rm -f "$screens"' EXIT
echo '{"screens": [{"name": "screenshot", "width": 4000, "height": 4000}]}' >"$screens"
# As a user with Czech regional settings sees it.
LC_ALL=cs_CZ.UTF-8 QT_QPA_PLATFORM="offscreen:configfile=$screens" \
  build/ui/pradolin_screenshot "${options[@]}" "$out"
echo "$out"
