#!/bin/sh
# CTest's emulator for the Windows programs of the build: runs one under Wine in the build's own
# prefix, made on first use, with Qt's and MinGW's DLL folders on WINEPATH. A Qt Test program
# (CTest sets QT_QPA_PLATFORM for those) runs on the windows platform plugin in an Xvfb server of
# its own, so that tests side by side do not take each other's focus, under openbox: without a
# window manager, Wine waits about two seconds for each activation of a window. Exits with the
# program's status.
#   wine-run.sh STATE_DIR PROGRAM.exe [ARGUMENT...]
#   wine-run.sh STATE_DIR              (only makes the prefix)
#   wine-run.sh STATE_DIR --prefix     (makes the prefix and prints its folder; a program that
#                                       shows windows there holds PREFIX.desktop.lock meanwhile)
set -eu
state=$1
shift
. "$state/env.sh"
export WINEPATH
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko: their installers would ask in a dialog box.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes the Windows user locale from the Unix locale; without the glibc locales installed it
# follows LC_ALL only, so LANG (as the tests set it) is handed on there.
if [ -z "${LC_ALL:-}" ] && [ -n "${LANG:-}" ]; then
    export LC_ALL="$LANG"
fi
# The user locale is a setting of the prefix (the user's registry), which a program rewrites when
# it starts in another one: each locale has a prefix of its own, so that programs in different
# locales can run side by side. Wine's default (and C's) is English (United States).
case "${LC_ALL:-}" in
    cs_CZ*) locale=cs_CZ ;;
    "" | C | C.* | POSIX | en_US*) locale=en_US ;;
    *) locale=$(printf '%s' "${LC_ALL%%.*}" | tr -c 'A-Za-z0-9_\n' _) ;;
esac
export WINEPREFIX="$state/prefix-$locale"

if [ ! -f "$WINEPREFIX/.ready" ]; then
    mkdir -p "$state"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.ready" ]; then
            DISPLAY= "$PRADOLIN_WINE" wineboot --init >"$WINEPREFIX.log" 2>&1
            "$(dirname "$PRADOLIN_WINE")/wineserver" --wait
            touch "$WINEPREFIX/.ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
[ $# -gt 0 ] || exit 0
# A server that a program starts holds the program's output open, and CTest would wait for the
# server to end: it starts here instead, apart from any output, and ends a few seconds after the
# last program of the prefix.
"$(dirname "$PRADOLIN_WINE")/wineserver" -p5 </dev/null >/dev/null 2>&1 8>&- || true
if [ "$1" = --prefix ]; then
    echo "$WINEPREFIX"
    exit 0
fi

if [ -z "${QT_QPA_PLATFORM:-}" ]; then
    exec "$PRADOLIN_WINE" "$@"
fi

. "$(dirname "$0")/../support/desktop.sh"
start_desktop

# Windows activates one window at a time on the whole desktop, and Wine's desktop spans the
# prefix: Qt tests in the same prefix take turns, whatever X server they draw on.
exec 8>"$WINEPREFIX.desktop.lock"
flock 8

# Qt Test writes to the debugger rather than to a standard output that is no Windows console,
# as under Wine; its log goes through a file instead.
status=0
QT_QPA_PLATFORM=windows "$PRADOLIN_WINE" "$@" -o "Z:$work/test.log,txt" 8>&- || status=$?
cat "$work/test.log" 2>/dev/null || true
exit "$status"
