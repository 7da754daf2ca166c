#!/usr/bin/env bash
# compare_with_native.sh RUNNER WINDOWS_DDFDUMP NATIVE_DDFDUMP FILE
# The Windows ddfdump (run through RUNNER, the Wine runner of the cross
# build) must print exactly the bytes and exit code of the native one.
set -u
runner=$1 windows=$2 native=$3 file=$4
expected=$("$native" "$file"; echo "exit $?")
actual=$("$runner" "$windows" "$file"; echo "exit $?")
if [[ "$expected" != "$actual" ]]; then
  echo "ddfdump.exe differs from the native ddfdump on $file"
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | head -20
  exit 1
fi
echo "same output and exit code: $file"
