#!/usr/bin/env bash
# torvelin on transfer archives: the same DEM bytes, console text and exit
# code as from the folder, refused and broken archives, no temporary folder
# left behind (also when a signal ends the run), --help and --version.
#
#   archive_cases.sh TORVELIN VERSION SAMPLE_TRANSFER_DIR WORK_DIR
#
# SAMPLE_TRANSFER_DIR holds one transfer, 4711*.DDF.
set -u
torvelin=$(realpath "$1") version=$2 sample=$(realpath "$3") work=$(realpath -m "$4")
failures=0
fail() { echo "FAIL [$case]: $*"; failures=$((failures + 1)); }

rm -rf "$work" && mkdir -p "$work/tmp" "$work/archives" || exit 1
# Every run unpacks below here; it must be empty after each one.
export TMPDIR=$work/tmp
archives=$work/archives

begin() {
  case=$1
  mkdir -p "$work/$case" && cd "$work/$case" || exit 1
}

# run EXPECTED_RC ARGS...: console to console.txt, nothing on standard
# error, no temporary folder left.
run() {
  local expected_rc=$1; shift
  timeout 60 "$torvelin" "$@" </dev/null >console.txt 2>stderr.txt
  local rc=$?
  [[ $rc -eq $expected_rc ]] || fail "exit code $rc, expected $expected_rc"
  [[ -s stderr.txt ]] && fail "standard error: $(cat stderr.txt)"
  [[ -z $(ls -A "$TMPDIR") ]] && return
  fail "left in TMPDIR: $(ls -A "$TMPDIR")"
  rm -rf "${TMPDIR:?}"/*
}

contains() {  # FILE TEXT
  grep -qF -- "$2" "$1" || fail "$1 lacks: $2"
}

# The files of case NAME are those of the folder run.
same_as_folder() {
  local f
  for f in console.txt 4711.dem random.fil; do
    cmp -s "$work/folder/$f" "${2:-$f}" || fail "$f differs from the folder run's"
  done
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

echo "$failures failed"
((failures == 0))
