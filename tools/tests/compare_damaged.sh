#!/usr/bin/env bash
# compare_damaged.sh RUNNER WINDOWS_DDFDUMP NATIVE_DDFDUMP WORK_DIR FILE...
# Damaged copies of each FILE (make_damaged_copies.py: truncations and
# flipped bytes), on each of which the Windows ddfdump (run through RUNNER,
# the Wine runner of the cross build) must print exactly the bytes and exit
# code of the native one.
set -u
runner=$1 windows=$2 native=$3 work=$4
shift 4
here=$(dirname "${BASH_SOURCE[0]}")
rm -rf "$work" && mkdir -p "$work" || exit 1
COPIES=${COPIES:-4} python3 "$here/make_damaged_copies.py" "$work" "$@" >/dev/null || exit 1
status=0
for copy in "$work"/*; do
  "$here/compare_with_native.sh" "$runner" "$windows" "$native" "$copy" >/dev/null || {
    "$here/compare_with_native.sh" "$runner" "$windows" "$native" "$copy"
    status=1
  }
done
echo "$(ls "$work" | wc -l) damaged copies compared"
exit $status
