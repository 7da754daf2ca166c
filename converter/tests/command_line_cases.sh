#!/usr/bin/env bash
# torvelin's command line: the options, the line ends they choose, and one
# table of the common mistakes with the exit code, whether a prompt or the
# banner may appear, and the line that must be there.
#
#   command_line_cases.sh TORVELIN MAKE_TRANSFER WORK_DIR
set -u
torvelin=$(realpath "$1") make_transfer=$(realpath "$2") work=$(realpath -m "$3")
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/harness.sh"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

"$make_transfer" --rows 200 --cols 3 --grid terrain --void 1,1,5,2 --void 100,2,100,2 T001 >/dev/null ||
  exit 1

# The three line ends: the same characters in blocks of 1026, 1025 and 1024
# bytes, the same console text; the default is LF.
case=line_ends
for ends in crlf lf none; do
  mkdir -p "$ends" && (cd "$ends" && "$torvelin" ../T001 out L0 --line-ends=$ends >console.txt) ||
    fail "--line-ends=$ends exited with $?"
done
(mkdir -p default && cd default && "$torvelin" --line-ends lf ../T001 out L0 >/dev/null &&
  "$torvelin" ../T001 plain L0 >console.txt) || fail "the default run failed"
cmp -s default/plain.dem lf/out.dem || fail "the default line ends are not LF"
blocks=$(($(stat -c %s none/out.dem) / 1024))
((blocks == 2 + 3 * 2 && $(stat -c %s none/out.dem) % 1024 == 0)) || fail "none: $(stat -c %s none/out.dem) bytes"
[[ $(stat -c %s lf/out.dem) == $((blocks * 1025)) ]] || fail "lf: $(stat -c %s lf/out.dem) bytes"
[[ $(stat -c %s crlf/out.dem) == $((blocks * 1026)) ]] || fail "crlf: $(stat -c %s crlf/out.dem) bytes"
[[ $(grep -c $'\r$' crlf/out.dem) == "$blocks" ]] || fail "crlf: not every block ends in CR LF"
for ends in crlf lf; do
  cmp -s <(tr -d '\r\n' <$ends/out.dem) none/out.dem || fail "$ends: other characters than none"
  cmp -s $ends/console.txt none/console.txt || fail "$ends: other console text"
done

# The missing value: interior voids written as it, the report says it.
case=missing_value
mkdir -p $case && (cd $case && "$torvelin" --missing-value -32767 ../T001 out L0 >console.txt) ||
  fail "exit code $?"
grep -q ' missing value:     -32767' $case/console.txt || fail "the report does not say -32767"
grep -q -- '-32767' $case/out.dem || fail "no -32767 in the DEM"
grep -q -- ' -9999' $case/out.dem && fail "-9999 is written"
# Leading and trailing voids are left out whatever the value: the same
# block count.
[[ $(stat -c %s $case/out.dem) == $(stat -c %s lf/out.dem) ]] || fail "other profile lengths"
# A row that no cell record gives: written as the missing value, and the
# console says which value.
case=missing_row
mkdir -p $case && (cd $case && "$make_transfer" --rows 3 --cols 2 --row-order 1,1,3 T009 >/dev/null &&
  "$torvelin" --missing-value -32767 T009 out L0 >console.txt)
(($? == 1)) || fail "exit code is not 1"
grep -q 'ROWS ARE IN NO CELL RECORD: THEY ARE WRITTEN AS -32767' $case/console.txt ||
  fail "the console does not name the missing value"
grep -q -- ' -9999' $case/out.dem && fail "-9999 is written"

# The mistakes.  Each row: name ^ setup ^ arguments ^ exit code ^ banner
# (yes/no) ^ the line that must be there.  Standard input is empty, so a
# prompt that does not belong shows as "END OF INPUT".
mkdir -p lower dem-transfer two ro
for f in T001*.DDF; do
  cp "$f" "lower/$(tr 'A-Z' 'a-z' <<<"$f")"
  cp "$f" dem-transfer/ && cp "$f" two/ && cp "$f" "two/T002${f#T001}"
