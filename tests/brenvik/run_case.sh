#!/usr/bin/env bash
# One Wine test of Brenvik.exe: puts the case's logs table at the root of the
# session prefix's C: drive (or removes it for the case "none"), lets the
# driver run Brenvik.exe from a folder inside drive_c, so that C: is the
# current drive, and checks the list dumps the driver wrote (see
# BrenvikDriver.cpp for what the driver does in each case).
#
#   run_case.sh CASE WINE_RUN DRIVER_EXE PROGRAM_EXE ARTIFACTS_DIR
#
# Needs WINE_SESSION_DIR (the test's Wine session).  The tables are made
# afresh by make_test_tables.py; the driver's dumps, screenshots and log go
# to ARTIFACTS_DIR/CASE (NAME-screen.png: the display, NAME.png: the window).
set -euo pipefail
case_name=$1 wine_run=$2 driver=$3 program=$4 artifacts=$5

here=$(cd "$(dirname "$0")" && pwd)
session=${WINE_SESSION_DIR:?no Wine session}
drive_c=$session/prefix/drive_c

out=$artifacts/$case_name
tables=$artifacts/tables
rm -rf "$out"
mkdir -p "$out" "$tables"
python3 "$here/make_test_tables.py" "$tables"

rm -f "$drive_c/logsDB3.dbf"
if [[ -f "$tables/$case_name/logsDB3.dbf" ]]; then
  cp "$tables/$case_name/logsDB3.dbf" "$drive_c/logsDB3.dbf"
fi
mkdir -p "$drive_c/brenvik-test"

status=0
"$wine_run" "$driver" "$program" "$case_name" "$out" >"$out/driver.log" 2>&1 || status=$?
cat "$out/driver.log"
if ((status != 0)); then
  echo "driver failed with exit code $status"
  exit 1
fi
# Each screenshot of the display also cut down to its window: NAME.png.
for rect in "$out"/*.rect; do
  [[ -e "$rect" ]] || continue
  name=${rect%.rect}
  read -r x y w h <"$rect"
  convert "$name-screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$name.png"
done
python3 "$here/check_list.py" "$tables/$case_name" "$out"
