#!/usr/bin/env bash
# Makes the bundled SDTS elevation transfer samples/dem-transfer/4711*.DDF:
# 470 rows × 350 columns of 30 m cells in UTM zone 16 (NAD 27), smooth
# hills and valleys, with a few void areas (one along the north edge, one in
# the interior, one in the south-east corner and a void column), laid out as
# transfers since 2001 are.  Uses make_transfer from a native build
# (BUILD=<folder>, default build/native; built when missing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/native}
if [[ ! -x $build/tests/support/make_transfer ]]; then
  build=$root/build/sample
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc)" --target make_transfer >/dev/null
fi
out=$root/samples/dem-transfer
rm -rf "$out" && mkdir -p "$out"
"$build/tests/support/make_transfer" \
  --layout 2001 --rows 470 --cols 350 --cell 30 --grid terrain \
  --origin 512010,4831020 --zone 16 --datum NAS --unit METERS \
  --title "LAKE ARDEN, MI" --daid "7.5-MINUTE DEM 30 M" --date 20010612 \
  --corners 512031.62,4816961.48,512012.90,4830980.27,522468.04,4830998.75,522483.40,4816979.91 \
  --void 1,60,6,140 --void 180,150,215,195 --void 430,300,470,350 --void-column 17 \
  "$out/4711"
ls "$out"
