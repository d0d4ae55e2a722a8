#!/usr/bin/env bash
# bench-load.sh [DIALOGS [BASELINE [ROUNDS]]]
#
# Times the wizard script loader and the dialog and variable lookups
# (bench_load) under Wine in the Windows build's prefix, on a generated
# script of DIALOGS dialogs (default 30000) with one INIT variable each, side
# by side with a baseline script of BASELINE dialogs (default 3000), ROUNDS
# rounds (default 3). Prints the median times and the ratio of the time per
# dialog of the large script to the baseline's: near 1 for linear growth.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset windows >/dev/null
cmake --build --preset windows --target bench_load -j8 >/dev/null
exec build/windows/wine-run build/windows/wizard/bench_load.exe "$@"
