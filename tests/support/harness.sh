# harness.sh — what the shell tests share, sourced by each of them:
# failures counted against the case they belong to, a fresh folder for each
# case, runs of the program under test, and checks of the files a run
# leaves.  A script sets $work (and $program for run) and ends with finish.
#
#   source tests/support/harness.sh

failures=0
case=

# Counts a failure of the current case, and says what failed.
fail() { echo "FAIL${case:+ [$case]}: $*"; failures=$((failures + 1)); }

# A case that cannot run here: with REQUIRE_EVERY_TEST=1 (the project's
# own test run) a failure, otherwise a skip that says why.
skip() {
  if [[ ${REQUIRE_EVERY_TEST:-} == 1 ]]; then
    fail "$*, and every case must run"
  else
    echo "SKIP${case:+ [$case]}: $*"
  fi
}
strace_missing="strace is not installed (Debian package strace)"

# Starts case NAME in a fresh folder $work/NAME.
begin() {
  case=$1
  rm -rf "${work:?}/$case" && mkdir -p "$work/$case" && cd "$work/$case" || exit 1
}

# run EXPECTED_RC ARGS...: $program with ARGS, standard input from $input
# (empty when unset), files limited to $file_limit blocks of 1024 bytes
# when set, the console in console.txt; the exit code must be EXPECTED_RC
# and standard error empty.  $input and $file_limit hold for one run.
run() {
  local expected_rc=$1; shift
  printf '%s' "${input:-}" |
    (ulimit -f "${file_limit:-unlimited}" && exec timeout 60 "$program" "$@") >console.txt 2>stderr.txt
  local rc=$?
  input= file_limit=
  [[ $rc -eq $expected_rc ]] || fail "exit code $rc, expected $expected_rc"
  [[ -s stderr.txt ]] && fail "standard error: $(cat stderr.txt)"
  if declare -F after_run >/dev/null; then after_run; fi
  return 0
}

# contains FILE TEXT: the file holds TEXT as one whole, its lines in
# order (a grep would take each line of TEXT by itself).
contains() {
  local content
  content=$(cat "$1"; echo x)
  [[ ${content%x} == *"$2"* ]] || fail "$1 lacks: $2"
}

# contains_escaped FILE TEXT: as contains, TEXT with printf's escapes (\n).
contains_escaped() {
  local text
  text=$(printf "$2"; echo x)
  contains "$1" "${text%x}"
}

# has_temporary_dem NAME: the folder holds a temporary DEM of the output
# NAME (.NAME.torvelin-XXXXXX); with "written", one that holds bytes.
has_temporary_dem() {
  local found
  found=$(compgen -G ".$1.torvelin-*") || return 1
  [[ ${2:-} != written || -s ${found%%$'\n'*} ]]
}

# wait_for_temporary_dem NAME: waits (up to 30 s) until a run has written
# into its temporary DEM of the output NAME; false when none did.
wait_for_temporary_dem() {
  local i
  for ((i = 0; i < 600; i++)); do
    has_temporary_dem "$1" written && return 0
    sleep 0.05
  done
  return 1
}

# ends_with FILE TEXT: the file ends with TEXT (printf's escapes).
ends_with() {
  local text
  text=$(printf "$2"; echo x)
  text=${text%x}
  [[ "$(tail -c ${#text} "$1"; echo x)" == "${text}x" ]] || fail "$1 does not end with: $2"
}

# size_is FILE BYTES
size_is() {
  local size
  size=$(stat -c %s "$1" 2>/dev/null || echo missing)
  [[ $size == "$2" ]] || fail "$1 has $size bytes, expected $2"
}

# The count of failures, and the script's exit code.
finish() {
  echo "$failures failed"
  ((failures == 0))
  exit
}
