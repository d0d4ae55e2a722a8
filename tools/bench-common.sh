# Sourced by the bench-*.sh scripts: the measuring kit (BENCH_KIT), the
# kit's tools and payloads, and one Xvfb with one persistent wineserver.
# The scripts run from the project root with root set to it.

say() { printf '%s\n' "$*" >&2; }

# Whether OUT is missing or older than one of the files after it.
newer() { local out=$1; shift; [ -e "$out" ] || return 0; local f; for f in "$@"; do [ "$f" -nt "$out" ] && return 0; done; return 1; }

# A Unix path as Wine's Z: drive sees it.
zpath() { local p=$1; echo "Z:${p//\//\\}"; }

# Sets kit (the kit's absolute folder), work (BENCH_WORK, exported) and bin
# (the kit's built tools); exits when there is no kit.
bench_use_kit() {
  kit=${BENCH_KIT:-../shared/bench}
  [ -x "$kit/make-payload.sh" ] || { echo "no measuring kit in $kit (set BENCH_KIT)" >&2; exit 1; }
  kit=$(cd "$kit" && pwd)
  work=${BENCH_WORK:-/tmp/bench-work}
  export BENCH_WORK=$work
  bin=$work/bin
}

# The kit's packer, and with "limit" also its native and Windows limit.
bench_build_kit_tools() {
  mkdir -p "$bin" "$work/results"
  if newer "$bin/pack" "$kit/src/pack.cpp"; then g++ -O2 -std=c++17 -Wall -o "$bin/pack" "$kit/src/pack.cpp" -lz -pthread; fi
  [ "${1:-}" = limit ] || return 0
  if newer "$bin/limit" "$kit/src/limit.cpp"; then g++ -O2 -std=c++17 -Wall -o "$bin/limit" "$kit/src/limit.cpp" -lz; fi
  if newer "$bin/limit.exe" "$kit/src/limit.cpp"; then
    i686-w64-mingw32-g++ -O2 -std=c++17 -Wall -static -s -o "$bin/limit.exe" "$kit/src/limit.cpp" -lz
  fi
}

# The payload of profile TAG in PDIR and its archive.dat.
bench_make_archive() { # PDIR TAG
  local pdir=$1 tag=$2
  mkdir -p "$pdir"
  "$kit/make-payload.sh" "$pdir/payload" "$tag" >&2
  if newer "$pdir/archive.dat" "$pdir/payload.stamp" "$bin/pack"; then
    "$bin/pack" archive "$pdir/payload" "$pdir/archive.dat" >&2
  fi
}

# The kit's container payload.sfx of PDIR's archive.
bench_make_container() { # PDIR
  local pdir=$1
  if newer "$pdir/payload.sfx" "$pdir/archive.dat"; then
    "$bin/pack" container "$pdir/archive.dat" "$pdir/payload.sfx" >&2
  fi
}

# The kit's peer NSIS installer (zlib) of PDIR's payload.
bench_make_nsis() { # PDIR TAG
  local pdir=$1 tag=$2
  if newer "$pdir/BenchSetup-zlib.exe" "$pdir/payload.stamp" "$kit/nsis/bench.nsi"; then
    say "makensis (zlib, $tag) ..."
    makensis -V2 -DPAYLOAD="$pdir/payload" -DCOMPRESSION=zlib -DOUTFILE="$pdir/BenchSetup-zlib.exe" \
      "$kit/nsis/bench.nsi" >&2
  fi
}

# Starts an Xvfb on a free display and a persistent wineserver for the
# 32-bit prefix $prefix, creating the prefix when it is new (with "desktop",
# in Wine's virtual desktop); both end, and $tmpd is deleted, on exit.
bench_start_wine() {
  xvfb_pid=
  trap bench_cleanup EXIT
  local disp= n
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then disp=$n; break; fi
  done
  [ -n "$disp" ] || { say "no free X display number in 90..120"; exit 1; }
  Xvfb ":$disp" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$disp" ] && break; sleep 0.1; done
  export DISPLAY=":$disp" WINEPREFIX="$prefix" WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  if [ ! -f "$prefix/system.reg" ]; then
    say "creating Wine prefix $prefix (win32) ..."
    WINEARCH=win32 wineboot -i >/dev/null 2>&1
    if [ "${1:-}" = desktop ]; then
      wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
    fi
    wineserver -w
  fi
  wineserver -p
}

bench_cleanup() {
  if [ -d "$prefix" ]; then WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf -- "${tmpd:-}"
}

# The timed benches: variants KEY with CMD, LABEL and STATUS, in order; one
# row a timed run in $raw: key, round, wall nanoseconds, peak RSS in KiB and
# the program's own "in-process" seconds ("-" without).

# Runs the command of variant KEY under /usr/bin/time, its output in
# $tmpd/out and $tmpd/err; outside the warm-up round 0 it appends its row.
# A failing command marks the variant FAILED and returns 1.
bench_timed_run() { # KEY ROUND
  local key=$1 round=$2 t0 t1 inproc
  t0=$(date +%s%N)
  if ! eval "/usr/bin/time -f '%M' -o \"\$tmpd/rss\" ${CMD[$key]}" >"$tmpd/out" 2>"$tmpd/err"; then
    STATUS[$key]=FAILED; say "FAILED: ${LABEL[$key]}"; tail -n 5 "$tmpd/err" >&2
    return 1
  fi
  t1=$(date +%s%N)
  [ "$round" = 0 ] && return 0
  inproc=$({ grep -o 'in-process [0-9.]*' "$tmpd/err" || true; } | awk '{print $2}' | tail -n 1)
  printf '%s\t%d\t%s\t%s\t%s\n' "$key" "$round" "$(( t1 - t0 ))" "$(tail -n 1 "$tmpd/rss")" "${inproc:--}" >>"$raw"
}

stat_of() { # KEY COLUMN -> median (seconds for column 3)
  awk -F'\t' -v k="$1" -v c="$2" '$1 == k && $c != "-" { print $c }' "$raw" | sort -g |
    awk -v c="$2" '{ v[NR] = (c == 3 ? $1 / 1e9 : $1) } END {
      if (NR == 0) { print "-"; exit }
      print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The table of the variants: median wall time, throughput of the profile's
# installed bytes, in-process time, peak RSS and status.
bench_print_times() {
  echo "runs: $RUNS each, in rounds; wall = whole command incl. process start-up; in-proc = the program's own timer; RSS = peak resident set; MiB/s = installed bytes / median wall"
  echo
  printf '%-46s %9s %9s %9s %8s  %s\n' "what" "median s" "MiB/s" "in-proc s" "RSS MiB" "status"
  for k in "${order[@]}"; do
    tag=${k%%/*}
    m=$(stat_of "$k" 3); p=$(stat_of "$k" 5); r=$(stat_of "$k" 4)
    mbs=-
    if [ "$tag" != "$k" ]; then
      bytes=$(sed -n 2p "$work/$tag/payload.stamp" | awk '{print $4}')
      mbs=$(awk -v b="$bytes" -v s="$m" 'BEGIN { if (s == "-") print "-"; else printf "%.1f", b / 1048576 / s }')
    fi
    m=$(awk -v x="$m" 'BEGIN { if (x == "-") print "-"; else printf "%.3f", x }')
    rss=$(awk -v r="$r" 'BEGIN { if (r == "-") print "-"; else printf "%.1f", r / 1024 }')
    printf '%-46s %9s %9s %9s %8s  %s\n' "${LABEL[$k]}" "$m" "$mbs" "$p" "$rss" "${STATUS[$k]}"
  done
}
