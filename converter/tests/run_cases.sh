#!/usr/bin/env bash
# Whole runs of torvelin (or torvelin-dos) on transfers made by make_transfer:
# console texts, exit codes and DEM files.
#
#   run_cases.sh TORVELIN MAKE_TRANSFER win32|dos EXPECTED_DIR WORK_DIR
#
# Console texts and DEM files of a few cases are compared with the files in
# EXPECTED_DIR (name.txt, or name.<behaviour>.txt / .dem where the two
# behaviours differ).  UPDATE=1 writes those files instead.
set -u
torvelin=$1 make_transfer=$2 behaviour=$3 expected=$4 work=$5
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/harness.sh"
program=$torvelin

# Compares FILE with the expected file NAME (behaviour-specific first).
golden() {
  local file=$1 name=$2 want
  want=$expected/$name
  [[ -f $expected/${name%.*}.$behaviour.${name##*.} ]] && want=$expected/${name%.*}.$behaviour.${name##*.}
  if [[ ${UPDATE:-} == 1 ]]; then cp "$file" "$want"; return; fi
  cmp -s "$file" "$want" || { fail "$file differs from $(basename "$want")"; diff <(cat -A "$want") <(cat -A "$file") | head -20; }
}

# The native builds end each 1024-character block with LF alone.
B=1025

blocks() {  # the number of blocks for a profile of M elevations
  local m=$1
  if ((m <= 146)); then echo 1; else echo $((1 + (m - 146 + 169) / 170)); fi
}

# A converted grid of 3 × 2 whose raster origin is off the cell grid: the
# two behaviours snap it differently.
begin basic
"$make_transfer" --rows 3 --cols 2 --origin 500005,4000015 T001
run 0 T001 out L0
golden console.txt basic.txt
golden out.dem basic.dem
size_is random.fil 12

# Cell records in reverse order, each with its row number: each fills its
# own row, and the DEM is the ordered transfer's.
begin reversed_rows
"$make_transfer" --rows 3 --cols 2 --origin 500005,4000015 --row-order 3,2,1 T001
run 0 T001 out L0
golden out.dem basic.dem

# No arguments: usage lines and three prompts answered on standard input.
begin prompts
"$make_transfer" --rows 3 --cols 2 --origin 500005,4000015 T001
input=$'T001\nout\n  L0\n'
run 0
golden console.txt prompts.txt
golden out.dem basic.dem

# Two arguments: usage lines, then only the cell identifier is asked for.
begin two_arguments
"$make_transfer" --rows 3 --cols 2 T001
input='L0'
run 0 T001 out
contains_escaped console.txt '\nUsage: torvelin (base_input_name) (base_output_file) (cell id)\n '
[[ $(grep -c 'Enter' console.txt) == 1 ]] || fail "more than one prompt"
contains_escaped console.txt '\nEnter the 2 character in position 7 and 8 of the CELL file name, usually L0 :\n '

# End of input at a prompt stops the run.
begin end_of_input
"$make_transfer" T001
run 1 T001
ends_with console.txt '\nEnter base output file name (exclude any extension):\n \nEND OF INPUT: NO OUTPUT FILE NAME GIVEN\n'
[[ -e out.dem || -e random.fil ]] && fail "files were created"

# A base name that names no transfer.
begin no_transfer
run 1 NONE out L0
contains_escaped console.txt "\nCAN'T OPEN 'DEM' CELL FILE NONECEL0.DDF\nare you sure this is a SDTS/DEM directory?\nlooked for NONECEL0.DDF and nonecel0.ddf: neither exists\n"
[[ -e out.dem ]] && fail "out.dem was created"

# A module missing after the cell module: refused before the DEM file is
# created.
begin missing_xref
"$make_transfer" --omit XREF T001
run 1 T001 out L0
ends_with console.txt '\nERROR OPENING FILE T001XREF.DDF\nreason: No such file or directory\n'
[[ -e out.dem ]] && fail "out.dem was created"

begin missing_ldef
"$make_transfer" --omit LDEF T001
run 1 T001 out L0
contains_escaped console.txt "\nCAN'T OPEN 'dem' LDEF FILE T001LDEF.DDF\nreason: "

# Files that cannot be created.
begin unwritable
"$make_transfer" --rows 3 --cols 2 T001
run 1 T001 no/such/folder/out L0
ends_with console.txt '\nERROR OPENING .DEM FILE no/such/folder/out.dem\nreason: No such file or directory\n'
rm -f random.fil && mkdir random.fil
run 1 T001 out L0
ends_with console.txt "\nERROR OPENING Random access FILE 'random.fil'\nreason: Is a directory\n"
[[ -e out.dem ]] && fail "out.dem was created"

# The row limit: 1700 rows are converted, 1701 refused after the summary.
begin rows_1700
"$make_transfer" --rows 1700 --cols 2 --grid terrain T001
run 0 T001 out L0
size_is out.dem $(( (2 + 2 * $(blocks 1700)) * B ))

begin rows_1701
"$make_transfer" --rows 1701 --cols 2 T001
echo "an old run's cells" >random.fil && cp random.fil old.fil
run 1 T001 out L0
contains_escaped console.txt 'Total rows = 1701, total columns= 2 \n'
ends_with console.txt "1701 rows execeed the 1700 limit of the program\nnotify me and i'll try to increase the limits.\n"
[[ -e out.dem ]] && fail "out.dem was created"
cmp -s random.fil old.fil || fail "random.fil was changed"

# 1201 rows: profiles of 8 blocks (146, 6 × 170, 35).
begin rows_1201
"$make_transfer" --rows 1201 --cols 3 --grid terrain T001
run 0 T001 out L0
size_is out.dem $(( (2 + 3 * 8) * B ))

# The blocks asked for ahead of the writes (for the DEM, the most its
# profiles can take) go again where the writes did not fill them: voids cut
# 100 of 150 profiles to 2 blocks of 8 here.  Checked where the file system
# reserves blocks (ext2, ext3, ext4, tmpfs, xfs).
begin reserved_blocks
"$make_transfer" --rows 1201 --cols 150 --grid const:77 --void 1,1,1000,100 T001
run 0 T001 out L0
case $(stat -f -c %T .) in
  ext2/ext3 | tmpfs | xfs)
    for f in out.dem random.fil; do
      (($(stat -c %b "$f") * 512 < $(stat -c %s "$f") + 65536)) ||
        fail "$f holds $(stat -c %b "$f") blocks of 512 bytes for $(stat -c %s "$f") bytes"
    done ;;
  *) skip "$work is on $(stat -f -c %T .), not on a file system whose reserved blocks are checked (ext2, ext3, ext4, tmpfs, xfs)" ;;
esac

# ".dem" is appended to an output name unless it ends in .dem (any case);
# an old DEM and an old random.fil, longer than the new ones, are replaced
# by exactly what a fresh run writes.
begin names
"$make_transfer" --rows 3 --cols 2 T001
run 0 T001 x.dem L0
[[ -f x.dem && ! -e x.dem.dem ]] || fail "x.dem was not written as given"
run 0 T001 Lake.DEM L0
[[ -f Lake.DEM ]] || fail "Lake.DEM was not written as given"
run 0 T001 x.dem.txt L0
[[ -f x.dem.txt.dem ]] || fail "x.dem.txt.dem missing"
mv random.fil fresh.fil && mv x.dem fresh.dem
head -c 100 /dev/zero | tr '\0' x >random.fil
head -c 50000 /dev/zero | tr '\0' x >x.dem
run 0 T001 x.dem L0
cmp -s random.fil fresh.fil || fail "random.fil is not what a fresh run stages"
cmp -s x.dem fresh.dem || fail "the DEM is not what a fresh run writes"

# A read error inside SPDM: its message opens the DEM file too, and the
# DEM is written as far as it goes.
begin spdm_read_error
"$make_transfer" --rows 3 --cols 2 T001
truncate -s -5 T001SPDM.DDF
run 1 T001 out L0
contains_escaped console.txt '\nERROR READING DATA RECORD SUBFIELD\nSummary of SDTS/DEM Data Files\n'
[[ "$(head -c 35 out.dem)" == $'\nERROR READING DATA RECORD SUBFIELD' ]] || fail "DEM does not open with the message"
size_is out.dem $(( 35 + 4 * B ))

# A cell module cut short: the missing cells become -9999.
begin short_cells
"$make_transfer" --rows 3 --cols 2 T001
truncate -s -3 T001CEL0.DDF
run 1 T001 out L0
contains_escaped console.txt '\nERROR READING DATA RECORD SUBFIELD'
contains_escaped console.txt '\n1 ROWS ARE IN NO CELL RECORD: THEY ARE WRITTEN AS -9999\n'
size_is out.dem $(( 4 * B ))

# Cells written as text stage nothing: no profile can be written.
begin character_cells
"$make_transfer" --rows 3 --cols 2 --cells character T001
run 1 T001 out L0
contains_escaped console.txt '\nTHE CELL MODULE GAVE 0 OF 6 CELLS'
contains_escaped console.txt '\nCOLUMNS 1 TO 2 HOLD NO CELL AND ARE NOT WRITTEN\n'
contains_escaped console.txt ' cols:                   0\n'
size_is out.dem $(( 2 * B ))
size_is random.fil 0

# Counts whose product overflows 32 bits: more cells than the module can
# hold, refused before any profile.
begin huge_counts
"$make_transfer" --rows 3 --cols 2 --ldef 1700,2147483647 T001
run 1 T001 out L0
contains_escaped console.txt "\nTHE GRID OF 1700 ROWS AND 2147483647 COLUMNS CLAIMS 3650722199900 CELLS, MORE THAN THE $(stat -c %s T001CEL0.DDF) BYTES OF T001CEL0.DDF CAN HOLD: NOTHING CONVERTED\n"
[[ -e out.dem || -e random.fil ]] && fail "files were left"

# A column count that the module's size allows but its records do not
# bear out: the DEM is no larger than the honest one.
begin lying_columns
"$make_transfer" --rows 300 --cols 300 --grid terrain T001
"$torvelin" T001 honest L0 >/dev/null || fail "honest run"
"$make_transfer" --rows 300 --cols 300 --grid terrain --ldef 1,90000 T001
run 1 T001 out L0
contains_escaped console.txt '\nCOLUMNS 301 TO 90000 HOLD NO CELL AND ARE NOT WRITTEN\n'
(( $(stat -c %s out.dem) <= $(stat -c %s honest.dem) )) ||
  fail "out.dem has $(stat -c %s out.dem) bytes, the honest DEM $(stat -c %s honest.dem)"

begin negative_counts
"$make_transfer" --rows 3 --cols 2 --ldef -3,99999999999 T001
run 1 T001 out L0
contains_escaped console.txt 'Total rows = -3, total columns= 2147483647 \n'
contains_escaped console.txt 'NO PROFILES WRITTEN'
size_is out.dem $(( 2 * B ))

# Runs that cannot give a DEM holding the transfer (failure_cases.sh): the
# exit code and message, the files kept and absent, what became of the old
# DEM.  No run leaves a temporary DEM.
source "$(dirname "${BASH_SOURCE[0]}")/failure_cases.sh"
for row in "${failure_cases[@]}"; do
  IFS='^' read -r name options setup rc text kept absent dem args _ <<<"$row"
  begin "$name"
  # shellcheck disable=SC2086
  "$make_transfer" "${failure_transfer[@]}" $options T001
  put_old_dem
  eval "$setup"
  [[ -n $kept ]] && cp "$kept" kept.copy
  # shellcheck disable=SC2086
  run "$rc" ${args:-T001 out L0}
  exec 9>&-
  contains_escaped console.txt "$text"
  if [[ -n $kept ]]; then cmp -s "$kept" kept.copy || fail "$kept was changed"; fi
  if [[ -n $absent && -e $absent ]]; then fail "$absent exists"; fi
  case $dem in
    kept) cmp -s out.dem old.dem || fail "the old out.dem was changed" ;;
    written) cmp -s out.dem old.dem && fail "no DEM was written" ;;
  esac
  has_temporary_dem '*' && fail "a temporary DEM is left: $(echo .*.torvelin-*)"
  # One bad record does not shift the rows after it.
  [[ $name == long_row ]] && golden out.dem basic.dem
