#!/usr/bin/env bash
# Speed and memory of torvelin against GDAL's own conversion of the same
# transfer (gdal_translate -of USGSDEM) and against the floor: reading the
# cell module and writing as many bytes as the DEM holds, the least that
# any converter must do.  Prints the best of RUNS timings, the peak
# resident memory of each (GNU time -v), and the ratios torvelin / floor
# and torvelin / gdal_translate; a wider grid (1201 × 4000) shows whether
# memory grows with the number of columns.
#
#   bash bench/torvelin_bench.sh        (BUILD=<native build folder>, RUNS=5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/native}
runs=${RUNS:-5}

for tool in gdal_translate /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "needs $tool (Debian packages gdal-bin, time)"; exit 1; }
done
if [[ ! -x $build/converter/torvelin || ! -x $build/tests/support/make_transfer ]]; then
  build=$root/build/bench
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc)" --target torvelin make_transfer >/dev/null
fi
torvelin=$build/converter/torvelin
make_transfer=$build/tests/support/make_transfer

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# measure NAME COMMAND...: best wall and CPU time of $runs runs, peak memory.
measure() {
  local name=$1; shift
  local best_wall=999999 best_cpu=0 peak=0
  for _ in $(seq "$runs"); do
    local start end wall cpu rss
    start=$(date +%s%N)
    /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>"$work/stderr.txt" ||
      { echo "$name failed:"; cat "$work/stderr.txt"; exit 1; }
    end=$(date +%s%N)
    wall=$(awk -v a="$start" -v b="$end" 'BEGIN { print (b - a) / 1e9 }')
    cpu=$(awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { print u + s }' "$work/time.txt")
    rss=$(awk -F': ' '/Maximum resident/ { print $2 }' "$work/time.txt")
    if awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then
      best_wall=$wall best_cpu=$cpu
    fi
    ((rss > peak)) && peak=$rss
  done
  printf '  %-16s %8.3f s wall %8.3f s cpu %8.2f MiB peak\n' "$name" "$best_wall" "$best_cpu" \
    "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
  eval "${name//[^a-z]/_}_wall=$best_wall; ${name//[^a-z]/_}_cpu=$best_cpu; ${name//[^a-z]/_}_rss=$peak"
}

for size in 1201x1201 1201x4000; do
  rows=${size%x*} cols=${size#*x}
  dir=$work/$size
  mkdir -p "$dir" && cd "$dir"
  "$make_transfer" --rows "$rows" --cols "$cols" --grid terrain --origin 600000,4500000 \
    --void 100,100,160,400 T001
  "$torvelin" T001 probe L0 >/dev/null
  dem_bytes=$(stat -c %s probe.dem)
  echo "grid $rows rows x $cols columns: cell module $(stat -c %s T001CEL0.DDF) bytes, DEM $dem_bytes bytes"
  measure torvelin "$torvelin" T001 out L0
  measure gdal_translate gdal_translate -q -of USGSDEM T001CATD.DDF gdal.dem
  measure floor sh -c "cat T001CEL0.DDF >/dev/null && head -c $dem_bytes /dev/zero >floor.out"
  printf '  torvelin / floor: %.2f x wall    torvelin / gdal_translate: %.2f x wall, %.2f x cpu\n' \
    "$(awk -v a="$torvelin_wall" -v b="$floor_wall" 'BEGIN { print a / b }')" \
    "$(awk -v a="$torvelin_wall" -v b="$gdal_translate_wall" 'BEGIN { print a / b }')" \
    "$(awk -v a="$torvelin_cpu" -v b="$gdal_translate_cpu" 'BEGIN { print (b > 0 ? a / b : 0) }')"
  eval "rss_$cols=$torvelin_rss"
done
printf 'torvelin peak memory: %.2f MiB (1201 columns), %.2f MiB (4000 columns), growth %.2f MiB\n' \
  "$(awk -v k="$rss_1201" 'BEGIN { print k / 1024 }')" \
  "$(awk -v k="$rss_4000" 'BEGIN { print k / 1024 }')" \
  "$(awk -v a="$rss_4000" -v b="$rss_1201" 'BEGIN { print (a - b) / 1024 }')"
echo "targets: torvelin / floor <= 4 and torvelin / gdal_translate <= 0.25 (1201 x 1201), peak memory < 8 MiB and not growing with the columns"
