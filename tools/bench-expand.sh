#!/usr/bin/env bash
# bench-expand.sh [small|default|all]
#
# Times the setup program's payload expansion (bench_expand: iExpandPayload
# with 4096-byte blocks and Z_SYNC_FLUSH behind 1 MiB file buffers) against
# the yardstick kit (BENCH_KIT): its large-buffer expansion ("limit expand",
# 256 KiB buffers) and its 4 KiB block loop ("limit expand-4k"), on
# the kit's generated payloads (small: 20 MiB, default: 200 MiB; all: both),
# in one run under one Wine prefix with one persistent wineserver, and
# natively. Every variant runs once per round, RUNS rounds (default 5);
# before each run the output is deleted and sync is run. Prints medians of
# the wall time (whole command, Wine start-up included) and of the
# in-process time, the peak resident set, and the throughput ratios of
# bench_expand to the large-buffer expansion.
#
# Environment: RUNS, BENCH_KIT (default ../shared/bench; a relative path is
# taken from the project root), BENCH_WORK (default /tmp/bench-work, shared
# with the kit), BENCH_WINEPREFIX (default $BENCH_WORK/wineprefix, 32-bit).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. tools/bench-common.sh

bench_use_kit
RUNS=${RUNS:-5}
prefix=${BENCH_WINEPREFIX:-$work/wineprefix}
case "${1:-all}" in
  small|default) profiles=("$1") ;;
  all) profiles=(small default) ;;
  *) echo "usage: $0 [small|default|all]" >&2; exit 2 ;;
esac

# ------------------------------------------------------------------ build
cmake --preset host >/dev/null
cmake --build --preset host --target bench_expand -j"$(nproc)" >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target bench_expand -j"$(nproc)" >/dev/null
ours_native=$root/build/host/mksetup/bench_expand
ours_exe=$root/build/windows/mksetup/bench_expand.exe

bench_build_kit_tools limit
for tag in "${profiles[@]}"; do
  bench_make_archive "$work/$tag" "$tag"
  bench_make_container "$work/$tag"
done

# ------------------------------------------------------------------ Xvfb + Wine
bench_start_wine
wtmp=$prefix/drive_c/bench-tmp
mkdir -p "$wtmp"

# ------------------------------------------------------------------ measuring
tmpd=$(mktemp -d /tmp/bench-expand.XXXXXX)
raw=$tmpd/raw.tsv
: >"$raw"
declare -A LABEL CMD OUT REF STATUS
order=()
variant() { # KEY LABEL OUTPUT REFERENCE CMD...
  local key=$1
  LABEL[$key]=$2; OUT[$key]=$3; REF[$key]=$4; STATUS[$key]=ok; order+=("$key")
  shift 4
  CMD[$key]=$(printf '%q ' "$@")
}
variant w_nop_kit  "wine start-up (limit.exe nop)" "$tmpd/none" /dev/null wine "$(zpath "$bin/limit.exe")" nop
variant w_nop_ours "wine start-up (bench_expand.exe --nop)" "$tmpd/none" /dev/null wine "$(zpath "$ours_exe")" --nop
for tag in "${profiles[@]}"; do
  pdir=$work/$tag
  sfx_w=$(zpath "$pdir/payload.sfx")
  variant "$tag/w_big"  "$tag: expand payload, 256 KiB buffers" "$wtmp/expanded.dat" "$pdir/archive.dat" \
    wine "$(zpath "$bin/limit.exe")" expand "$sfx_w" 'C:\bench-tmp\expanded.dat'
  variant "$tag/w_4k" "$tag: expand payload, 4 KiB loop (kit)" "$wtmp/expanded.dat" "$pdir/archive.dat" \
    wine "$(zpath "$bin/limit.exe")" expand-4k "$sfx_w" 'C:\bench-tmp\expanded.dat'
  variant "$tag/w_ours" "$tag: bench_expand (iExpandPayload)" "$wtmp/expanded.dat" "$pdir/archive.dat" \
    wine "$(zpath "$ours_exe")" "$sfx_w" 'C:\bench-tmp\expanded.dat'
  variant "$tag/n_big"  "$tag: native: expand, 256 KiB buffers" "$tmpd/expanded.dat" "$pdir/archive.dat" \
    "$bin/limit" expand "$pdir/payload.sfx" "$tmpd/expanded.dat"
  variant "$tag/n_ours" "$tag: native: bench_expand" "$tmpd/expanded.dat" "$pdir/archive.dat" \
    "$ours_native" "$pdir/payload.sfx" "$tmpd/expanded.dat"