done

# Two runs in one folder at once: each DEM equals that run's solo DEM, or
# the run was refused.
begin concurrent
"$make_transfer" --rows 1201 --cols 150 --grid terrain T001
"$make_transfer" --rows 1201 --cols 150 --grid const:77 --void 1,1,600,20 T002
for base in T001 T002; do
  mkdir solo_$base && (cd solo_$base && "$torvelin" ../$base out L0 >/dev/null) ||
    fail "solo run of $base"
done
for round in 1 2 3; do
  "$torvelin" T001 a L0 >a.txt & first=$!
  "$torvelin" T002 b L0 >b.txt & second=$!
  wait $first; rc_a=$?
  wait $second; rc_b=$?
  for side in a:T001:$rc_a b:T002:$rc_b; do
    IFS=: read -r out base rc <<<"$side"
    if [[ $rc == 0 ]]; then
      cmp -s $out.dem solo_$base/out.dem || fail "round $round: $out.dem differs from its solo run"
    else
      grep -q 'random.fil is in use by another run' $out.txt || fail "round $round: $out exit code $rc"
    fi
  done
done

# A run refused because random.fil is held must not touch the DEM of the
# run that holds it, even under the same output name.  The first run's
# writes are slowed down, and the second starts once the first has written
# into its DEM.
begin race
if command -v strace >/dev/null; then
  "$make_transfer" --rows 1201 --cols 150 --grid terrain T001
  mkdir solo && (cd solo && "$torvelin" ../T001 out L0 >/dev/null) || fail "solo run"
  # The leak checker of a sanitizer build cannot work under a tracer.
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -o /dev/null -e trace=write -e inject=write:delay_enter=200000 \
    "$torvelin" T001 out L0 >first.txt 2>strace.txt & first=$!
  # The first run writes its DEM under a temporary name until it is whole.
  wait_for_temporary_dem out.dem || fail "the first run wrote nothing"
  "$torvelin" T001 out L0 >second.txt; rc=$?
  ((rc == 1)) || fail "the second run exited with $rc"
  contains_escaped second.txt '\nrandom.fil is in use by another run\n'
  wait $first || fail "the first run exited with $?"
  cmp -s out.dem solo/out.dem || fail "out.dem differs from the solo run's"
