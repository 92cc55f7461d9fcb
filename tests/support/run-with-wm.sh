#!/bin/sh
# Runs a Qt test in a fresh Xvfb server under openbox, where focus and activation behave as on a
# desktop: the window manager activates windows on its own time. Exits with the test's status.
set -eu
. "$(dirname "$0")/desktop.sh"
start_desktop 1024x768

# There is no session bus here; a failed attempt to reach one leaks inside libdbus.
DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb "$@"
