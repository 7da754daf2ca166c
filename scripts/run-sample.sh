#!/usr/bin/env bash
# The main job on a bundled sample, on a fresh Debian 12 machine: installs
# what is missing (scripts/packages.sh, list "sample": apt-get as root,
# otherwise it prints the one apt-get line to run and stops), builds
# torvelin and ddfdump, packs the sample as $BUILD_DIR/4711.DEM.SDTS.TAR.GZ,
# and converts the bundled SDTS elevation transfer
# (samples/dem-transfer/4711*.DDF: 470 x 350 cells of 30 m, UTM) into a
# USGS DEM file, showing torvelin's console output.
#
# Environment: BUILD_DIR (default build/sample), JOBS (default: all cores).
# The DEM file and torvelin's staging file random.fil go to
# $BUILD_DIR/sample-run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
build=${BUILD_DIR:-build/sample}
jobs=${JOBS:-$(nproc)}

ensure_packages sample

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target torvelin ddfdump >/dev/null

root=$(pwd)
build=$(cd "$build" && pwd)
# The transfer as the archive it would be published as.
tar -czf "$build/4711.DEM.SDTS.TAR.GZ" -C samples/dem-transfer \
  $(cd samples/dem-transfer && ls 4711*.DDF)
run="$build/sample-run"
mkdir -p "$run"
cd "$run"
"$build/converter/torvelin" "$root/samples/dem-transfer/4711" 4711 L0
echo
echo "Wrote $run/4711.dem: $(stat -c %s 4711.dem) bytes," \
     "$(($(stat -c %s 4711.dem) / 1025)) blocks of 1024 characters and LF."