else
  skip "$strace_missing"
fi

# Modules named in any mix of cases (upper-case base, lower-case ending)
# are found like the upper- and lower-case ones.
begin mixed_case_names
"$make_transfer" --rows 3 --cols 2 --origin 500005,4000015 T001
for f in T001*.DDF; do mv "$f" "${f%.DDF}.ddf"; done
run 0 T001 out L0
golden out.dem basic.dem

# Standard output closed: the console text cannot end up in random.fil or
# the DEM, which are those of a run with it open.
begin closed_output
"$make_transfer" --rows 300 --cols 40 --grid terrain T001
mkdir open && (cd open && "$torvelin" ../T001 out L0 >/dev/null) || fail "the run with standard output open"
"$torvelin" T001 out L0 >&-
rc=$?
((rc == 0)) || fail "exit code $rc with standard output closed"
cmp -s out.dem open/out.dem || fail "out.dem differs from the run with standard output open"
cmp -s random.fil open/random.fil || fail "random.fil differs from the run with standard output open"

# A run killed while it writes leaves the old DEM whole under the output
# name; one that is terminated also removes its temporary DEM.
begin killed
if command -v strace >/dev/null; then
  "$make_transfer" --rows 1201 --cols 150 --grid terrain T001
  head -c 5000 /dev/zero | tr '\0' x >out.dem && cp out.dem old.dem
  for signal in KILL TERM; do
    rm -f .out.dem.torvelin-*
    # The run is traced, so its signal is sent to it rather than the tracer.
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -o /dev/null -e trace=write -e inject=write:delay_enter=100000 \
      "$torvelin" T001 out L0 >/dev/null 2>strace.txt & tracer=$!
    wait_for_temporary_dem out.dem
    pid=$(pgrep -P $tracer -f "$torvelin" || pgrep -n -f "$torvelin T001 out L0")
    [[ -n $pid ]] || fail "$signal: the run was not found"
    kill -$signal $pid
    wait $tracer
    cmp -s out.dem old.dem || fail "$signal: out.dem is not the old DEM"
    if [[ $signal == TERM ]] && has_temporary_dem out.dem; then
      fail "TERM: the temporary DEM is left"
    fi
  done
  rm -f .out.dem.torvelin-*
