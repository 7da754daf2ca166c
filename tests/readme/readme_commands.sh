#!/usr/bin/env bash
# The README's own commands, run as written: the sample script builds into a
# fresh folder, then the commands of the README's "By hand" block and of
# its "Next steps" block run from a folder laid out as the repository's
# root (its samples, and the build the script made), each as the README
# shows it.
#
#   readme_commands.sh SOURCE_DIR WORK_DIR
set -u
source=$(realpath "$1") work=$(realpath -m "$2")
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/harness.sh"

rm -rf "$work" && mkdir -p "$work" || exit 1
BUILD_DIR=$work/build/sample bash "$source/scripts/run-sample.sh" >"$work/sample.txt" 2>&1 ||
  { cat "$work/sample.txt"; echo "FAIL: the sample script"; exit 1; }
ln -s "$source/samples" "$work/samples"

# The lines of the first sh block after the first line that matches START.
block() {
  awk -v start="$1" '
    !found && $0 ~ start { found = 1; next }
    found && !inside && /^```sh$/ { inside = 1; next }
    inside && /^```$/ { exit }
    inside { print }' "$source/README.md"
}

cd "$work" || exit 1
for start in '^By hand' '^## Next steps'; do
  commands=$(block "$start")
  [[ -n $commands ]] || fail "no commands after '$start'"
  while IFS= read -r line; do
    [[ -z $line ]] && continue
    command=${line%%  #*}  # the comment after the command is the README's
    echo "\$ $command"
    bash -c "$command" </dev/null >out.txt 2>&1 || fail "'$command' exited with $?: $(tail -3 out.txt)"
    cat out.txt >>all.txt
  done <<<"$commands"
done
[[ -f lake.dem && -f 4711.dem ]] || fail "the DEMs the README names were not written"
grep -q 'NoData Value=-32767' all.txt || fail "gdalinfo does not show the NoData value"
grep -q 'Minimum=242' all.txt || fail "gdalinfo does not show the minimum the README names"

finish
