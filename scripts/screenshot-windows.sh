#!/usr/bin/env bash
# Takes docs/screenshot-windows.png (or the PNG file given): the client area of the Windows
# program's window as it opens, on Qt's windows platform under Wine in Xvfb, with a Czech Windows
# locale. Needs the build of scripts/build-windows.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshot-windows.png}"
zip=$(ls build-windows/Pradolin-*-win64.zip 2>/dev/null | head -n 1)
[ -n "$zip" ] || { echo "no build-windows/Pradolin-*-win64.zip: run scripts/build-windows.sh" >&2; exit 1; }
caption='Tarnel software - Pradolin'
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

unzip -q "$zip" -d "$work"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
state=$PWD/build-windows/wine
exec 8>"$(LC_ALL=cs_CZ.UTF-8 tests/windows/wine-run.sh "$state" --prefix).desktop.lock"
flock 8
LC_ALL=cs_CZ.UTF-8 tests/windows/wine-run.sh "$state" "$work/$(basename "$zip" .zip)/Pradolin.exe" &
pids+=($!)
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n 1)
# Let the first paint and the focus settle.
sleep 2
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
xdotool windowactivate --sync "$window" key alt+F4
echo "$out"
