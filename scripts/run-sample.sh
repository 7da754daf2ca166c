#!/usr/bin/env bash
# The main job on a bundled sample, on a fresh Debian 12 machine: installs
# cmake and g++ when missing (apt-get as root; otherwise prints the one
# apt-get line to run and stops), builds the native configuration, makes the
# sample cell module with the committed generator and prints what the ISO
# 8211 reader delivers for it (ddfdump).
#
# Environment: BUILD_DIR (default build/sample), JOBS (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/sample}
jobs=${JOBS:-$(nproc)}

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

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target ddfdump make_sample_module >/dev/null

module="$build/SAMPLECE01.DDF"
"$build/samples/make_sample_module" "$module"
echo "ddfdump $module"
exec "$build/tools/ddfdump" "$module"
