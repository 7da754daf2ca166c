#!/usr/bin/env bash
# torvelin.exe under Wine against the native torvelin, on the same
# transfers: the DEM files must be byte-identical (the native one written
# with --line-ends crlf, the Windows build's default), the console texts
# equal apart from line ends, the exit codes the same.  Then what only the
# Windows build answers: /? and an archive.
#
#   wine_compare.sh WINE_RUN TORVELIN_EXE NATIVE_TORVELIN NATIVE_MAKE_TRANSFER WORK_DIR
set -u
wine_run=$1 exe=$2 native=$3 make_transfer=$4 work=$5
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/harness.sh"

# compare NAME STDIN MAKE_TRANSFER_ARGS... -- TORVELIN_ARGS...
compare() {
  case=$1 input=$2; shift 2
  local make=() args=()
  while (($#)) && [[ $1 != -- ]]; do make+=("$1"); shift; done
  shift
  args=("$@")
  local dir
  for side in native windows; do
    dir=$work/$case/$side
    rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
    "$make_transfer" "${make[@]}" T001
    [[ $case == short_cells ]] && truncate -s -3 T001CEL0.DDF
    [[ $case == spdm_read_error ]] && truncate -s -5 T001SPDM.DDF
    # A case may break its transfer further (prepare_NAME).
    if declare -F "prepare_$case" >/dev/null; then "prepare_$case"; fi
    if [[ $side == native ]]; then
      printf '%s' "$input" | "$native" --line-ends crlf "${args[@]}" >console.txt
    else
      printf '%s' "$input" | timeout 120 "$wine_run" "$exe" "${args[@]}" >console.txt
    fi
    echo $? >rc.txt
  done
  local n=$work/$case/native w=$work/$case/windows
  cmp -s "$n/rc.txt" "$w/rc.txt" || fail "exit codes $(cat "$n/rc.txt") and $(cat "$w/rc.txt")"
  cmp -s <(cat "$n/console.txt") <(tr -d '\r' <"$w/console.txt") ||
    { fail "console texts differ"; diff <(cat "$n/console.txt") <(tr -d '\r' <"$w/console.txt") | head; }
  for f in out.dem random.fil; do
    if [[ -f $n/$f || -f $w/$f ]]; then
      cmp -s "$n/$f" "$w/$f" || fail "$f differs"
    fi
  done
  # The same files left, and no temporary DEM.
  cmp -s <(cd "$n" && ls -A) <(cd "$w" && ls -A) ||
    fail "other files: $(cd "$n" && ls -A | tr '\n' ' ') and $(cd "$w" && ls -A | tr '\n' ' ')"
}

compare basic '' --rows 3 --cols 2 --origin 500005,4000015 -- T001 out L0
compare prompts $'T001\nout\nL0\n' --rows 3 --cols 2 --origin 500005,4000015 --
compare layout_1999 '' --layout 1999 --rows 1201 --cols 40 --grid terrain \
  --origin 666030,5040720 --void 1,1,30,5 --void 600,10,700,20 --void-column 33 \
  --set 50,7,-9999 --unit FEET --datum WGE --scale 0.5,0.5 -- T001 out L0
compare layout_2001 '' --rows 472 --cols 35 --grid terrain --origin 666030,5040720 \
  --cell 30.5,29.25 --datum WGC --zone 40000 -- T001 out L0
compare missing_module '' --omit SPDM -- T001 out L0
compare spdm_read_error '' --rows 3 --cols 2 -- T001 out L0
compare short_cells '' --rows 3 --cols 2 -- T001 out L0
compare end_of_input '' --rows 3 --cols 2 -- T001 out

prepare_lower_case() { for f in T001*.DDF; do mv "$f" "$(tr 'A-Z' 'a-z' <<<"$f")"; done; }
small=(--rows 3 --cols 2 --origin 500005,4000015)
compare real_cells '' "${small[@]}" --cells real32 --set 1,1,12.5 --set 1,2,-12.5 \
  --set 2,1,40000.25 --set 2,2,-0.5 --set 3,1,-32767 --set 3,2,99.49 -- T001 out L0
compare integer_cells '' "${small[@]}" --cells binary32 --set 2,2,-70000 -- T001 out L0
compare missing_xref '' "${small[@]}" --omit XREF -- T001 out L0
compare huge_counts '' "${small[@]}" --ldef 1700,2147483647 -- T001 out L0
compare lying_columns '' --rows 300 --cols 300 --grid terrain --ldef 1,90000 -- T001 out L0
compare reversed_rows '' "${small[@]}" --row-order 3,2,1 -- T001 out L0
compare infinite_cells '' "${small[@]}" --cells real32 --set 1,1,inf --set 2,2,-inf -- T001 out L0

# Runs whose DEM cannot hold the transfer (failure_cases.sh, the table the
# native runs read): the same exit code, texts and files in all builds,
# and the Windows build's as the table says.
source "$(dirname "${BASH_SOURCE[0]}")/failure_cases.sh"
for row in "${failure_cases[@]}"; do
  IFS='^' read -r name options setup rc text kept absent dem args where <<<"$row"
  [[ $where == native ]] && continue
  eval "prepare_$name() { put_old_dem; ${setup:-:}; }"
  # shellcheck disable=SC2086
  compare "$name" '' "${failure_transfer[@]}" $options -- ${args:-T001 out L0}
  w=$work/$name/windows
  [[ $(cat "$w/rc.txt") == "$rc" ]] || fail "exit code $(cat "$w/rc.txt"), expected $rc"
  tr -d '\r' <"$w/console.txt" >"$w/console.lf"
  contains_escaped "$w/console.lf" "$text"
  case $dem in
    kept) cmp -s "$w/out.dem" "$w/old.dem" || fail "the old out.dem was changed" ;;
    written) cmp -s "$w/out.dem" "$w/old.dem" && fail "no DEM was written" ;;
  esac
  if [[ -n $absent && -e $w/$absent ]]; then fail "$absent exists"; fi
