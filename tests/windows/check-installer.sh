#!/usr/bin/env bash
# Runs the installer silently under Wine as the user: it must ask for no elevation, put exactly
# the zip's files into the user's own programs folder, add the Start-menu entry and the entry in
# the user's list of programs; its uninstaller must take all of it away again.
#   check-installer.sh SETUP.EXE ZIP WINE_STATE_DIR
set -euo pipefail
setup=$1
zip=$2
state=$3
wine_run=$(dirname "$0")/wine-run.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

wrestool -x --raw --type=24 "$setup" | grep -q 'requestedExecutionLevel level="asInvoker"' ||
  fail "the installer's manifest asks for elevation"

# The installer's windows, even hidden, need the prefix's desktop (see wine-run.sh).
exec 8>"$("$wine_run" "$state" --prefix).desktop.lock"
flock 8
"$wine_run" "$state" "$setup" /S
users=$("$wine_run" "$state" --prefix)/drive_c/users/$(id -un)
dir=$users/AppData/Local/Programs/Pradolin
link="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Pradolin.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\cz.tarnel.Pradolin'
[ -f "$dir/Pradolin.exe" ] || fail "no Pradolin.exe in $dir"
[ -f "$link" ] || fail "no Start-menu entry"

unzip -q "$zip" -d "$work"
(cd "$work/$(basename "$zip" .zip)" && find . -type f | sort) >"$work/zipped"
(cd "$dir" && find . -type f | grep -vx './Uninstall.exe' | sort) >"$work/installed"
diff "$work/zipped" "$work/installed" || fail "the installed files differ from the zip's"
"$wine_run" "$state" reg query "$key" /v UninstallString | grep -q 'Uninstall.exe' ||
  fail "no uninstall entry in the user's list of programs"

# The uninstaller copies itself away and runs from there; the program's folder goes last.
"$wine_run" "$state" "$dir/Uninstall.exe" /S
for _ in $(seq 300); do [ -e "$dir" ] || break; sleep 0.1; done
[ -e "$dir" ] && fail "the uninstaller left $(cd "$dir" && find . | tr '\n' ' ')"
[ -e "$link" ] && fail "the uninstaller left the Start-menu entry"
if "$wine_run" "$state" reg query "$key" >/dev/null 2>&1; then
  fail "the uninstaller left the uninstall entry"
fi
echo "installed for the user without elevation into $(basename "$dir"), uninstalled completely"
