#!/usr/bin/env bash
# Reads the resources back from the built program file with icoutils' wrestool: every resource in
# Czech; the icon group with its one 32 x 32 image of 256 colours; the manifest asking for the
# common controls 6 and no elevation; the version block with the project's version, the Czech
# string table in code page 1250 and the company name. The program is a GUI program (no console).
#   check-resources.sh PRADOLIN.EXE VERSION OBJDUMP
set -euo pipefail
exe=$1
version=$2
objdump=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # what, actual, expected
  if [ "$2" != "$3" ]; then
    printf 'FAIL: %s:\n  got      %s\n  expected %s\n' "$1" "$2" "$3" >&2
    failures=$((failures + 1))
  fi
}

check "resources" "$(wrestool -l "$exe" | sed 's/ \[.*//')" "$(printf '%s\n' \
  "--type=3 --name=1 --language=1029" \
  "--type=14 --name='MAINICON' --language=1029" \
  "--type=16 --name=1 --language=1029" \
  "--type=24 --name=1 --language=1029")"

wrestool -x --type=group_icon --name=MAINICON "$exe" >"$work/icon.ico"
check "icon images" "$(icotool -l "$work/icon.ico")" \
  "--icon --index=1 --width=32 --height=32 --bit-depth=8 --palette-size=256"

wrestool -x --raw --type=24 "$exe" >"$work/manifest.xml"
manifest=$(tr -s ' \r\n' ' ' <"$work/manifest.xml")
common_controls='name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'
check "manifest asks for the common controls 6" \
  "$(grep -o "$common_controls" <<<"$manifest" || true)" "$common_controls"
check "manifest's execution level" \
  "$(grep -o 'requestedExecutionLevel level="[^"]*"' <<<"$manifest" || true)" \
  'requestedExecutionLevel level="asInvoker"'
check "manifest's own version" \
  "$(grep -o 'name="Tarnel.Pradolin" version="[^"]*"' <<<"$manifest" || true)" \
  "name=\"Tarnel.Pradolin\" version=\"$version\""

wrestool -x --raw --type=16 "$exe" >"$work/version.bin"
# VS_FIXEDFILEINFO follows the key VS_VERSION_INFO at byte 40; the file and product versions are
# two pairs of 32-bit words of two 16-bit parts each, the higher part first in reading order.
read -r signature < <(od -A n -t x4 -j 40 -N 4 "$work/version.bin")
check "fixed version signature" "$signature" "feef04bd"
read -r fm1 fm0 fl1 fl0 pm1 pm0 pl1 pl0 < <(od -A n -t u2 -j 48 -N 16 "$work/version.bin")
check "file version" "$fm0.$fm1.$fl0.$fl1" "$version"
check "product version" "$pm0.$pm1.$pl0.$pl1" "$version"
strings -el "$work/version.bin" >"$work/version.txt"
value_of() { grep -A1 -x "$1" "$work/version.txt" | sed -n 2p; }
check "string table" "$(grep -x '[0-9A-F]\{8\}' "$work/version.txt")" "040504E2"
check "CompanyName" "$(value_of CompanyName)" "Tarnel software"
check "FileVersion" "$(value_of FileVersion)" "$version"
check "ProductVersion" "$(value_of ProductVersion)" "$version"
# The translation is the block's last value: language 0x0405, code page 1250 (0x04E2).
check "translation" "$(tail -c 4 "$work/version.bin" | od -A n -t x2 | tr -s ' ')" " 0405 04e2"

check "subsystem" "$("$objdump" -p "$exe" | sed -n 's/^Subsystem[[:space:]]*//p')" \
  "00000002	(Windows GUI)"

[ "$failures" -eq 0 ] || exit 1
echo "resources of $(basename "$exe"): Czech icon group 32x32x8, manifest, version $version"
