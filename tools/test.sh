#!/usr/bin/env bash
# Builds everything and runs every test: the native build of the portable code
# with its tests, and the Windows build with its tests under Wine (a private
# prefix in build/windows/wine, a display from Xvfb). Installs what the
# machine lacks first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc)

cmake --preset host >/dev/null
cmake --build --preset host -j"$jobs"
ctest --preset host -j"$jobs"

cmake --preset windows >/dev/null
cmake --build --preset windows -j"$jobs"

wine_dir=build/windows/wine
cleanup() {
  WINEPREFIX="$PWD/$wine_dir/prefix" wineserver -k 2>/dev/null || true
  if [ -f "$wine_dir/xvfb.pid" ]; then
    kill "$(cat "$wine_dir/xvfb.pid")" 2>/dev/null || true
    rm -f "$wine_dir/xvfb.pid" "$wine_dir/display"
  fi
}
trap cleanup EXIT
ctest --preset windows -j"$jobs"
