#!/usr/bin/env bash
# Builds setup.exe and runs it under Wine on a demo container, on the user's
# display (or on a private Xvfb when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)" --target setup

demo_dir=build/windows/demo
mkdir -p "$demo_dir"
printf 'demo container\n' >"$demo_dir/ProductSetup.bin"

set +e
build/windows/wine-run build/windows/app/setup.exe "$demo_dir/ProductSetup.bin"
rc=$?
set -e
echo "setup.exe ended with exit code $rc"