else
  skip "$strace_missing"
fi

# Cells of 4 bytes: reals rounded to whole units, integers as they are,
# both clamped to 16 bits.
begin real_cells
"$make_transfer" --rows 3 --cols 2 --cells real32 --set 1,1,12.5 --set 1,2,-12.5 \
  --set 2,1,40000.25 --set 2,2,-0.5 --set 3,1,-32767 --set 3,2,99.49 T001
run 0 T001 out L0
contains_escaped console.txt 'Total rows = 3, total columns= 2 \ncell values:             32-bit reals, rounded to whole meters\n'
contains_escaped console.txt '\n1 CELLS LIE BEYOND THE 16-BIT RANGE AND ARE CLAMPED TO -32768 .. 32767\n'
profile() { sed -n "$(($1 + 1))p" out.dem | cut -c13-18,145-$((144 + 6 * $2)); }
[[ "$(profile 1 2)" == "     2 32767    13" ]] || fail "profile 1: $(profile 1 2)"
[[ "$(profile 2 3)" == "     3    99    -1   -13" ]] || fail "profile 2: $(profile 2 3)"

begin integer_cells
"$make_transfer" --rows 3 --cols 2 --cells binary32 --unit FEET --set 2,2,-70000 T001
run 0 T001 out L0
[[ $(grep -c 'cell values' console.txt) == 0 ]] || fail "integer cells said to be reals"
contains_escaped console.txt '\n1 CELLS LIE BEYOND THE 16-BIT RANGE'

