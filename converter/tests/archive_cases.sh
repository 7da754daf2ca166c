#!/usr/bin/env bash
# torvelin on transfer archives: the same DEM bytes, console text and exit
# code as from the folder, refused and broken archives, no temporary folder
# left behind (also when a signal ends the run), --help and --version.
#
#   archive_cases.sh TORVELIN VERSION SAMPLE_TRANSFER_DIR WORK_DIR MAKE_TRANSFER
#
# SAMPLE_TRANSFER_DIR holds one transfer, 4711*.DDF.
set -u
torvelin=$(realpath "$1") version=$2 sample=$(realpath "$3") work=$(realpath -m "$4")
make_transfer=$(realpath "$5")
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/harness.sh"
program=$torvelin

rm -rf "$work" && mkdir -p "$work/tmp" "$work/archives" || exit 1
# Every run unpacks below here; it must be empty after each one.
export TMPDIR=$work/tmp
archives=$work/archives

# After each run: no temporary folder left.
after_run() {
  [[ -z $(ls -A "$TMPDIR") ]] && return
  fail "left in TMPDIR: $(ls -A "$TMPDIR")"
  rm -rf "${TMPDIR:?}"/*
}

# The files of case NAME are those of the folder run; random.fil was
# staged in the private folder and went with it.
same_as_folder() {
  local f
  for f in console.txt 4711.dem; do
    cmp -s "$work/folder/$f" "${2:-$f}" || fail "$f differs from the folder run's"
  done
  [[ -e random.fil ]] && fail "random.fil was left in the current folder"
}

( cd "$sample" && tar czf "$archives/4711.DEM.SDTS.TAR.GZ" 4711*.DDF &&
  tar cf "$archives/4711.tar" 4711*.DDF ) || exit 1

begin folder
run 0 "$sample/4711" 4711 L0
contains console.txt "End of Program"

# The usual form: output name and cell id from the archive.
begin tar_gz
run 0 "$archives/4711.DEM.SDTS.TAR.GZ"
same_as_folder

begin tar
run 0 "$archives/4711.tar"
same_as_folder

# Eight archives converted at once in one folder, as the README shows: each
# run stages in its own private folder, so all succeed with the solo bytes
# and leave nothing but their DEM files.
begin batch
for n in 1 2 3 4 5 6 7 8; do
  cp "$archives/4711.DEM.SDTS.TAR.GZ" 10$n.DEM.SDTS.TAR.GZ
done
printf '%s\n' 10?.DEM.SDTS.TAR.GZ |
  xargs -P 8 -n 1 sh -c 'exec "$0" "$1" </dev/null >"$1.txt" 2>&1; ' "$torvelin"
rc=$?
((rc == 0)) || fail "xargs exit code $rc"
for n in 1 2 3 4 5 6 7 8; do
  cmp -s 10$n.dem "$work/folder/4711.dem" || fail "10$n.dem differs from the solo run's DEM"
done
[[ -e random.fil ]] && fail "random.fil was left in the current folder"
[[ -z $(ls -A "$TMPDIR") ]] || { fail "left in TMPDIR: $(ls -A "$TMPDIR")"; rm -rf "${TMPDIR:?}"/*; }

# Several archives in one call: each converted as alone, to its default
# name (the archive's name without its endings, so 2021_north and
# 2021_south do not collide).
begin several
cp "$archives/4711.DEM.SDTS.TAR.GZ" 2021_north.tar.gz
cp "$archives/4711.tar" 2021_south.tar
run 0 2021_north.tar.gz 2021_south.tar
for dem in 2021_north.dem 2021_south.dem; do
  cmp -s $dem "$work/folder/4711.dem" || fail "$dem differs from the solo run's DEM"
done
cp "$archives/4711.DEM.SDTS.TAR.GZ" 1003.DEM.SDTS.TAR.GZ
run 0 2021_north.tar.gz 2021_south.tar 1003.DEM.SDTS.TAR.GZ
cmp -s 1003.dem "$work/folder/4711.dem" || fail "1003.dem differs from the solo run's DEM"
[[ -e random.fil || -e 2021_south.tar.dem ]] && fail "other files were written"
# One damaged archive among three: the other two give their DEMs, and a
# line says which one failed and why.
rm -f ./*.dem && head -c 1000 "$archives/4711.DEM.SDTS.TAR.GZ" >broken.tar.gz
run 1 2021_north.tar.gz broken.tar.gz 2021_south.tar
[[ -f 2021_north.dem && -f 2021_south.dem && ! -e broken.dem ]] || fail "not the two DEMs: $(ls ./*.dem)"
[[ $(tail -n 1 console.txt) == "broken.tar.gz gave no DEM: ERROR READING ARCHIVE broken.tar.gz: "* ]] ||
  fail "the last line is: $(tail -n 1 console.txt)"
# Two archives with one default output name: the second is refused.
cp "$archives/4711.tar" 2021_north.tgz
rm -f ./*.dem
run 1 2021_north.tar.gz 2021_north.tgz
contains console.txt "ARCHIVE 2021_north.tgz: ITS DEM 2021_north.dem IS AN EARLIER ARCHIVE'S: NOT CONVERTED"
cmp -s 2021_north.dem "$work/folder/4711.dem" || fail "the first archive's DEM is not whole"
# An archive with names that only several archives would explain.
run 1 2021_north.tar.gz 2021_south.tar L0
contains console.txt "2021_south.tar, the output name, is an archive too: to convert several archives, give only archives"
run 1 2021_north.tar.gz out 1003.DEM.SDTS.TAR.GZ
contains console.txt "'1003.DEM.SDTS.TAR.GZ', the cell id, is longer than a cell id (L0)"
[[ -e out.dem ]] && fail "out.dem was written"

# A cell module in two cases: the message names both as the archive holds
# them.
begin cell_twice
mkdir -p src && cp "$sample"/4711*.DDF src/ && cp src/4711CEL0.DDF src/4711cEl0.ddf &&
  tar -cf twice.tar -C src . || exit 1
run 1 twice.tar
contains console.txt "HOLDS 4711CE..DDF MORE THAN ONCE: 4711CEL0.DDF 4711cEl0.ddf; GIVE THE CELL ID"

# Quiet: nothing on standard output, the same DEM; a failure's message and
# its reason on standard error, and only there.
begin quiet
cp "$archives/4711.DEM.SDTS.TAR.GZ" .
(timeout 60 "$torvelin" -q 4711.DEM.SDTS.TAR.GZ </dev/null >out.txt 2>err.txt) || fail "quiet run exit code $?"
[[ -s out.txt || -s err.txt ]] && fail "a quiet run printed: $(head -c 200 out.txt err.txt)"
cmp -s 4711.dem "$work/folder/4711.dem" || fail "the quiet run's DEM differs"
timeout 60 "$torvelin" --quiet 4711.DEM.SDTS.TAR.GZ out L9 </dev/null >out.txt 2>err.txt
rc=$?
((rc == 1)) || fail "a failing quiet run exited with $rc"
[[ -s out.txt ]] && fail "a failing quiet run printed on standard output: $(head -c 200 out.txt)"
grep -qF "CAN'T OPEN 'DEM' CELL FILE 4711.DEM.SDTS.TAR.GZ:4711CEL9.DDF" err.txt ||
  fail "standard error lacks the message: $(cat err.txt)"
# The hint names the archive and its members, never the private folder.
grep -qF 'the modules in 4711.DEM.SDTS.TAR.GZ: 4711CATD.DDF, 4711CEL0.DDF, ' err.txt || fail "no list of members: $(cat err.txt)"
grep -q -e "$TMPDIR" -e torvelin- err.txt && fail "the private folder is named: $(cat err.txt)"
rm -rf "${TMPDIR:?}"/*

# Members in a folder of their own, another README beside them, and the two
# names given: only the names are taken from the command line.
begin named
mkdir -p src/4711 && cp "$sample"/4711*.DDF src/4711/ && echo notes >src/4711/README &&
  tar czf 4711-in-folder.tgz -C src 4711
run 0 4711-in-folder.tgz lake L0
cmp -s lake.dem "$work/folder/4711.dem" || fail "lake.dem differs from the folder run's 4711.dem"

# Members that would land outside the folder refuse the whole archive.
begin refused
mkdir -p inner && echo outside >x.DDF && (cd inner && tar -cPf ../up.tar ../x.DDF) &&
  tar -cPf absolute.tar "$PWD/x.DDF"
for archive in up.tar absolute.tar; do
  run 1 "$archive"
  contains console.txt "REFUSED"
  [[ -e x.dem || -e up.dem || -e absolute.dem ]] && fail "$archive: a DEM file was created"
done
[[ $(cat x.DDF) == outside ]] || fail "x.DDF was overwritten"

# libarchive is loaded by archive runs only: one that cannot be loaded is
# named, and nothing is created.
begin no_library
mkdir -p lib && : >lib/libarchive.so.13
LD_LIBRARY_PATH=$PWD/lib run 1 "$archives/4711.DEM.SDTS.TAR.GZ"
contains console.txt "CAN'T LOAD libarchive.so.13, WHICH READS ARCHIVES:"
[[ -n $(ls -A | grep -v -x -e lib -e console.txt -e stderr.txt) ]] &&
  fail "files were created: $(ls -A)"

# A cut archive: a clear message, exit code 1, nothing written.
begin truncated
size=$(stat -c %s "$archives/4711.DEM.SDTS.TAR.GZ")
head -c $((size / 2)) "$archives/4711.DEM.SDTS.TAR.GZ" >1234567.DEM.SDTS.TAR.GZ
run 1 1234567.DEM.SDTS.TAR.GZ
contains console.txt "ERROR READING ARCHIVE 1234567.DEM.SDTS.TAR.GZ"
[[ -e 1234567.dem ]] && fail "1234567.dem was created"
head -c 5000 "$archives/4711.tar" >cut.tar
run 1 cut.tar
contains console.txt "Truncated tar archive"

# An archive without a catalogue module says so.
begin no_catalogue
(cd "$sample" && tar cf "$work/no_catalogue/partial.tar" 4711CEL0.DDF 4711IDEN.DDF)
run 1 partial.tar
contains console.txt "NO CATALOGUE MODULE"

# A signal that ends the run still removes the unpacked transfer: standard
# output is a pipe whose reader is gone, so the first write raises SIGPIPE.
begin signal
python3 - "$torvelin" "$archives/4711.tar" >rc.txt <<'PY'
import os, subprocess, sys
r, w = os.pipe()
os.close(r)
print(subprocess.run(sys.argv[1:], stdout=w, stderr=subprocess.DEVNULL).returncode)
PY
[[ $(cat rc.txt) == -13 ]] || fail "exit status $(cat rc.txt), expected death by SIGPIPE (-13)"
[[ -z $(ls -A "$TMPDIR") ]] || fail "left in TMPDIR: $(ls -A "$TMPDIR")"

# The output linked to the archive, symbolically or hard: refused, the
# archive kept.
begin output_is_archive
cp "$archives/4711.DEM.SDTS.TAR.GZ" 1234.DEM.SDTS.TAR.GZ && cp 1234.DEM.SDTS.TAR.GZ kept.copy
for link in "ln -s" ln; do
  rm -f out.dem && $link 1234.DEM.SDTS.TAR.GZ out.dem
  run 1 1234.DEM.SDTS.TAR.GZ out
  contains console.txt "THE OUTPUT FILE 'out.dem' IS THE FILE '1234.DEM.SDTS.TAR.GZ': NOTHING WRITTEN"
  cmp -s 1234.DEM.SDTS.TAR.GZ kept.copy || fail "$link: the archive was changed"
done

# A sparse cell module of 100 GB (a hole, then the module) in an archive of
# a few KB is refused
# before its holes are written out; TMPDIR never holds more than the small
# modules.  (The size limit only keeps a regression from filling the disk.)
begin sparse_member
mkdir -p src && cp "$sample"/4711*.DDF src/ && rm src/4711CEL0.DDF &&
  truncate -s 100G src/4711CEL0.DDF && cat "$sample/4711CEL0.DDF" >>src/4711CEL0.DDF &&
  tar -S -czf sparse.tar.gz -C src . || exit 1
(ulimit -f 2097152 && exec timeout 60 "$torvelin" sparse.tar.gz) </dev/null >console.txt 2>&1 &
pid=$! peak=0
while kill -0 $pid 2>/dev/null; do
  used=$(du -sk "$TMPDIR" | cut -f1)
  ((used > peak)) && peak=$used
done
wait $pid; rc=$?
((rc == 1)) || fail "exit code $rc"
contains console.txt "ARCHIVE MEMBER ./4711CEL0.DDF REFUSED: IT IS A SPARSE FILE"
((peak < 2048)) || fail "TMPDIR held $peak KiB"
[[ -z $(ls -A "$TMPDIR") ]] || { fail "left in TMPDIR"; rm -rf "${TMPDIR:?}"/*; }
rm -rf src sparse.tar.gz

# A member that unpacks to more than the cap: stopped, nothing left.
begin large_member
mkdir -p src && cp "$sample"/4711*.DDF src/ && head -c 300M /dev/zero >src/4711CEL0.DDF &&
  tar -czf large.tar.gz -C src . && rm -rf src || exit 1
run 1 large.tar.gz
contains console.txt "ARCHIVE MEMBER ./4711CEL0.DDF IS LARGER THAN 256 MiB: NOT UNPACKED"
rm -f large.tar.gz

# The transfer and 300,000 empty members after it, modules or not: refused
# once the member cap is passed, with nothing written in the current folder
# or left in TMPDIR.
begin many_members
for ending in DDF txt; do
  python3 - "$sample" many.tar.gz 300000 "$ending" <<'PY' || exit 1
import os, sys, zlib
sample, out, count, ending = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
def header(name, size):  # ustar, a plain file
    h = bytearray(512)
    h[0:len(name)] = name
    h[100:157] = (b"0000644\0" b"0000000\0" b"0000000\0" + b"%011o\0" % size +
                  b"00000000000\0" + b" " * 8 + b"0")
    h[257:265] = b"ustar\x0000"
    h[148:155] = b"%06o\0" % sum(h)
    return bytes(h)
gz = zlib.compressobj(1, zlib.DEFLATED, 31)
with open(out, "wb") as f:
    for name in sorted(os.listdir(sample)):
        data = open(os.path.join(sample, name), "rb").read()
        f.write(gz.compress(header(name.encode(), len(data)) + data +
                            bytes(-len(data) % 512)))
    # E000000.DDF, E000001.DDF, ... (or .txt): the first one's header with
    # its digits and checksum changed.
    first = header(b"E000000." + ending.encode(), 0)
    checksum = int(first[148:154], 8) - 6 * ord("0")
    for start in range(0, count, 10000):
        numbers = (b"%06d" % i for i in range(start, min(count, start + 10000)))
        f.write(gz.compress(b"".join(
            first[:1] + digits + first[7:148] +
            b"%06o\0" % (checksum + sum(digits)) + first[155:]
            for digits in numbers)))
    f.write(gz.compress(bytes(1024)) + gz.flush())
PY
  case=many_members.$ending
  mkdir -p tmp
  TMPDIR=$PWD/tmp run 1 many.tar.gz
  contains console.txt "ARCHIVE many.tar.gz HOLDS MORE THAN 1000 MEMBERS: NOT UNPACKED"
  [[ -n $(ls -A | grep -v -x -e many.tar.gz -e tmp -e console.txt -e stderr.txt) ]] &&
    fail "files were created: $(ls -A | head -5)"
  rm -rf many.tar.gz tmp many.dem
done

# Empty .DDF members are passed over: one with the catalogue's name and one
# more cell module, both ahead of the transfer, change nothing.
begin empty_members
mkdir -p src/copy && : >src/copy/4711CATD.DDF && : >src/4711CEL9.DDF &&
  tar -cf 4711-empty.tar -C src copy/4711CATD.DDF 4711CEL9.DDF -C "$sample" . || exit 1
run 0 4711-empty.tar 4711
same_as_folder

# A member name with control characters is printed escaped, and refused.
begin control_characters
mkdir -p src && cp "$sample"/4711*.DDF src/ && echo x >src/$'x\e[2J\e]0;owned\a.DDF' &&
  tar -cf named.tar -C src . || exit 1
run 1 named.tar
contains console.txt 'x\x1B[2J\x1B]0;owned\x07.DDF REFUSED: ITS NAME HOLDS CONTROL CHARACTERS'
grep -q $'\e' console.txt && fail "a raw escape character was printed"

# A signal beyond the usual few ends the run and still removes the unpacked
# transfer.  The run's writes are slowed, so that it is still unpacking.
begin sigusr1
if command -v strace >/dev/null; then
  # The leak checker of a sanitizer build cannot work under a tracer.
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -o /dev/null -e trace=write -e inject=write:delay_enter=300000 \
    "$torvelin" "$archives/4711.tar" </dev/null >console.txt 2>/dev/null & tracer=$!
  for ((i = 0; i < 600; i++)); do
    compgen -G "$TMPDIR/*/*" >/dev/null && break
    sleep 0.05
  done
  kill -USR1 "$(pgrep -P $tracer)" || fail "no run to signal"
  { wait $tracer; } 2>/dev/null; rc=$?
  ((rc == 128 + 10)) || fail "exit status $rc, expected death by SIGUSR1"
  [[ -z $(ls -A "$TMPDIR") ]] || { fail "left in TMPDIR: $(ls -A "$TMPDIR")"; rm -rf "${TMPDIR:?}"/*; }
else
  skip "$strace_missing"
fi

# Under a file-size limit the DEM's write fails as a write.
begin file_size_limit
mkdir -p src && "$make_transfer" --rows 3 --cols 2 src/T001 && tar -cf small.tar -C src . || exit 1
file_limit=3
run 1 small.tar
contains console.txt "ERROR WRITING OUTPUT FILE 'small.dem'"

# A name that only looks like an archive is a base name, as always.
begin not_a_file
run 1 missing.tar.gz out L0
contains console.txt "CAN'T OPEN 'DEM' CELL FILE missing.tar.gzCEL0.DDF"

# Lower-case module names, and a mixed set, module by module; the options
# reach the run.
begin lower_case
mkdir -p src && for f in "$sample"/4711*.DDF; do
  name=$(basename "$f")
  [[ $name == 4711CEL0.DDF ]] || name=$(tr 'A-Z' 'a-z' <<<"$name")
  cp "$f" "src/$name"
done
(cd src && tar czf ../lower.tgz ./*) || exit 1
run 0 lower.tgz 4711
same_as_folder
run 0 lower.tgz 4711 --line-ends crlf
cmp -s <(tr -d '\r' <4711.dem) "$work/folder/4711.dem" || fail "--line-ends crlf: other characters"
[[ $(stat -c %s 4711.dem) == $(($(stat -c %s "$work/folder/4711.dem") / 1025 * 1026)) ]] ||
  fail "--line-ends crlf did not reach the run"

# Two archive runs to one output name at once: each writes its own
# temporary DEM, so the name holds one run's whole DEM afterwards.  The
# first run's writes are slowed, and the second starts once the first has
# begun its DEM.
begin one_output_name
mkdir -p src && "$make_transfer" --rows 1201 --cols 150 --grid terrain src/T002 >/dev/null &&
  (cd src && tar czf ../other.tar.gz T002*.DDF) || exit 1
mkdir solo && (cd solo && "$torvelin" "$archives/4711.DEM.SDTS.TAR.GZ" first >/dev/null &&
  "$torvelin" ../other.tar.gz second >/dev/null) || fail "the solo runs"
if command -v strace >/dev/null; then
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -o /dev/null -e trace=write -e inject=write:delay_enter=20000 \
    "$torvelin" "$archives/4711.DEM.SDTS.TAR.GZ" same </dev/null >first.txt 2>strace.txt & first=$!
  wait_for_temporary_dem same.dem || fail "the first run wrote no DEM"
  timeout 60 "$torvelin" other.tar.gz same </dev/null >second.txt 2>&1 || fail "the second run exited with $?"
  wait $first || fail "the first run exited with $?"
  cmp -s same.dem solo/first.dem || cmp -s same.dem solo/second.dem ||
    fail "same.dem is neither run's whole DEM"
  has_temporary_dem same.dem && fail "a temporary DEM is left"
else
  skip "$strace_missing"
fi
rm -rf "${TMPDIR:?}"/*

# --help and --version, anywhere on the command line, are never names.
begin info
for args in "--help" "-h" "4711 --help" "4711 out -h" "4711 out L0 extra --help"; do
  # shellcheck disable=SC2086
  run 0 $args
  contains console.txt "Usage: torvelin [OPTION]... [BASE [OUTPUT [CELL_ID]]]"
  contains console.txt "   or: torvelin [OPTION]... ARCHIVE [OUTPUT [CELL_ID]]"
  [[ -n $(ls -A | grep -v -e console.txt -e stderr.txt) ]] && fail "$args created files"
done
run 0 --version
[[ $(cat console.txt) == "torvelin $version" ]] || fail "--version printed: $(cat console.txt)"
timeout 10 "$torvelin" --help >/dev/full 2>/dev/null
[[ $? -eq 1 ]] || fail "--help into a full device did not exit with 1"

finish