done
cp T001CEL0.DDF lower/t001CEL0.DDF && rm lower/t001cel0.ddf  # mixed case, module by module
chmod 555 ro
echo 'PK' >x.zip
as_user=()
if (($(id -u) == 0)); then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
mistakes=(
  "folder^^dem-transfer out L0^1^yes^dem-transfer is a folder holding one transfer: give dem-transfer/T001"
  "folder_of_two^^two out L0^1^yes^two is a folder holding 2 transfers: give one of two/T001, two/T002"
  "module_file^^T001CATD.DDF out L0^0^yes^T001CATD.DDF is a module file: taking T001 as the base name"
  "lower_case^^lower/t001 out L0^0^yes^End of Program"
  "typo^^T002 out L0^1^yes^the transfers in that folder: T001"
  "zip^^x.zip^1^no^x.zip is a .zip archive, which torvelin does not read: it reads .tar, .tar.gz and .tgz archives"
  "missing_archive^^y.tar.bz2 out L0^1^yes^y.tar.bz2 is a .tar.bz2 archive, which torvelin does not read"
  "run_together^^T002 out L0^1^yes^CAN'T OPEN 'DEM' CELL FILE T002CEL0.DDF\nare you sure this is a SDTS/DEM directory?\n"
  "unknown_option^^--halp^1^no^torvelin: unknown option '--halp'\nUsage: torvelin [OPTION]... [BASE [OUTPUT [CELL_ID]]]"
  "short_option^^-v T001 out L0^1^no^torvelin: unknown option '-v'"
  "bad_line_ends^^--line-ends=cr T001 out L0^1^no^torvelin: --line-ends takes crlf, lf or none, not 'cr'"
  "bad_missing_value^^T001 out L0 --missing-value -5^1^no^torvelin: --missing-value takes an integer from -32767 to -9999, not '-5'"
  "no_value^^T001 out L0 --missing-value^1^no^torvelin: option '--missing-value' needs a value"
  "options_end^^-- T001 -odd L0^0^yes^End of Program"
  "options_end_alone^^--^1^yes^END OF INPUT: NO BASE NAME GIVEN"
  "missing_folder^^T001 no/such/out L0^1^yes^ERROR OPENING .DEM FILE no/such/out.dem\nreason: No such file or directory\n"
  "no_permission^as_user^T001 ro/out L0^1^yes^ERROR OPENING .DEM FILE ro/out.dem\nreason: Permission denied\n"
  "help^^T001 --help^0^no^  --missing-value N"
  "help_quiet^^--help^0^no^  -q, --quiet        no banner, summary, stars or report"
  "help_output^^--help^0^no^  OUTPUT    the DEM file's name: used as given when it ends in .dem"
  "staging_fifo^rm -f random.fil; mkfifo random.fil^T001 fifo_out L0^1^yes^ERROR OPENING Random access FILE 'random.fil'\nreason: not a regular file\n"
)
for row in "${mistakes[@]}"; do
  IFS='^' read -r case setup args rc banner line <<<"$row"
  runner=()
  # The other user may write random.fil here, but not into ro.
  [[ $setup == as_user ]] && runner=("${as_user[@]}") && chmod 777 . && rm -f random.fil
  [[ -n $setup && $setup != as_user ]] && eval "$setup"
  # shellcheck disable=SC2086
  timeout 60 "${runner[@]}" "$torvelin" $args </dev/null >$case.txt 2>$case.err
  got=$?
  chmod 755 .
  [[ $got == "$rc" ]] || fail "exit code $got, expected $rc"
  [[ -s $case.err ]] && fail "standard error: $(cat $case.err)"
  contains_escaped $case.txt "$line"
  if [[ $banner == no ]]; then
    grep -q 'Spatial Data Transfer' $case.txt && fail "the banner was printed"
  fi
  [[ $case != options_end_alone ]] && grep -q 'END OF INPUT' $case.txt && fail "a prompt was printed"