done

run_one() { # KEY ROUND (0: untimed warm-up)
  rm -f -- "${OUT[$1]}"; sync
  bench_timed_run "$1" "$2"
}

for tag in "${profiles[@]}"; do cat "$work/$tag/payload.sfx" >/dev/null; done
cat "$bin/limit.exe" "$ours_exe" >/dev/null
run_one "${profiles[0]}/w_big" 0 || true
run_one "${profiles[0]}/w_ours" 0 || true
for ((round = 1; round <= RUNS; round++)); do
  say "round $round of $RUNS ..."
  for k in "${order[@]}"; do
    [ "${STATUS[$k]}" = ok ] || continue
    run_one "$k" "$round" || continue
    if [ "$round" = "$RUNS" ] && [ "${REF[$k]}" != /dev/null ] && ! cmp -s "${OUT[$k]}" "${REF[$k]}"; then
      STATUS[$k]=VERIFY-FAILED; say "VERIFY FAILED: ${LABEL[$k]}"
    fi
    rm -f -- "${OUT[$k]}"
  done
done

# ------------------------------------------------------------------ report
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }
report=$work/results/bench-expand-$(date +%Y%m%d-%H%M%S).txt
{
  echo "bench-expand: $(wine --version), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
  for tag in "${profiles[@]}"; do
    pdir=$work/$tag
    echo "  $tag: payload $(sed -n 2p "$pdir/payload.stamp" | awk '{print $4}') bytes installed; container $(stat -c %s "$pdir/payload.sfx") B; archive $(stat -c %s "$pdir/archive.dat") B"
  done
  bench_print_times
  echo
  echo "throughput of bench_expand / large-buffer expansion (median wall times; in brackets: in-process;"
  echo "in braces, Wine only: wall minus each program's own start-up row)"
  sub() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-") print "-"; else print a - b }'; }
  for tag in "${profiles[@]}"; do
    printf '  %-44s %s  [%s]  {%s}\n' "$tag, Wine" "$(ratio "$(stat_of "$tag/w_big" 3)" "$(stat_of "$tag/w_ours" 3)")" \
      "$(ratio "$(stat_of "$tag/w_big" 5)" "$(stat_of "$tag/w_ours" 5)")" \
      "$(ratio "$(sub "$(stat_of "$tag/w_big" 3)" "$(stat_of w_nop_kit 3)")" "$(sub "$(stat_of "$tag/w_ours" 3)" "$(stat_of w_nop_ours 3)")")"
    printf '  %-44s %s  [%s]\n' "$tag, native" "$(ratio "$(stat_of "$tag/n_big" 3)" "$(stat_of "$tag/n_ours" 3)")" \
      "$(ratio "$(stat_of "$tag/n_big" 5)" "$(stat_of "$tag/n_ours" 5)")"
    printf '  %-44s %s  [%s]\n' "$tag, Wine, kit's 4 KiB loop" "$(ratio "$(stat_of "$tag/w_big" 3)" "$(stat_of "$tag/w_4k" 3)")" \
      "$(ratio "$(stat_of "$tag/w_big" 5)" "$(stat_of "$tag/w_4k" 5)")"
  done
} | tee "$report"
cp "$raw" "${report%.txt}.tsv"
say "report: $report"
