#!/usr/bin/env bash
# The Windows zip of a mingw-w64 build: unzip -l shows the programs, the
# sample data, README.txt and LICENSE.txt; both texts have CR LF line ends
# throughout, and LICENSE.txt is LICENSE; and
# the zipped torvelin.exe, run under Wine as README.txt says, converts the
# zipped sample to the same DEM bytes as the native torvelin writes with
# CR LF line ends.
#
#   windows_zip.sh BUILD_DIR VERSION WINE_RUN NATIVE_TORVELIN SAMPLE_TRANSFER_DIR LICENSE WORK_DIR
set -u
build=$(realpath "$1") version=$2 wine_run=$3 native=$(realpath "$4")
sample=$(realpath "$5") license=$(realpath "$6") work=$(realpath -m "$7")
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/harness.sh"
rm -rf "$work" && mkdir -p "$work/native" || exit 1

cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
top=torvelin-${version}-win32
zip=$work/packages/$top.zip
[[ -f $zip ]] || { echo "FAIL: no $top.zip"; exit 1; }

listing=$(unzip -Z1 "$zip")
unzip -l "$zip"
for f in torvelin.exe torvelin-dos.exe ddfdump.exe Brenvik.exe README.txt LICENSE.txt logsDB3.dbf \
         dem-transfer/4711CATD.DDF dem-transfer/4711CEL0.DDF dem-transfer/4711IDEN.DDF; do
  grep -qx "$top/$f" <<<"$listing" || fail "the zip lacks $f"
done

unzip -q "$zip" -d "$work" || fail "unzip failed"
for text in README.txt LICENSE.txt; do
  [[ $(grep -c $'\r$' "$work/$top/$text") -eq $(wc -l <"$work/$top/$text") ]] ||
    fail "$text has lines without CR LF"
done
readme=$work/$top/README.txt
grep -q 'logsDB3.dbf' "$readme" || fail "README.txt does not say where Brenvik's table goes"
grep -q -- '--line-ends none' "$readme" || fail "README.txt does not say how QGIS users get a DEM they read"
cmp -s <(tr -d '\r' <"$work/$top/LICENSE.txt") "$license" || fail "LICENSE.txt is not LICENSE"

(cd "$work/native" && "$native" --line-ends crlf "$sample/4711" 4711 L0 >console.txt) ||
  fail "native torvelin failed"
cd "$work/$top" || exit 1
timeout 120 "$wine_run" torvelin.exe 'dem-transfer\4711' 4711 L0 >console.txt
rc=$?
[[ $rc -eq 0 ]] || fail "torvelin.exe exited with $rc"
cmp -s 4711.dem "$work/native/4711.dem" || fail "4711.dem differs from the native torvelin's"
cmp -s <(tr -d '\r' <console.txt) "$work/native/console.txt" || fail "console texts differ"
[[ $(timeout 60 "$wine_run" torvelin.exe --version | tr -d '\r') == "torvelin $version" ]] ||
  fail "torvelin.exe --version"

finish
