#!/usr/bin/env bash
# Runs every test of the project on a fresh Debian 12 machine.
#
# 1. Installs what is missing (apt-get when run as root; otherwise prints the
#    one apt-get line to run and stops): scripts/packages.sh, list "test".
# 2. Configures and builds each configuration under build/, from the
#    configure presets of the same names in CMakePresets.json:
#      native  Release, GCC            (the programs as shipped, valgrind runs)
#      asan    AddressSanitizer + UndefinedBehaviorSanitizer, GCC
#      mingw   32-bit Windows, mingw-w64 i686, tests run under Wine + Xvfb
#      fuzz    clang libFuzzer targets, short runs
# 3. Runs all their tests in one CTest run (build/CTestTestfile.cmake names
#    the four folders: a test preset covers one folder only); CTest's summary
#    closes the output and its exit code is the script's.
#
# Environment: JOBS (default: the number of cores), BUILD_DIR (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
root=$(pwd)
build=${BUILD_DIR:-$root/build}
jobs=${JOBS:-$(nproc)}

ensure_packages test

configure() {  # preset name, further cmake arguments...
  local name=$1; shift
  cmake -S "$root" --preset "$name" -B "$build/$name" "$@" >/dev/null
  cmake --build "$build/$name" -j "$jobs" >/dev/null 2>"$build/$name.build.log" ||
    { cat "$build/$name.build.log"; echo "build of $name failed"; exit 1; }
  echo "built $name"
}

mkdir -p "$build"
configure native
configure asan
configure mingw -DPROJECT_NATIVE_BUILD_DIR="$build/native"
configure fuzz

cat >"$build/CTestTestfile.cmake" <<'CTEST'
# One CTest run over every build configuration.
subdirs("native" "asan" "mingw" "fuzz")
CTEST

cd "$build"
exec ctest -j "$jobs" --output-on-failure --timeout 900
