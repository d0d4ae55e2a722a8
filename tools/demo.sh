#!/usr/bin/env bash
# Builds the script runner wizard.exe and shows the sample wizard
# samples/demo.wiz under Wine, on the user's display (or on a private Xvfb
# when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)" --target wizard

set +e
WINE_RUN_ON_DISPLAY=1 build/windows/wine-run build/windows/app/wizard.exe samples/demo.wiz
rc=$?
set -e
echo "wizard.exe ended with exit code $rc"
