#!/usr/bin/env bash
# Runs the built program in a real X server under a window manager: its window must appear with
# the caption and the client size of the layout, take typed keys and Tab, and the program must end
# with status 0 when the window is closed.
#   window_e2e.sh PATH_TO_PRADOLIN
set -uo pipefail
program=${1:?usage: window_e2e.sh PATH_TO_PRADOLIN}
caption='Tarnel software - Pradolin'
work=$(mktemp -d)
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# -displayfd lets the server pick a free display, so several runs can share the machine.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")
unset QT_QPA_PLATFORM
# No session bus here: without this, libdbus keeps trying to reach one and leaks.
export DBUS_SESSION_BUS_ADDRESS=disabled:

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5

"$program" >"$work/program.log" 2>&1 &
app=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n 1)
[ -n "$window" ] || fail "no window named '$caption'"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
[ "$geometry" = "742x601" ] || fail "client area is $geometry, not 742x601"

xdotool windowactivate --sync "$window" || fail "window could not be activated"
# Through every input: the spouse box, both counts, the wage and the two claim totals.
xdotool key --delay 30 space Tab 2 Tab 1 Tab
xdotool type --delay 30 '20000'
xdotool key --delay 30 Tab
xdotool type --delay 30 '5000'
xdotool key --delay 30 Return
xdotool type --delay 30 '20000'
# Back into the last field, whose text entering selects, and empty it: closing must drop the
# text without an error box.
xdotool key --delay 30 Tab shift+Tab BackSpace
kill -0 "$app" 2>/dev/null || fail "the program ended while keys were typed: $(cat "$work/program.log")"

xdotool key --window "$window" alt+F4
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "the program did not end when its window was closed"
wait "$app"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "window shown, keys taken, closed with status 0"
