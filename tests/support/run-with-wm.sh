#!/bin/sh
# Runs a Qt test in a fresh Xvfb server under openbox, where focus and activation behave as on a
# desktop: the window manager activates windows on its own time. Exits with the test's status.
set -eu
work=$(mktemp -d)
xvfb=
wm=
cleanup() {
    for pid in $wm $xvfb; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

wait_for() {
    tries=0
    while [ ! -s "$1" ] && [ "$tries" -lt 100 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    [ -s "$1" ]
}

# -displayfd lets the server pick a free display, so tests can run side by side.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_for "$work/display" || { cat "$work/xvfb.log" >&2; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY
openbox --sm-disable --startup "sh -c 'echo up >$work/ready'" >"$work/openbox.log" 2>&1 &
wm=$!
wait_for "$work/ready" || { cat "$work/openbox.log" >&2; exit 1; }

# There is no session bus here; a failed attempt to reach one leaks inside libdbus.
DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb "$@"