done
rm -f random.fil

# Blanks in an option's value are refused wherever they stand.
case=blank_values
for value in ' -10000' '-10000 ' ' lf'; do
  option=--missing-value
  [[ $value == ' lf' ]] && option=--line-ends
  "$torvelin" T001 blank L0 "$option=$value" </dev/null >$case.txt 2>&1
  (($? == 1)) || fail "'$value' was taken"
  grep -qF -- "not '$value'" $case.txt || fail "'$value': $(head -1 $case.txt)"
done
[[ -e blank.dem ]] && fail "blank.dem was written"

# Quiet: a good run prints nothing and writes the same DEM; a failure gives
# its message and reason on standard error only; missing names are not
# asked for.
case=quiet
mkdir -p $case && (cd $case && "$torvelin" -q ../T001 out L0 >out.txt 2>err.txt) || fail "exit code $?"
[[ -s $case/out.txt || -s $case/err.txt ]] && fail "a quiet run printed"
cmp -s $case/out.dem lf/out.dem || fail "the quiet run's DEM differs"
(cd $case && "$torvelin" -q ../T001 no/such/out L0 >out.txt 2>err.txt)
(($? == 1)) || fail "a failing quiet run's exit code is not 1"
[[ -s $case/out.txt ]] && fail "a failing quiet run printed on standard output"
[[ $(cat $case/err.txt) == $'\nERROR OPENING .DEM FILE no/such/out.dem\nreason: No such file or directory' ]] ||
  fail "standard error: $(cat -A $case/err.txt)"
(cd $case && "$torvelin" -q ../T001 out </dev/null >out.txt 2>err.txt)
(($? == 1)) || fail "missing names: exit code not 1"
[[ -s $case/out.txt ]] && fail "missing names: standard output: $(cat $case/out.txt)"
grep -q 'Usage: torvelin (base_input_name)' $case/err.txt || fail "missing names: no usage on standard error"
grep -q Enter $case/err.txt && fail "missing names: a prompt"

# The console text cannot be written: exit code 1 once the DEM is whole.
case=full_console
mkdir -p $case && (cd $case && "$torvelin" ../T001 out L0 >/dev/full 2>err.txt)
(($? == 1)) || fail "exit code is not 1"
cmp -s $case/out.dem lf/out.dem || fail "the DEM is not whole"
grep -q 'the console text could not be written' $case/err.txt || fail "standard error: $(cat $case/err.txt)"

# Names from a folder listing are printed with their control characters
# escaped: no escape sequence or line feed of a file's name reaches the
# terminal raw.
case=listed_names
mkdir -p $case/odd && cp T001CATD.DDF "$case/odd/"$'X\e]0;owned\aCATD.DDF' &&
  cp T001CATD.DDF "$case/odd/"$'Y\ngive me\xc2\x9bCATD.DDF'
(cd $case && "$torvelin" odd out L0 </dev/null >out.txt 2>&1)
grep -q $'\e' $case/out.txt && fail "a raw escape character was printed"
grep -q '^give me' $case/out.txt && fail "a name's line feed started a line"
grep -q $'\xc2\x9b' $case/out.txt && fail "a raw C1 character was printed"
grep -qF 'odd is a folder holding 2 transfers: give one of odd/X\x1B]0;owned\x07, odd/Y\x0Agive me\xC2\x9B' $case/out.txt ||
  fail "the hint: $(cat -A $case/out.txt | tail -3)"

case=lower_case
(cd lower && "$torvelin" t001 low L0 >/dev/null) || fail "lower case run failed"
cmp -s lower/low.dem lf/out.dem || fail "the lower-case transfer gives another DEM"
[[ -e -odd.dem ]] || { case=options_end; fail "-odd.dem was not written"; }

finish
