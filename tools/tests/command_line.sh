#!/usr/bin/env bash
# ddfdump's command line: --help and --version on standard output with exit
# code 0; a file that cannot be opened keeps its "BEGIN 0" line and says
# why on standard error, exit code 1; a bad command line gives the usage.
#
#   command_line.sh DDFDUMP VERSION WORK_DIR
set -u
ddfdump=$1 version=$2 work=$3
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/harness.sh"
rm -rf "$work" && mkdir -p "$work/folder.DDF" && cd "$work" || exit 1

# case ^ arguments ^ exit code ^ standard output holds ^ standard error holds
cases=(
  "help^--help^0^Usage: ddfdump FILE^"
  "short_help^-h^0^Exit codes: 0 the walk reached the end of the file^"
  "version^--version^0^ddfdump $version^"
  "missing^missing.DDF^1^BEGIN 0^ddfdump: cannot open missing.DDF: No such file or directory"
  "folder^folder.DDF^1^BEGIN 0^ddfdump: cannot open folder.DDF: Is a directory"
  "unknown^--halp^1^^Usage: ddfdump FILE"
  "none^^1^^Usage: ddfdump FILE"
)
for row in "${cases[@]}"; do
  IFS='^' read -r case args rc out err <<<"$row"
  # shellcheck disable=SC2086
  "$ddfdump" $args >out.txt 2>err.txt
  got=$?
  [[ $got == "$rc" ]] || fail "exit code $got, expected $rc"
  [[ -z $out && -s out.txt ]] && fail "standard output: $(head -c 200 out.txt)"
  [[ -n $out ]] && { grep -qF -- "$out" out.txt || fail "standard output lacks: $out"; }
  [[ -z $err && -s err.txt ]] && fail "standard error: $(cat err.txt)"
  [[ -n $err ]] && { grep -qF -- "$err" err.txt || fail "standard error lacks: $err ($(cat err.txt))"; }
done
case=version
[[ $("$ddfdump" --version) == "ddfdump $version" ]] || fail "--version printed $("$ddfdump" --version)"

finish
