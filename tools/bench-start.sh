#!/usr/bin/env bash
# bench-start.sh [RUNS]
#
# Times the start-up to the first page on the yardstick kit's (BENCH_KIT)
# default payload of 200 MiB in 2000 files: from starting a container until
# the install wizard's welcome dialog is on screen (the bootstrap dialog's
# expansion of the 115 MB payload included), beside the time of the kit's
# NSIS installer (zlib, non-solid) to its first page, measured by the kit's
# first-window.exe under one Wine prefix with one persistent wineserver on
# one Xvfb. Two containers of ours: the kit's own (setup.exe CONTAINER, the
# setup program's layout) and the one mksetup packs from the same payload
# (double-clicked: its launcher starts setup.exe). Every variant runs once per
# round, RUNS rounds (default 5); after each run the programs are ended and
# the expanded payload and the launcher's folder are deleted, then sync runs.
# Prints the median, minimum and maximum of each, and the ratios to NSIS.
#
# The programs run in Wine's virtual desktop, as the tests do: on an Xvfb
# without a window manager Wine otherwise waits about two seconds whenever a
# visible window is hidden, which the bootstrap dialog is before the welcome
# dialog shows, and the NSIS installer has no such window. The desktop is a
# setting of the prefix, so this prefix is not the kit's.
#
# Environment: BENCH_KIT (default ../shared/bench; a relative path is taken
# from the project root), BENCH_WORK (default /tmp/bench-work, shared with
# the kit), BENCH_DESKTOP_PREFIX (default $BENCH_WORK/wineprefix-desktop,
# 32-bit).
# Needs makensis (Debian's nsis) for the NSIS row.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. tools/bench-common.sh

bench_use_kit
RUNS=${1:-5}
prefix=${BENCH_DESKTOP_PREFIX:-$work/wineprefix-desktop}
command -v makensis >/dev/null || { say "makensis (Debian's nsis) is needed for the peer installer"; exit 1; }

# ------------------------------------------------------------------ build
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
cmake --preset windows >/dev/null
cmake --build --preset windows --target setup launcher -j"$jobs" >/dev/null
cmake --preset host >/dev/null
cmake --build --preset host --target mksetup -j"$jobs" >/dev/null
setup_exe=$root/build/windows/app/setup.exe

bench_build_kit_tools
if newer "$bin/first-window.exe" "$kit/src/first-window.c"; then
  i686-w64-mingw32-gcc -O2 -s -o "$bin/first-window.exe" "$kit/src/first-window.c" -luser32
fi
pdir=$work/default
bench_make_archive "$pdir" default
bench_make_container "$pdir"
bench_make_nsis "$pdir" default
ours=$pdir/LumvaneBench.exe
if newer "$ours" "$pdir/payload.stamp" "$setup_exe" "$root/build/host/mksetup/mksetup"; then
  say "mksetup ..."
  "$root/build/host/mksetup/mksetup" "$pdir/payload" -o "$ours" >&2
fi

# ------------------------------------------------------------------ Xvfb + Wine
bench_start_wine desktop
# What a run leaves when its programs are ended: the expanded payload
# "@XXXX.tmp" and the launcher's private folder in the temporary folder.
temp_w=$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')
temp_u=$(winepath -u "$temp_w" 2>/dev/null)
[ -d "$temp_u" ] || { say "no temporary folder of the prefix ($temp_w)"; exit 1; }
baseline=$(ls -A "$temp_u")

# ------------------------------------------------------------------ measuring
tmpd=$(mktemp -d /tmp/bench-start.XXXXXX)
raw=$tmpd/raw.tsv
: >"$raw"
declare -A LABEL CMD STATUS
order=()
variant() { # KEY LABEL TITLE COMMAND...
  local key=$1
  LABEL[$key]=$2; STATUS[$key]=ok; order+=("$key")
  CMD[$key]=$(printf '%q ' wine "$(zpath "$bin/first-window.exe")" --title "$3" --timeout 30000 "${@:4}")
}
welcome="Lumvane Setup - Version"
variant nsis "NSIS zlib installer, first page" "BenchProduct" "$(zpath "$pdir/BenchSetup-zlib.exe")"
variant sfx "setup.exe, the kit's container" "$welcome" "$(zpath "$setup_exe")" "$(zpath "$pdir/payload.sfx")"
variant ours "mksetup's container (launcher)" "$welcome" "$(zpath "$ours")"

clean() {
  local f
  for f in "$temp_u"/* "$temp_u"/.[!.]*; do
    [ -e "$f" ] || continue
    grep -qxF "$(basename "$f")" <<<"$baseline" || rm -rf -- "$f"
  done
  sync
}
run_one() { # KEY ROUND (0: untimed warm-up)
  local key=$1 round=$2 ms
  clean
  if ! eval "${CMD[$key]}" >"$tmpd/out" 2>"$tmpd/err"; then
    STATUS[$key]=FAILED; say "FAILED: ${LABEL[$key]}"; tail -n 5 "$tmpd/out" "$tmpd/err" >&2
    return 1
  fi
  ms=$(tr -d '\r' <"$tmpd/out" | awk '$1 == "first-window" { print $2 }' | tail -n 1)
  [ "$round" = 0 ] && return 0
  printf '%s\t%d\t%s\n' "$key" "$round" "$ms" >>"$raw"
}

cat "$pdir/payload.sfx" "$ours" "$pdir/BenchSetup-zlib.exe" "$setup_exe" >/dev/null
for k in "${order[@]}"; do run_one "$k" 0 || true; done
for ((round = 1; round <= RUNS; round++)); do
  say "round $round of $RUNS ..."
  for k in "${order[@]}"; do
    [ "${STATUS[$k]}" = ok ] || continue
    run_one "$k" "$round" || continue
  done
done
clean

# ------------------------------------------------------------------ report
stat_of() { # KEY -> "median min max" in ms
  awk -F'\t' -v k="$1" '$1 == k { print $3 }' "$raw" | sort -g |
    awk '{ v[NR] = $1 } END {
      if (NR == 0) { print "- - -"; exit }
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.0f %.0f %.0f\n", m, v[1], v[NR] }'
}
median() { stat_of "$1" | awk '{ print $1 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b <= 0) print "-"; else printf "%.2f", a / b }'; }
report=$work/results/bench-start-$(date +%Y%m%d-%H%M%S).txt
{
  echo "bench-start: $(wine --version), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
  echo "  payload $(sed -n 2p "$pdir/payload.stamp" | awk '{print $4}') bytes; kit's container $(stat -c %s "$pdir/payload.sfx") B;" \
    "mksetup's container $(stat -c %s "$ours") B; NSIS zlib $(stat -c %s "$pdir/BenchSetup-zlib.exe") B"
  echo "runs: $RUNS each, in rounds, in a virtual desktop; milliseconds from the start of the program to its first page on screen"
  echo
  printf '%-40s %9s %9s %9s  %s\n' "what" "median ms" "min" "max" "status"
  for k in "${order[@]}"; do
    read -r m lo hi <<<"$(stat_of "$k")"
    printf '%-40s %9s %9s %9s  %s\n' "${LABEL[$k]}" "$m" "$lo" "$hi" "${STATUS[$k]}"
  done
  echo
  echo "ratios of the medians to NSIS (below 1: our welcome dialog comes first)"
  for k in sfx ours; do printf '  %-38s %s\n' "${LABEL[$k]}" "$(ratio "$(median "$k")" "$(median nsis)")"; done
} | tee "$report"
cp "$raw" "${report%.txt}.tsv"
say "report: $report"
