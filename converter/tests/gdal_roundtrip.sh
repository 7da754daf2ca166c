#!/usr/bin/env bash
# GDAL as the outside check, for both transfer layouts:
#  1. GDAL's SDTS driver opens the transfer that make_transfer wrote through
#     its CATD module and reads back exactly the grid written, placed where
#     the spatial address says;
#  2. GDAL's USGS DEM driver reads torvelin's DEM back, as torvelin wrote
#     it, with the same elevations (voids as -9999 where a profile holds
#     them, GDAL's nodata where profiles leave them out; with
#     --missing-value -32767 every void is nodata) and the same
#     georeference.
#
#   gdal_roundtrip.sh TORVELIN MAKE_TRANSFER SAMPLE_TRANSFER_DIR WORK_DIR
set -u
torvelin=$1 make_transfer=$2 sample=$(realpath "$3") work=$4
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/harness.sh"

body() { tail -n +7 "$1" | tr -s ' ' | sed 's/^ //; s/ $//'; }
header() { head -n 5 "$1" | tr -s ' '; }

# voids_are_nodata DEM_ASC WANT: every cell that is void in WANT (-9999 or
# below) is the nodata value of DEM_ASC, no -9999 is left, and every other
# cell is equal.
voids_are_nodata() {
  local nodata
  nodata=$(sed -n 6p "$1" | tr -s ' ' | cut -d' ' -f2)
  [[ $nodata == -32767 ]] || fail "nodata value $nodata"
  paste -d'|' <(body "$1") "$2" | awk -F'|' -v nodata="$nodata" '
    { n = split($1, got, " "); m = split($2, want, " ")
      if (n != m || n == 0) { bad++; next }
      for (i = 1; i <= n; i++) {
        if (want[i] <= -9999) { if (got[i] != nodata) bad++ }
        else if (got[i] != want[i] || got[i] == -9999) bad++
      } }
    END { print bad + 0 }'
}