# DDSH says BFP32 but the cells are 2 bytes: they are read as 16-bit
# integers, and the summary does not call them reals.
begin real_format_short_cells
"$make_transfer" --rows 3 --cols 2 --cells real32 R001
"$make_transfer" --rows 3 --cols 2 --origin 500005,4000015 T001
cp R001DDSH.DDF T001DDSH.DDF
run 0 T001 out L0
[[ $(grep -c 'cell values' console.txt) == 0 ]] || fail "2-byte cells said to be reals"
golden out.dem basic.dem

# Garbage in each module in turn, after its leader or after its whole
# descriptive record: no crash, no hang, no sanitizer report.
for module in CEL0 DDSH IDEN DDOM IREF XREF RSDF SPDM LDEF; do
  for keep in leader ddr; do
    begin garbage_${module}_$keep
    "$make_transfer" --rows 3 --cols 2 T001
    f=T001$module.DDF
    bytes=24
    [[ $keep == ddr ]] && bytes=$((10#$(head -c 5 "$f")))
    { head -c $bytes "$f"; seq 1 300 | tr '\n0' '\036\037'; } >garbage && mv garbage "$f"
    printf '' | timeout 60 "$torvelin" T001 out L0 >console.txt 2>stderr.txt
    rc=$?
    ((rc == 0 || rc == 1)) || fail "exit code $rc"
    [[ -s stderr.txt ]] && fail "standard error: $(head -c 300 stderr.txt)"
  done
done

# The zone and the other integer conversions are 16-bit in the DOS behaviour.
begin wide_zone
"$make_transfer" --rows 3 --cols 2 --zone 40000 T001
run 0 T001 out L0
if [[ $behaviour == dos ]]; then
  contains_escaped console.txt 'zone:                    -25536\n'
else
  contains_escaped console.txt 'zone:                    40000\n'
fi

finish
