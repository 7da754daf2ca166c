#!/usr/bin/env bash
# Benchmark of the ISO 8211 reader: generates a cell module of 1700 records
# x 2000 B(16) cells (3.4 M subfields, about 7 MB), then times the walk of
# ddfdump (every subfield read and checked, nothing printed) against a
# plain read of the same bytes, and prints subfields per second and the
# ratio.  Target: 10 M subfields per second or more.
#
# Environment: BUILD_DIR (default build/bench), ROWS, COLUMNS.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/bench}
rows=${ROWS:-1700}
columns=${COLUMNS:-2000}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target ddfbench make_sample_module >/dev/null

module="$build/bench_cells.ddf"
"$build/samples/make_sample_module" "$module" "$rows" "$columns"
echo "cell module: $rows records x $columns B(16) cells"
"$build/tools/ddfbench" "$module"