for layout in 1999 2001; do
  case=$layout
  dir=$work/$layout
  rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
  extra=()
  [[ $layout == 1999 ]] && extra=(--scale 0.5,0.5 --datum NAX)
  "$make_transfer" --layout $layout --rows 47 --cols 35 --grid terrain \
    --origin 666030,5040720 --void 5,5,9,12 --void-column 30 --void 47,1,47,35 \
    --set 20,20,-9999 --set 21,21,-32766 --set 1,1,-32767 "${extra[@]}" \
    --dump-grid want.txt T001 || { fail "make_transfer"; continue; }

  # 1. The transfer as GDAL reads it.
  gdal_translate -q -of AAIGrid T001CATD.DDF sdts.asc 2>gdal.err || fail "SDTS driver: $(cat gdal.err)"
  [[ -s gdal.err ]] && fail "SDTS driver: $(cat gdal.err)"
  diff -q <(body sdts.asc) want.txt >/dev/null || fail "SDTS grid differs from the grid written"
  info=$(gdalinfo T001CATD.DDF)
  grep -q 'Origin = (666015.000000000000000,5040735.000000000000000)' <<<"$info" ||
    fail "SDTS origin: $(grep Origin <<<"$info")"
  grep -q 'Pixel Size = (30.000000000000000,-30.000000000000000)' <<<"$info" || fail "SDTS pixel size"

  # 2. torvelin's DEM as GDAL reads it.
  "$torvelin" T001 out L0 >console.txt || fail "torvelin exit code $?"
  gdal_translate -q -of AAIGrid out.dem dem.asc 2>gdal.err || fail "USGSDEM driver: $(cat gdal.err)"
  [[ "$(header dem.asc)" == "$(header sdts.asc)" ]] ||
    fail "DEM georeference differs: $(header dem.asc | tr '\n' ' ') vs $(header sdts.asc | tr '\n' ' ')"
  nodata=$(sed -n 6p dem.asc | tr -s ' ' | cut -d' ' -f2)
  # Every cell equal, except that void codes (-9999 and below) come back as
  # -9999 or as the nodata value.
  mismatches=$(paste -d'|' <(body dem.asc) want.txt | awk -F'|' -v nodata="$nodata" '
    { n = split($1, got, " "); m = split($2, want, " ")
      if (n != m) { bad++; next }
      for (i = 1; i <= n; i++) {
        if (want[i] <= -9999) { if (got[i] != -9999 && got[i] != nodata) bad++ }
        else if (got[i] != want[i]) bad++
      } }
    END { print bad + 0 }')
  [[ $mismatches == 0 ]] || fail "$mismatches DEM cells differ from the grid written"
  grep -q ' -9999' <(body dem.asc) || fail "no interior void came back as -9999"

  "$torvelin" --missing-value -32767 T001 nodata L0 >console.txt || fail "torvelin exit code $?"
  gdal_translate -q -of AAIGrid nodata.dem nodata.asc 2>gdal.err || fail "USGSDEM driver: $(cat gdal.err)"
  mismatches=$(voids_are_nodata nodata.asc want.txt)
  [[ $mismatches == 0 ]] || fail "--missing-value -32767: $mismatches cells are not as written or not nodata"
done

# Cells of 4 bytes, reals (DDSH format BFP32) and integers (BI32):
# torvelin's DEM must hold the transfer's cells within half a unit, clamped
# to 16 bits, voids as -9999 or nodata.  The reals are those that GDAL's
# SDTS driver reads from the transfer; GDAL 3.6 refuses BI32 cells, so the
# integers are those written (and the georeference that of the reals).
for layout in real32 binary32; do
  dir=$work/$layout
  rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
  "$make_transfer" --cells $layout --rows 23 --cols 17 --grid terrain \
    --origin 666030,5040720 --void 3,3,5,6 --set 1,1,12.5 --set 1,2,-12.5 \
    --set 2,1,0.5 --set 2,2,-0.5 --set 2,3,2.5 --set 7,7,1234.49 \
    --set 8,8,-86.51 --set 9,9,40000.7 --set 10,10,-45000 --set 11,11,-9999 \
    --set 12,12,32767.4 --dump-grid want.txt T001 || { fail "make_transfer"; continue; }
  if [[ $layout == real32 ]]; then
    gdal_translate -q -of AAIGrid T001CATD.DDF sdts.asc 2>gdal.err || fail "SDTS driver: $(cat gdal.err)"
    body sdts.asc >want.txt
    header sdts.asc >../real32_header.txt
  fi
  "$torvelin" T001 out L0 >console.txt || fail "torvelin exit code $?"
  gdal_translate -q -of AAIGrid out.dem dem.asc 2>gdal.err || fail "USGSDEM driver: $(cat gdal.err)"
  [[ "$(header dem.asc)" == "$(cat ../real32_header.txt)" ]] || fail "DEM georeference differs"
  nodata=$(sed -n 6p dem.asc | tr -s ' ' | cut -d' ' -f2)
  mismatches=$(paste -d'|' <(body dem.asc) want.txt | awk -F'|' -v nodata="$nodata" '
    { n = split($1, got, " "); m = split($2, want, " ")
      if (n != m || n == 0) { bad++; next }
      for (i = 1; i <= n; i++) {
        w = want[i] + 0
        if (w > 32767) w = 32767
        if (w < -32768) w = -32768
        if (w <= -9999.5) { if (got[i] != -9999 && got[i] != nodata) bad++; continue }
        d = got[i] - w
        if (d > 0.5 || d < -0.5) bad++
      } }
    END { print bad + 0 }')
  [[ $mismatches == 0 ]] || fail "$mismatches DEM cells differ from GDAL's reading of the transfer"
  grep -q ' 1234 ' <(body dem.asc) || fail "1234.49 did not come back as 1234"
done

# The bundled sample, as a new user converts it and hands it on: the DEM as
# written, to a GeoTIFF, cell for cell GDAL's reading of the transfer, with
# every void as nodata; and the bare blocks of --line-ends none read alike.
layout=sample
dir=$work/sample
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
gdal_translate -q -of AAIGrid "$sample/4711CATD.DDF" sdts.asc 2>gdal.err || fail "SDTS driver: $(cat gdal.err)"
body sdts.asc >want.txt
for ends in lf none; do
  "$torvelin" "$sample/4711" 4711 L0 --missing-value -32767 --line-ends $ends >console.txt ||
    fail "torvelin exit code $?"
  gdal_translate -q -of GTiff 4711.dem 4711.tif 2>gdal.err || fail "$ends: to GeoTIFF: $(cat gdal.err)"
  gdal_translate -q -of AAIGrid 4711.tif dem.asc 2>gdal.err || fail "$ends: GeoTIFF: $(cat gdal.err)"
  [[ "$(header dem.asc)" == "$(header sdts.asc)" ]] || fail "$ends: DEM georeference differs"
  mismatches=$(voids_are_nodata dem.asc want.txt)
  [[ $mismatches == 0 ]] || fail "$ends: $mismatches cells differ from GDAL's reading of the transfer"
done

finish
