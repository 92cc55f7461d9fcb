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
. tests/support/desktop.sh

unzip -q "$zip" -d "$work"
start_desktop
state=$PWD/build-windows/wine
exec 8>"$(LC_ALL=cs_CZ.UTF-8 tests/windows/wine-run.sh "$state" --prefix).desktop.lock"
flock 8
LC_ALL=cs_CZ.UTF-8 tests/windows/wine-run.sh "$state" "$work/$(basename "$zip" .zip)/Pradolin.exe" &
app=$!
started $app
window=$(wait_for_window "^${caption}\$") || fail "no window named '$caption'"
# Let the first paint and the focus settle.
sleep 2
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
close_window "$window" "$app"
echo "$out"
