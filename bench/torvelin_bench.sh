#!/usr/bin/env bash
# Speed and memory of torvelin against GDAL's own conversion of the same
# transfer (gdal_translate -of USGSDEM) and against the floor: reading every
# module of the transfer and writing as many bytes as the DEM holds in
# 1 MiB writes, the least that any converter must do.  Prints the best of
# RUNS timings, the peak resident memory of each (GNU time -v), and the
# ratios torvelin / floor and torvelin / gdal_translate, for grids of
# 1201 × 1201, 1201 × 4000 and 1700 × 7630 cells (rows × columns); the
# wider grids show whether memory grows with the number of columns.  The
# three programs run in turn within each round, so that a change of the
# machine's load touches all of them alike; the load is printed with the
# figures.
#
# With the argument "cells" it times instead the same grid given as 2-byte
# integer cells (BI16), 4-byte reals (BFP32) and 4-byte integers (BI32),
# on 1201 × 1201 and 1391 × 1087 cells, in turn within each round, and
# prints the ratios BFP32 / BI16 and BI32 / BI16 of the best wall times,
# whether the three DEMs are the same bytes (the grid's values are whole,
# so they must be), and, where valgrind is installed (VALGRIND=0 skips
# it), the instructions a cell of each conversion counted by callgrind.
#
#   bash bench/torvelin_bench.sh        (BUILD=<native build folder>, RUNS=5)
#   bash bench/torvelin_bench.sh cells  (RUNS=15)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/native}
mode=${1:-gdal}
case $mode in
  gdal) runs=${RUNS:-5} tools="gdal_translate /usr/bin/time" ;;
  cells) runs=${RUNS:-15} tools=/usr/bin/time ;;
  *) echo "usage: $0 [cells]"; exit 2 ;;
esac

for tool in $tools; do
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

