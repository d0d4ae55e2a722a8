#!/usr/bin/env bash
# bench-unzip.sh [small|default|all]
#
# Times the extraction worker's data path (bench_unzip: the archive object's
# check with progress, the listing and the extraction of every record into
# C:\Program Files\BenchProduct) against the yardstick kit (BENCH_KIT): its
# limit (limit.exe check + limit.exe extract, 256 KiB buffers) and its peer
# NSIS installer (zlib, non-solid, silent), on the kit's generated payloads
# (default: 200 MiB in 2000 files; small: 20 MiB in 400; all: both), in one
# run under one Wine prefix with one persistent wineserver, and natively
# against the native limit. Every variant runs once per round, RUNS rounds
# (default 5); before each run the installed folder is deleted and sync is
# run; after the last run each installed tree is compared with the payload.
# Prints medians of the wall time (whole command, Wine start-up included)
# and of the in-process time, the peak resident set, and the throughput
# ratios of bench_unzip to the limit and to NSIS.
#
# Environment: RUNS, BENCH_KIT (default ../shared/bench; a relative path is
# taken from the project root), BENCH_WORK (default /tmp/bench-work, shared
# with the kit), BENCH_WINEPREFIX (default $BENCH_WORK/wineprefix, 32-bit).
# makensis (Debian's nsis) builds the peer installer once per payload; without
# it the NSIS rows are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. tools/bench-common.sh

bench_use_kit
RUNS=${RUNS:-5}
prefix=${BENCH_WINEPREFIX:-$work/wineprefix}
case "${1:-default}" in
  small|default) profiles=("$1") ;;
  all) profiles=(small default) ;;
  *) echo "usage: $0 [small|default|all]" >&2; exit 2 ;;
esac
nsis=false
command -v makensis >/dev/null && nsis=true

# ------------------------------------------------------------------ build
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
cmake --preset host >/dev/null
cmake --build --preset host --target bench_unzip -j"$jobs" >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target bench_unzip -j"$jobs" >/dev/null
ours_native=$root/build/host/install/bench_unzip
ours_exe=$root/build/windows/install/bench_unzip.exe

bench_build_kit_tools limit
for tag in "${profiles[@]}"; do
  bench_make_archive "$work/$tag" "$tag"
  if $nsis; then bench_make_nsis "$work/$tag" "$tag"; fi
done

# ------------------------------------------------------------------ Xvfb + Wine
bench_start_wine
if [ -d "$prefix/drive_c/Program Files (x86)" ]; then pf="Program Files (x86)"; else pf="Program Files"; fi
inst=$prefix/drive_c/$pf/BenchProduct
inst_w="C:\\$pf\\BenchProduct"
smdir="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/BenchProduct"

# ------------------------------------------------------------------ measuring
tmpd=$(mktemp -d /tmp/bench-unzip.XXXXXX)
nout=$tmpd/BenchProduct
raw=$tmpd/raw.tsv
: >"$raw"
declare -A LABEL CMD OUT TREE STATUS PHASES
order=()
variant() { # KEY LABEL OUTPUT-FOLDER PAYLOAD-TO-COMPARE CMD...
  local key=$1
  LABEL[$key]=$2; OUT[$key]=$3; TREE[$key]=$4; STATUS[$key]=ok; order+=("$key")
  shift 4
  CMD[$key]=$(printf '%q ' "$@")
}
variant w_nop_kit  "wine start-up (limit.exe nop)" "$tmpd/none" "" wine "$(zpath "$bin/limit.exe")" nop
variant w_nop_ours "wine start-up (bench_unzip.exe --nop)" "$tmpd/none" "" wine "$(zpath "$ours_exe")" --nop
for tag in "${profiles[@]}"; do
  pdir=$work/$tag
  arc_w=$(zpath "$pdir/archive.dat")
  variant "$tag/w_check" "$tag: limit check" "$tmpd/none" "" wine "$(zpath "$bin/limit.exe")" check "$arc_w"
  variant "$tag/w_extract" "$tag: limit extract" "$inst" "$pdir/payload" \
    wine "$(zpath "$bin/limit.exe")" extract "$arc_w" "$inst_w"
  variant "$tag/w_ours" "$tag: bench_unzip (check+list+extract)" "$inst" "$pdir/payload" \
    wine "$(zpath "$ours_exe")" "$arc_w" "$inst_w"
  if $nsis; then
    variant "$tag/w_nsis" "$tag: NSIS zlib /S" "$inst" "$pdir/payload" wine "$pdir/BenchSetup-zlib.exe" /S
  fi
  variant "$tag/n_check" "$tag: native: limit check" "$tmpd/none" "" "$bin/limit" check "$pdir/archive.dat"
  variant "$tag/n_extract" "$tag: native: limit extract" "$nout" "$pdir/payload" \
    "$bin/limit" extract "$pdir/archive.dat" "$nout"
  variant "$tag/n_ours" "$tag: native: bench_unzip" "$nout" "$pdir/payload" \
    "$ours_native" "$pdir/archive.dat" "$nout"
