#!/usr/bin/env bash
# Benchmark of Brenvik's list fill under Wine.
#
#   bash bench/brenvik_fill_bench.sh [REPEAT]    (default: best of 3 runs)
#
# Writes tables of 10 000 and 100 000 records with 9 fields (the sample's
# fields, its 200 logs repeated) and with 20 fields (5 text, 5 integer,
# 5 real, 5 date), and runs the benchmark build of Brenvik
# (BrenvikFillBench.exe: the program plus bench/BrenvikFillTimer.cpp) on
# each in a private Wine session.  Prints, per table, the time the dialog's
# WM_INITDIALOG takes (the fill) and the process's peak working set,
# beside the figures measured before the fill was made faster.  Needs the
# mingw configuration of scripts/test.sh (BUILD_DIR, default build; JOBS for
# the build).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD_DIR:-$root/build}
mingw=$build/mingw
repeat=${1:-3}
[[ -f "$mingw/CMakeCache.txt" ]] || { echo "no $mingw: run scripts/test.sh first" >&2; exit 1; }
cmake --build "$mingw" -j "${JOBS:-4}" --target BrenvikFillBench >/dev/null
exe=$mingw/tests/brenvik/BrenvikFillBench.exe

work=$build/bench-fill
session=$work/session
mkdir -p "$work"
/usr/bin/python3 - "$work" "$root/samples" <<'PY'
import os, random, sys
sys.path.insert(0, sys.argv[2])
from make_logs_table import FIELDS, logs, write_table

out = sys.argv[1]
sample = list(logs(random.Random(20020610)))
wide_fields = ([("TEXT%d" % i, "C", 16, 0) for i in range(5)] +
               [("INT%d" % i, "N", 10, 0) for i in range(5)] +
               [("REAL%d" % i, "N", 12, 3) for i in range(5)] +
               [("DATE%d" % i, "D", 8, 0) for i in range(5)])
words = ["oak", "pine log", "birch", "spruce limb", "elm", None, "ash bark"]
rng = random.Random(7)
wide = [[rng.choice(words) for _ in range(5)] +
        ["%d" % rng.randint(-99999999, 999999999) for _ in range(5)] +
        ["%.3f" % rng.uniform(-999999, 9999999) for _ in range(5)] +
        ["%04d%02d%02d" % (rng.randint(1950, 2030), rng.randint(1, 12), rng.randint(1, 28))
         for _ in range(5)] for _ in range(1000)]
for rows in (10000, 100000):
    write_table(os.path.join(out, "fill-%d-9.dbf" % rows), FIELDS,
                [sample[r % len(sample)] for r in range(rows)])
    write_table(os.path.join(out, "fill-%d-20.dbf" % rows), wide_fields,
                [wide[r % len(wide)] for r in range(rows)])
PY

cleanup() { bash "$root/tests/wine/wine-session.sh" stop "$session" >/dev/null 2>&1 || true; }
trap cleanup EXIT
bash "$root/tests/wine/wine-session.sh" start "$session" >/dev/null
export WINEPREFIX=$session/prefix WINEARCH=win32 WINEDEBUG=-all DISPLAY=":$(cat "$session/display")"
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
drive_c=$WINEPREFIX/drive_c
mkdir -p "$drive_c/bench"
cp "$exe" "$drive_c/bench/BrenvikFillBench.exe"

# Measured before: Wine 8, 100 000 x 9 took 2.2 s and up to 287 MiB,
# 100 000 x 20 4.0 s (about 2 us a cell).
declare -A before=([100000x9]="2200 ms, 287 MiB" [100000x20]="4000 ms" [10000x9]="-" [10000x20]="-")
printf "%-12s %10s %12s %8s   %s\n" "table" "fill ms" "peak MiB" "us/cell" "before"
for rows in 10000 100000; do
  for cols in 9 20; do
    cp "$work/fill-$rows-$cols.dbf" "$drive_c/logsDB3.dbf"
    best= peak=
    for _ in $(seq 1 "$repeat"); do
      rm -f "$drive_c/bench/report.txt"
      (cd "$drive_c/bench" && BRENVIK_BENCH_REPORT='C:\bench\report.txt' \
        timeout 300 wine 'C:\bench\BrenvikFillBench.exe' </dev/null >/dev/null 2>&1) || true
      [[ -f "$drive_c/bench/report.txt" ]] || { echo "no report for $rows x $cols" >&2; exit 1; }
      read -r _ nrows _ ncols _ ms _ kib <"$drive_c/bench/report.txt"
      [[ "$nrows" == "$rows" && "$ncols" == "$((cols + 1))" ]] ||
        { echo "the list shows $nrows rows and $ncols columns for $rows x $cols" >&2; exit 1; }
      if [[ -z "$best" ]] || awk "BEGIN{exit !($ms < $best)}"; then best=$ms; fi
      if [[ -z "$peak" ]] || ((kib > peak)); then peak=$kib; fi
    done
    awk -v t="${rows}x$cols" -v ms="$best" -v kib="$peak" -v cells=$((rows * cols)) -v b="${before[${rows}x$cols]}" \
      'BEGIN{printf "%-12s %10.0f %12.1f %8.2f   %s\n", t, ms, kib / 1024, 1000 * ms / cells, b}'
  done
done
