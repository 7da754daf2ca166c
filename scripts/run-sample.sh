#!/usr/bin/env bash
# Builds torvelin and converts the bundled SDTS elevation transfer
# (samples/dem-transfer/4711*.DDF: 470 × 350 cells of 30 m) into a USGS DEM
# file, showing torvelin's console output.
#
# Installs what is missing with apt-get when run as root; otherwise prints
# the one apt-get line to run and stops.
#
# Environment: BUILD_DIR (default build): the build goes to $BUILD_DIR/sample,
# the DEM file to $BUILD_DIR/sample-run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

packages=(cmake make g++)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == *"install ok installed"* ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  line="apt-get update && apt-get install -y ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Run as root:"
    echo "  $line"
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

build_dir=${BUILD_DIR:-$root/build}
build=$build_dir/sample
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target torvelin >/dev/null

# torvelin writes the DEM and its staging file random.fil where it runs.
run=$build_dir/sample-run
mkdir -p "$run"
cd "$run"
"$build/converter/torvelin" "$root/samples/dem-transfer/4711" 4711 L0
echo
echo "Wrote $run/4711.dem: $(stat -c %s 4711.dem) bytes," \
     "$(($(stat -c %s 4711.dem) / 1026)) blocks of 1024 characters and CR LF."