# once NAME COMMAND...: one timed run; keeps NAME's best wall time (and the
# CPU time of that run) and its highest peak memory.
declare -A wall cpu rss
once() {
  local name=$1; shift
  local start end w c r
  start=$(date +%s%N)
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>"$work/stderr.txt" ||
    { echo "$name failed:"; cat "$work/stderr.txt"; exit 1; }
  end=$(date +%s%N)
  w=$(awk -v a="$start" -v b="$end" 'BEGIN { print (b - a) / 1e9 }')
  c=$(awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { print u + s }' "$work/time.txt")
  r=$(awk -F': ' '/Maximum resident/ { print $2 }' "$work/time.txt")
  if [[ -z ${wall[$name]:-} ]] || awk -v a="$w" -v b="${wall[$name]}" 'BEGIN { exit !(a < b) }'; then
    wall[$name]=$w cpu[$name]=$c
  fi
  ((r > ${rss[$name]:-0})) && rss[$name]=$r
  return 0
}

show() {  # NAME [DIGITS of the wall time, 3]
  printf "  %-16s %8.${2:-3}f s wall %8.3f s cpu %8.2f MiB peak\n" "$1" "${wall[$1]}" "${cpu[$1]}" \
    "$(awk -v k="${rss[$1]}" 'BEGIN { print k / 1024 }')"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print (b > 0 ? a / b : 0) }'; }

# cells_bench: the three cell kinds of each grid, timed in turn.
declare -A kind_of=([BI16]=binary16 [BFP32]=real32 [BI32]=binary32)
cells_bench() {
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  local peaks=() size rows cols format base
  for size in 1201x1201 1391x1087; do
    rows=${size%x*} cols=${size#*x}
    base=$work/$size
    for format in BI16 BFP32 BI32; do
      mkdir -p "$base/$format" && cd "$base/$format"
      "$make_transfer" --rows "$rows" --cols "$cols" --grid terrain --origin 600000,4500000 \
        --void 100,100,160,400 --cells "${kind_of[$format]}" T001
      "$torvelin" T001 out L0 >/dev/null
    done
    echo "grid $rows rows x $cols columns: cell module $(stat -c %s "$base"/BI16/T001CEL0.DDF) bytes (BI16)," \
      "$(stat -c %s "$base"/BFP32/T001CEL0.DDF) bytes (BFP32, BI32)"
    if cmp -s "$base"/BI16/out.dem "$base"/BFP32/out.dem && cmp -s "$base"/BI16/out.dem "$base"/BI32/out.dem; then
      echo "  the three DEMs are the same bytes"
    else
      echo "  the DEMs differ"; exit 1
    fi
    wall=() cpu=() rss=()
    # The three in turn in every round: paired runs under the same load.
    for _ in $(seq "$runs"); do
      for format in BI16 BFP32 BI32; do
        cd "$base/$format" && once "torvelin $format" "$torvelin" T001 out L0
      done
    done
    for format in BI16 BFP32 BI32; do show "torvelin $format" 4; done
    printf '  BFP32 / BI16: %.2f x wall    BI32 / BI16: %.2f x wall    load %s\n' \
      "$(ratio "${wall[torvelin BFP32]}" "${wall[torvelin BI16]}")" \
      "$(ratio "${wall[torvelin BI32]}" "${wall[torvelin BI16]}")" "$(cut -d' ' -f1 /proc/loadavg)"
    if [[ ${VALGRIND:-1} != 0 ]] && command -v valgrind >/dev/null; then
      printf '  instructions a cell (callgrind):'
      for format in BI16 BFP32 BI32; do
        cd "$base/$format"
        valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
          "$torvelin" T001 out L0 >/dev/null 2>"$work/valgrind.txt"
        printf ' %s %.1f' "$format" \
          "$(awk -v n="$((rows * cols))" '/^summary:/ { print $2 / n }' "$work/callgrind.out")"
      done
      echo
    fi
    peaks+=("$(awk -v k="${rss[torvelin BFP32]}" 'BEGIN { printf "%.2f", k / 1024 }') MiB ($size)")
  done
  echo "torvelin peak memory, BFP32 cells: ${peaks[*]}"
  echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "targets: BFP32 / BI16 <= 1.3 at both sizes, peak memory < 8 MiB"
}
if [[ $mode == cells ]]; then
  cells_bench
  exit 0
fi

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
peaks=()
for size in 1201x1201 1201x4000 1700x7630; do
  rows=${size%x*} cols=${size#*x}
  dir=$work/$size
  mkdir -p "$dir" && cd "$dir"
  "$make_transfer" --rows "$rows" --cols "$cols" --grid terrain --origin 600000,4500000 \
    --void 100,100,160,400 T001
  "$torvelin" T001 probe L0 >/dev/null
  dem_bytes=$(stat -c %s probe.dem)
  echo "grid $rows rows x $cols columns: modules $(cat T001*.DDF | wc -c) bytes, DEM $dem_bytes bytes"
  wall=() cpu=() rss=()
  # The three in turn in every round: paired runs under the same load.
  for _ in $(seq "$runs"); do
    once torvelin "$torvelin" T001 out L0
    once gdal_translate gdal_translate -q -of USGSDEM T001CATD.DDF gdal.dem
    once floor sh -c "cat T001*.DDF >/dev/null && dd if=/dev/zero of=floor.out bs=1M count=$dem_bytes iflag=count_bytes status=none"
  done
  show torvelin; show gdal_translate; show floor
  printf '  torvelin / floor: %.2f x wall    torvelin / gdal_translate: %.2f x wall, %.2f x cpu    load %s\n' \
    "$(ratio "${wall[torvelin]}" "${wall[floor]}")" \
    "$(ratio "${wall[torvelin]}" "${wall[gdal_translate]}")" \
    "$(ratio "${cpu[torvelin]}" "${cpu[gdal_translate]}")" "$(cut -d' ' -f1 /proc/loadavg)"
  peaks+=("$(awk -v k="${rss[torvelin]}" 'BEGIN { printf "%.2f", k / 1024 }') MiB ($size)")
  rm -f out.dem gdal.dem floor.out probe.dem
done
echo "torvelin peak memory: ${peaks[*]}"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "targets: torvelin / floor <= 2.5 and torvelin / gdal_translate <= 0.12 (1201 x 1201), torvelin / floor <= 3 (1700 x 7630), peak memory < 8 MiB at every size"