done

clean() { rm -rf -- "$inst" "$smdir" "$nout"; sync; }
run_one() { # KEY ROUND (0: untimed warm-up)
  clean
  bench_timed_run "$1" "$2" || return 1
  [ "$2" = 0 ] && return 0
  PHASES[$1]=$({ grep -h '^bench_unzip:' "$tmpd/err" || true; } | tail -n 1)
}

for tag in "${profiles[@]}"; do cat "$work/$tag/archive.dat" "$work/$tag"/BenchSetup-*.exe >/dev/null 2>&1 || true; done
cat "$bin/limit.exe" "$ours_exe" >/dev/null
run_one "${profiles[0]}/w_extract" 0 || true
run_one "${profiles[0]}/w_ours" 0 || true
for ((round = 1; round <= RUNS; round++)); do
  say "round $round of $RUNS ..."
  for k in "${order[@]}"; do
    [ "${STATUS[$k]}" = ok ] || continue
    run_one "$k" "$round" || continue
    if [ "$round" = "$RUNS" ] && [ -n "${TREE[$k]}" ] &&
      ! diff -r -q -x Uninstall.exe "${TREE[$k]}" "${OUT[$k]}" >/dev/null; then
      STATUS[$k]=VERIFY-FAILED; say "VERIFY FAILED: ${LABEL[$k]}"
    fi
  done
done
clean

# ------------------------------------------------------------------ report
calc() { awk -v a="$1" -v b="${2:--}" -v c="${3:-0}" "BEGIN { if (a == \"-\" || b == \"-\") print \"-\"; else print $4 }"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b <= 0) print "-"; else printf "%.2f", a / b }'; }
report=$work/results/bench-unzip-$(date +%Y%m%d-%H%M%S).txt
{
  echo "bench-unzip: $(wine --version), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
  for tag in "${profiles[@]}"; do
    pdir=$work/$tag
    echo "  $tag: payload $(sed -n 2p "$pdir/payload.stamp" | awk '{print $4}') bytes installed; archive $(stat -c %s "$pdir/archive.dat") B"
  done
  bench_print_times
  echo
  echo "throughput of bench_unzip / the limit (check + extract): in-process; in brackets: wall minus each"
  echo "program's own start-up row. Throughput of bench_unzip / NSIS zlib: NSIS wall minus the start-up row"
  echo "against bench_unzip in-process. Above 1: bench_unzip is faster."
  nop_kit=$(stat_of w_nop_kit 3); nop_ours=$(stat_of w_nop_ours 3)
  for tag in "${profiles[@]}"; do
    limit_in=$(calc "$(stat_of "$tag/w_check" 5)" "$(stat_of "$tag/w_extract" 5)" 0 'a + b')
    limit_wall=$(calc "$(stat_of "$tag/w_check" 3)" "$(stat_of "$tag/w_extract" 3)" 0 'a + b')
    limit_wall=$(calc "$limit_wall" "$nop_kit" 0 'a - 2 * b')
    ours_wall=$(calc "$(stat_of "$tag/w_ours" 3)" "$nop_ours" 0 'a - b')
    printf '  %-44s %s  [%s]\n' "$tag, Wine, of the limit" "$(ratio "$limit_in" "$(stat_of "$tag/w_ours" 5)")" \
      "$(ratio "$limit_wall" "$ours_wall")"
    if $nsis; then
      printf '  %-44s %s\n' "$tag, Wine, of NSIS zlib" \
        "$(ratio "$(calc "$(stat_of "$tag/w_nsis" 3)" "$nop_kit" 0 'a - b')" "$(stat_of "$tag/w_ours" 5)")"
    fi
    n_limit=$(calc "$(stat_of "$tag/n_check" 5)" "$(stat_of "$tag/n_extract" 5)" 0 'a + b')
    printf '  %-44s %s\n' "$tag, native, of the limit" "$(ratio "$n_limit" "$(stat_of "$tag/n_ours" 5)")"
  done
  echo
  echo "bench_unzip's phases in its last run (Wine, then native):"
  for tag in "${profiles[@]}"; do
    for k in "$tag/w_ours" "$tag/n_ours"; do printf '  %s: %s\n' "$tag" "${PHASES[$k]:-}"; done
  done
} | tee "$report"
cp "$raw" "${report%.txt}.tsv"
say "report: $report"
