#!/usr/bin/env bash
# torvelin.exe under Wine against the native torvelin, on the same
# transfers: the DEM files must be byte-identical, the console texts equal
# apart from line ends, the exit codes the same.
#
#   wine_compare.sh WINE_RUN TORVELIN_EXE NATIVE_TORVELIN NATIVE_MAKE_TRANSFER WORK_DIR
set -u
wine_run=$1 exe=$2 native=$3 make_transfer=$4 work=$5
failures=0
fail() { echo "FAIL [$case]: $*"; failures=$((failures + 1)); }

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
    if [[ $side == native ]]; then
      printf '%s' "$input" | "$native" "${args[@]}" >console.txt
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
    if [[ -e $n/$f || -e $w/$f ]]; then
      cmp -s "$n/$f" "$w/$f" || fail "$f differs"
    fi
  done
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

echo "$failures failed"
((failures == 0))
