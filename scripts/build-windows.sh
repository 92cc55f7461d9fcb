#!/usr/bin/env bash
# Builds Pradolin for 64-bit Windows on Debian 12: installs what is missing, builds Qt for Windows
# once into a cache outside the clone, then builds the program and its tests into build-windows/,
# runs the tests under Wine (unless --no-test) and leaves the portable zip and the installer there.
#
#   scripts/build-windows.sh [--no-test] [--qt-only]
#
# PRADOLIN_QT_JOBS (default: the number of cores) limits the jobs of the Qt build,
# XDG_CACHE_HOME moves the cache (default ~/.cache).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

run_tests=1
qt_only=0
for arg in "$@"; do
  case $arg in
    --no-test) run_tests=0 ;;
    --qt-only) qt_only=1 ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

step() { printf '\n== %s (%s)\n' "$1" "$(date +%H:%M:%S)"; }
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi

step "packages"
scripts/setup.sh
scripts/setup.sh --windows

# ---- Qt 6.4.2 for Windows, from Debian's source package of the host's Qt --------------------------
qt_version=6.4.2
qt_jobs=${PRADOLIN_QT_JOBS:-$(nproc)}
qt_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  # Debian's source lacks the third-party tablet header; the window needs no tablet input.
  -DFEATURE_tabletevent=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
)
# The cache is named by the Qt version and a hash of everything that shapes the build: the
# options, the toolchain file and the compiler's version.
qt_hash=$({
  printf '%s\n' "$qt_version" "${qt_options[@]}"
  cat cmake/mingw-w64-x86_64.cmake
  x86_64-w64-mingw32-g++-posix --version | head -1
} | sha256sum | cut -c1-12)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/pradolin
qt_prefix=$cache_root/qt-$qt_version-mingw-$qt_hash

add_deb_src() {
  # apt-get source needs deb-src entries; mirror the existing deb entries of the system.
  local list=/etc/apt/sources.list.d/pradolin-deb-src
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${as_root[@]}" tee "$list.sources" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${as_root[@]}" tee "$list.list" >/dev/null
  fi
  "${as_root[@]}" apt-get update -q
}

# Prints a line per 5 % of the build steps, so that the long build shows it is moving on.
show_progress() {
  awk -v log_file="$1" '{
    print > log_file
    if (match($0, /^\[[0-9]+\/[0-9]+\]/)) {
      split(substr($0, 2, RLENGTH - 2), n, "/")
      pct = int(100 * n[1] / n[2])
      if (pct >= next_pct) { printf "  Qt build %3d %% (%d of %d steps)\n", pct, n[1], n[2]; fflush(); next_pct = pct - pct % 5 + 5 }
    }
  }'
}

build_qt() {
  local work=$cache_root/work-$qt_hash
  rm -rf "$work"
  mkdir -p "$work"
  local source_version
  source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
  step "Qt $qt_version source (qt6-base $source_version)"
  if ! (cd "$work" && apt-get source --only-source --download-only "qt6-base=$source_version") \
      >"$work/source.log" 2>&1; then
    add_deb_src
    (cd "$work" && apt-get source --only-source --download-only "qt6-base=$source_version") \
      >"$work/source.log" 2>&1 || { cat "$work/source.log" >&2; exit 1; }
  fi
  (cd "$work" && dpkg-source -x ./*.dsc src) >>"$work/source.log" 2>&1
  # The toolchain file goes with the cache: the installed Qt refers to it by path.
  mkdir -p "$qt_prefix"
  cp cmake/mingw-w64-x86_64.cmake "$qt_prefix/mingw-w64-x86_64.cmake"
  step "Qt configure (log: $work/configure.log)"
  cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_options[@]}" \
    >"$work/configure.log" 2>&1 || { tail -40 "$work/configure.log" >&2; exit 1; }
  step "Qt build with $qt_jobs jobs (log: $work/build.log)"
  NINJA_STATUS='[%f/%t] ' cmake --build "$work/build" -j "$qt_jobs" 2>&1 |
    show_progress "$work/build.log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || { tail -40 "$work/build.log" >&2; exit 1; }
  cmake --install "$work/build" >"$work/install.log" 2>&1
  # The licence texts and the source package's description go with the DLLs that are shipped.
  mkdir -p "$qt_prefix/licenses"
  cp "$work"/src/LICENSES/*.txt "$qt_prefix/licenses/"
  cp "$work/src/debian/copyright" "$qt_prefix/licenses/debian-copyright"
  cp "$work"/*.dsc "$qt_prefix/licenses/"
  touch "$qt_prefix/.complete"
  rm -rf "$work"
}

if [ -f "$qt_prefix/.complete" ]; then
  step "Qt $qt_version for Windows: reusing $qt_prefix"
else
  qt_start=$(date +%s)
  build_qt
  echo "Qt built in $(( $(date +%s) - qt_start )) s into $qt_prefix"
fi
[ "$qt_only" -eq 1 ] && exit 0

# ---- Pradolin for Windows ---------------------------------------------------------------------
jobs=${PRADOLIN_JOBS:-$(nproc)}
step "configure build-windows/"
mkdir -p build-windows
# The preset takes Qt's toolchain file, which loads cmake/mingw-w64-x86_64.cmake, from this Qt.
PRADOLIN_QT_PREFIX=$qt_prefix cmake --preset windows >build-windows/configure.log 2>&1 ||
  { cat build-windows/configure.log >&2; exit 1; }
step "build with $jobs jobs"
program_start=$(date +%s)
cmake --build --preset windows -j "$jobs"
echo "program and tests built in $(( $(date +%s) - program_start )) s"
step "package"
cmake --build --preset windows --target windows_package
# Tests that failed under Wine and passed when run again alone.
passed_again=
name_passed_again() {
  [ -z "$passed_again" ] || printf 'Failed under Wine, then passed alone:\n%s\n' "$passed_again"
}
if [ "$run_tests" -eq 1 ]; then
  step "tests under Wine"
  # Wine now and then fails to create any window for one whole test program (CreateWindowEx
  # fails); the tests that failed run once more, alone, and the run fails if any fails again.
  # Those that pass then are named at the end, so that a test that fails now and then is seen.
  failed_log=build-windows/Testing/Temporary/LastTestsFailed.log
  if ! ctest --test-dir build-windows -L windows --output-on-failure -j "$jobs"; then
    failed_once=$(cut -d: -f2- "$failed_log")
    step "tests under Wine: the failed ones once more"
    failed_again=
    ctest --test-dir build-windows --rerun-failed --output-on-failure ||
      failed_again=$(cut -d: -f2- "$failed_log")
    passed_again=$(grep -vxF -e "$failed_again" <<<"$failed_once" || true)
    [ -z "$failed_again" ] || { name_passed_again; exit 1; }
  fi
fi
step "done"
name_passed_again
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
for file in "build-windows/Pradolin-$version-win64.zip" "build-windows/Pradolin-$version-win64-setup.exe"; do
  printf '%s (%s bytes)\n' "$file" "$(stat -c %s "$file")"
done
echo "Qt for Windows: $qt_prefix"
