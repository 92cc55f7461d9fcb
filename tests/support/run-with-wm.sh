#!/bin/sh
# Runs a command in a fresh Xvfb server under openbox, where focus and activation behave as on a
# desktop: a window manager activates windows on its own time. Exits with the command's status.
set -eu
if [ -z "${PRADOLIN_IN_XVFB:-}" ]; then
    PRADOLIN_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
ready=$(mktemp -u)
openbox --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
waited=0
while [ ! -e "$ready" ] && [ "$waited" -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
done
rm -f "$ready"
status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
kill "$wm" 2>/dev/null || true
exit "$status"
