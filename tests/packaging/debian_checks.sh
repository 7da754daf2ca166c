#!/usr/bin/env bash
# The .deb of a native Release build as Debian's tools judge it:
#   - every program is hardened: a position-independent executable bound at
#     start-up with read-only relocations, checked library calls and stack
#     protection, and no .comment section;
#   - each lintian override shipped has its reason in a comment above it;
#   - lintian --pedantic -I, when installed, gives no error, warning,
#     hardening or unused-override tag.  The other tags are printed.
#     With REQUIRE_EVERY_TEST=1 a missing lintian fails the test.
#
#   debian_checks.sh BUILD_DIR VERSION WORK_DIR
set -u
build=$(realpath "$1") version=$2 work=$(realpath -m "$3")
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/harness.sh"
rm -rf "$work" && mkdir -p "$work" || exit 1

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack failed"; exit 1; }
deb=$work/packages/torvelin_${version}-1_$(dpkg --print-architecture).deb
dpkg-deb -x "$deb" "$work/root" || { echo "FAIL: dpkg-deb -x failed"; exit 1; }

for program in torvelin torvelin-dos ddfdump; do
  elf=$work/root/usr/bin/$program
  flags=$(readelf -d "$elf" | grep FLAGS_1)
  [[ $flags == *NOW* && $flags == *PIE* ]] || fail "$program is not a PIE bound now: $flags"
  readelf -lW "$elf" | grep -q GNU_RELRO || fail "$program has no read-only relocations"
  symbols=$(readelf --dyn-syms -W "$elf")
  grep -q '__[a-z]*_chk@' <<<"$symbols" || fail "$program calls no checked library function"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program has no stack protection"
  ! readelf -SW "$elf" | grep -q '\.comment' || fail "$program keeps its .comment section"
done

overrides=$work/root/usr/share/lintian/overrides/torvelin
[[ -f $overrides ]] || fail "no lintian overrides file"
awk '/^#/ { reason = 1; next }
     /^[[:space:]]*$/ { reason = 0; next }
     !reason { print "override without its reason: " $0; bad = 1 }
     END { exit bad }' "$overrides" || fail "lintian overrides need their reasons"

if command -v lintian >/dev/null; then
  lintian --pedantic -I "$deb" >"$work/lintian.txt" 2>"$work/lintian.stderr" ||
    fail "lintian failed: $(cat "$work/lintian.stderr")"
  cat "$work/lintian.txt"
  ! grep -E '^[EW]: |hardening-|binary-has-unneeded-section|unused-override|mismatched-override' \
      "$work/lintian.txt" || fail "lintian tags above"
else
  skip "lintian is not installed (Debian package lintian): its checks were not run"
fi

finish