done
case=output_links_module
cmp -s "$work/$case/windows/T001CEL0.DDF" "$work/$case/native/T001CEL0.DDF" ||
  fail "the cell module was changed"
# The options choose alike on both builds; the last one given counts.
compare line_ends_lf '' "${small[@]}" -- --line-ends lf T001 out L0
compare line_ends_none '' "${small[@]}" -- T001 out L0 --line-ends=none
compare missing_value '' "${small[@]}" --void 2,1,2,1 -- T001 out L0 --missing-value -32767
compare lower_case '' "${small[@]}" -- t001 out L0
compare mistakes '' "${small[@]}" -- T002 out L0

# Only the Windows build: /? is help, and an archive is refused with what
# to do instead, before the banner and without a prompt.
case=windows_only
dir=$work/$case
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
timeout 120 "$wine_run" "$exe" '/?' </dev/null >help.txt
rc=$?
[[ $rc == 0 ]] || fail "/? exited with $rc"
grep -q 'Usage: torvelin \[OPTION\]\.\.\. \[BASE \[OUTPUT \[CELL_ID\]\]\]' help.txt || fail "/? printed no usage"
grep -q 'ARCHIVE' help.txt && fail "the help offers archives"
grep -q 'GDAL-based tools from before August 2026' help.txt || fail "the help says nothing of older GDAL"
# Quiet, and an output name ending in .dem, as natively.
"$make_transfer" --rows 3 --cols 2 --origin 500005,4000015 T001 >/dev/null
timeout 120 "$wine_run" "$exe" -q T001 lake.dem L0 </dev/null >quiet.txt 2>quiet.err
rc=$?
[[ $rc == 0 ]] || fail "a quiet run exited with $rc"
[[ -s quiet.txt ]] && fail "a quiet run printed: $(head -c 200 quiet.txt)"
cmp -s lake.dem "$work/basic/windows/out.dem" || fail "lake.dem is not the basic DEM"
[[ -e lake.dem.dem ]] && fail "lake.dem.dem was written"
timeout 120 "$wine_run" "$exe" -q T001 no\\such\\out L0 </dev/null >quiet.txt 2>quiet.err
rc=$?
[[ $rc == 1 ]] || fail "a failing quiet run exited with $rc"
[[ -s quiet.txt ]] && fail "a failing quiet run printed on standard output"
grep -q 'ERROR OPENING .DEM FILE' quiet.err || fail "standard error: $(cat quiet.err)"
printf 'not really\n' >1234567.DEM.SDTS.TAR.GZ
timeout 120 "$wine_run" "$exe" 1234567.DEM.SDTS.TAR.GZ </dev/null >archive.txt
rc=$?
[[ $rc == 1 ]] || fail "an archive exited with $rc"
grep -qF 'this build reads no archives: unpack it first (tar -xzf 1234567.DEM.SDTS.TAR.GZ' archive.txt ||
  fail "no word on unpacking: $(cat archive.txt)"
grep -q -e 'Enter' -e 'Spatial Data' archive.txt && fail "an archive led to the banner or a prompt"
timeout 120 "$wine_run" "$exe" --halp </dev/null >unknown.txt
rc=$?
[[ $rc == 1 ]] || fail "an unknown option exited with $rc"
grep -qF "torvelin: unknown option '--halp'" unknown.txt || fail "unknown option: $(cat unknown.txt)"

finish
