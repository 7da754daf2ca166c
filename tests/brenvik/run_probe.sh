#!/usr/bin/env bash
# Runs the test build of Brenvik with its in-process probe (see
# InProcessProbe.cpp) on the sample table, from a folder inside drive_c so that
# C: is the current drive, and checks its report and exit code.
#
#   run_probe.sh WINE_RUN PROBE_EXE ARTIFACTS_DIR
set -euo pipefail
wine_run=$1 probe=$2 artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)
drive_c=${WINE_SESSION_DIR:?no Wine session}/prefix/drive_c
out=$artifacts/in_process
rm -rf "$out"
mkdir -p "$out" "$drive_c/brenvik-test"
cp "$here/../../samples/logsDB3.dbf" "$drive_c/logsDB3.dbf"

status=0
(cd "$drive_c/brenvik-test" &&
  BRENVIK_PROBE_REPORT='C:\brenvik-test\probe.txt' "$wine_run" "$probe") || status=$?
report=$drive_c/brenvik-test/probe.txt
cp "$report" "$out/" 2>/dev/null || true
cat "$report" 2>/dev/null || echo "no report"
if ((status != 0)); then
  echo "the probe build ended with exit code $status"
  exit 1
fi
grep -q '^done$' "$report" && ! grep -q '^FAIL' "$report"
