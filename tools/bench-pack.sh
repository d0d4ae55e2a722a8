#!/usr/bin/env bash
# bench-pack.sh [small|default|all]
#
# Times packing the yardstick kit's payload (BENCH_KIT; default: 200 MiB in
# 2000 files, small: 20 MiB in 400, all: both) into a container with the
# native mksetup (one thread per processor, and --threads 1) against the
# peer, the kit's NSIS script built with makensis (zlib, non-solid: each file
# compressed on its own, as in our archive), both native on the same machine
# and the same files. Every variant runs once per round, RUNS rounds
# (default 3), after one untimed warm-up that reads the payload into the
# page cache. Prints the median wall times, the sizes of what they wrote,
# whether the containers of 1 and N threads have the same bytes, and the
# ratio makensis / mksetup (above 1: mksetup is faster).
#
# Environment: RUNS, BENCH_KIT (default ../shared/bench), BENCH_WORK (default
# /tmp/bench-work, shared with the kit). makensis comes from Debian's nsis,
# which tools/install-deps.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. tools/bench-common.sh

bench_use_kit
RUNS=${RUNS:-3}
case "${1:-default}" in
  small|default) profiles=("$1") ;;
  all) profiles=(small default) ;;
  *) echo "usage: $0 [small|default|all]" >&2; exit 2 ;;
esac
command -v makensis >/dev/null || { echo "makensis is missing: run tools/install-deps.sh" >&2; exit 1; }

# ------------------------------------------------------------------ build
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
cmake --preset host >/dev/null
cmake --build --preset host --target mksetup -j"$jobs" >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target launcher setup -j"$jobs" >/dev/null
mksetup=$root/build/host/mksetup/mksetup

bench_build_kit_tools
for tag in "${profiles[@]}"; do bench_make_archive "$work/$tag" "$tag"; done

# ------------------------------------------------------------------ measuring
tmpd=$(mktemp -d /tmp/bench-pack.XXXXXX)
trap 'rm -rf -- "$tmpd"' EXIT
raw=$tmpd/raw.tsv
: >"$raw"
declare -A LABEL CMD OUTPUT STATUS
order=()
variant() { # KEY LABEL OUTPUT CMD...
  local key=$1
  LABEL[$key]=$2; OUTPUT[$key]=$3; STATUS[$key]=ok; order+=("$key")
  shift 3
  CMD[$key]=$(printf '%q ' "$@")
}
for tag in "${profiles[@]}"; do
  payload=$work/$tag/payload
  variant "$tag/nsis" "$tag: makensis zlib" "$tmpd/$tag-nsis.exe" \
    makensis -V1 -DPAYLOAD="$payload" -DCOMPRESSION=zlib -DOUTFILE="$tmpd/$tag-nsis.exe" "$kit/nsis/bench.nsi"
  variant "$tag/ours" "$tag: mksetup ($(nproc) threads)" "$tmpd/$tag-ours.exe" \
    "$mksetup" -q "$payload" -o "$tmpd/$tag-ours.exe"
  variant "$tag/ours1" "$tag: mksetup --threads 1" "$tmpd/$tag-ours1.exe" \
    "$mksetup" -q --threads 1 "$payload" -o "$tmpd/$tag-ours1.exe"
done

for tag in "${profiles[@]}"; do find "$work/$tag/payload" -type f -exec cat {} + >/dev/null; done
for ((round = 0; round <= RUNS; round++)); do
  [ "$round" = 0 ] && say "warm-up round ..." || say "round $round of $RUNS ..."
  for k in "${order[@]}"; do
    [ "${STATUS[$k]}" = ok ] || continue
    rm -f -- "${OUTPUT[$k]}"; sync
    bench_timed_run "$k" "$round" || continue
  done
done

# ------------------------------------------------------------------ report
report=$work/results/bench-pack-$(date +%Y%m%d-%H%M%S).txt
{
  echo "bench-pack: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(makensis -VERSION)"
  bench_print_times
  echo
  for tag in "${profiles[@]}"; do
    same=differ
    cmp -s "${OUTPUT[$tag/ours]}" "${OUTPUT[$tag/ours1]}" && same="the same bytes"
    echo "$tag: makensis wrote $(stat -c %s "${OUTPUT[$tag/nsis]}") B, mksetup $(stat -c %s "${OUTPUT[$tag/ours]}") B;" \
      "the containers of $(nproc) threads and of 1 thread: $same"
    awk -v a="$(stat_of "$tag/nsis" 3)" -v b="$(stat_of "$tag/ours" 3)" -v c="$(stat_of "$tag/ours1" 3)" 'BEGIN {
      if (a == "-" || b == "-" || c == "-") print "  ratios: -"
      else printf "  makensis / mksetup: %.2f; makensis / mksetup --threads 1: %.2f (above 1: mksetup is faster)\n", a / b, a / c }'
  done
} | tee "$report"
cp "$raw" "${report%.txt}.tsv"
say "report: $report"
