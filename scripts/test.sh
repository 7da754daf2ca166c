#!/usr/bin/env bash
# Runs every test of the project on a fresh Debian 12 machine.
#
# 1. Installs what is missing (apt-get when run as root; otherwise prints the
#    one apt-get line to run and stops): scripts/packages.sh, list "test".
# 2. Configures and builds each configuration with its presets in
#    CMakePresets.json, each in build/<name>:
#      native  Release, GCC            (the programs as shipped, valgrind runs)
#      asan    AddressSanitizer + UndefinedBehaviorSanitizer, GCC
#      mingw   32-bit Windows, mingw-w64 i686, tests run under Wine + Xvfb
#              (they use the programs of native, which is built first)
#      fuzz    clang libFuzzer targets, short runs
#    The presets ask for every test: a tool or file system feature that a
#    test needs and does not find fails the run, saying what is missing.
# 3. Runs all their tests in one CTest run, the test preset "all" (the
#    folder build/ of the configure preset "all"); CTest's summary closes
#    the output and its exit code is the script's.
#
# Environment: JOBS, the parallel jobs of the builds and the tests (default:
# the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
jobs=${JOBS:-$(nproc)}

ensure_packages test

mkdir -p build
for preset in native asan mingw fuzz; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" >/dev/null 2>"build/$preset.build.log" ||
    { cat "build/$preset.build.log"; echo "build of $preset failed"; exit 1; }
  echo "built $preset"
done
cmake --preset all >/dev/null

# The test presets' jobs are a fixed number; this machine's cores are not.
exec ctest --preset all -j "$jobs"
