#!/usr/bin/env bash
# Benchmark of the ISO 8211 reader.
#
# 1. Speed: generates a cell module of 1700 records x 2000 B(16) cells
#    (3.4 M subfields, about 7 MB), then times the walk of ddfdump (every
#    subfield read and checked, nothing printed) against a plain read of
#    the same bytes, and ddfdump printing every line; the walk takes each
#    record's cells from the reader in one call (ddf_read_value_run).
# 2. Cost bounds: files whose cost must grow no faster than their size
#    (bench/make_stress_modules.py): a binary field under 20,000 and 50,000
#    nested parentheses, 400 records of 2,500 fields, and one record of 4 MB
#    of B(1) cells (32 M values).  Prints the time and peak memory of
#    ddfdump on each; the B(1) record should stay under 300 MB.
#
# Environment: BUILD_DIR (default build/bench), ROWS, COLUMNS.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/bench}
rows=${ROWS:-1700}
columns=${COLUMNS:-2000}
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian package time)"; exit 1; }

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target ddfbench ddfdump make_sample_module >/dev/null

module="$build/bench_cells.ddf"
"$build/samples/make_sample_module" "$module" "$rows" "$columns"
echo "cell module: $rows records x $columns B(16) cells"
"$build/tools/ddfbench" "$module"

# run NAME FILE: best wall time of three ddfdump runs (output discarded)
# and the peak resident memory.
run() {
  local name=$1 file=$2 best=999999 peak=0
  for _ in 1 2 3; do
    /usr/bin/time -f '%e %M' -o "$build/time.txt" "$build/tools/ddfdump" "$file" >/dev/null ||
      { echo "ddfdump failed on $file"; exit 1; }
    read -r wall rss <"$build/time.txt"
    if awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$wall; fi
    ((rss > peak)) && peak=$rss
  done
  printf '  %-34s %7.2f s %9.1f MiB peak\n' "$name" "$best" \
    "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
}

lines=$("$build/tools/ddfdump" "$module" | wc -l)
start=$(date +%s%N)
"$build/tools/ddfdump" "$module" >/dev/null
end=$(date +%s%N)
awk -v n="$lines" -v a="$start" -v b="$end" \
  'BEGIN { printf "ddfdump printing: %d lines in %.3f s (%.2f M lines/s)\n", n, (b - a) / 1e9, n / ((b - a) / 1e3) }'

stress="$build/stress"
python3 bench/make_stress_modules.py "$stress"
echo "cost bounds (ddfdump, output discarded):"
run "20,000 nested levels, 36,000 cells" "$stress/deep.ddf"
run "50,000 nested levels, 36,000 cells" "$stress/deeper.ddf"
run "400 records x 2,500 fields" "$stress/wide.ddf"
run "4 MB record of B(1) cells" "$stress/bits.ddf"
