#!/usr/bin/env bash
# GDAL as the outside check, for both transfer layouts:
#  1. GDAL's SDTS driver opens the transfer that make_transfer wrote through
#     its CATD module and reads back exactly the grid written, placed where
#     the spatial address says;
#  2. GDAL's USGS DEM driver reads torvelin's DEM back with the same
#     elevations (voids as -9999 where a profile holds them, GDAL's nodata
#     where profiles leave them out) and the same georeference.
# GDAL 3.6 misreads some DEM files whose blocks end in CR LF, so it is given
# a copy with LF line ends.
#
#   gdal_roundtrip.sh TORVELIN MAKE_TRANSFER WORK_DIR
set -u
torvelin=$1 make_transfer=$2 work=$3
failures=0
fail() { echo "FAIL [$layout]: $*"; failures=$((failures + 1)); }

body() { tail -n +7 "$1" | tr -s ' ' | sed 's/^ //; s/ $//'; }
header() { head -n 5 "$1" | tr -s ' '; }

for layout in 1999 2001; do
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
  tr -d '\r' <out.dem >lf.dem
  gdal_translate -q -of AAIGrid lf.dem dem.asc 2>gdal.err || fail "USGSDEM driver: $(cat gdal.err)"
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
done

echo "$failures failed"
((failures == 0))
