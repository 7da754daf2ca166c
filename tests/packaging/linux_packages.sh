#!/usr/bin/env bash
# The Linux install and packages of a native build:
#   - cmake --install into a temporary root, and the .deb unpacked into
#     another: each holds the expected files, its torvelin converts the
#     installed sample, as a folder and as its archive, to the same DEM bytes
#     as the build's torvelin, and its man pages format without warnings;
#   - each carries the licence in Debian's copyright format, both changelogs,
#     and compressed files with no name or time stamp in them; the sample
#     archive has fixed owner, mode and time;
#   - dpkg-deb -c and the .tar.gz list the expected files, the .tar.gz has
#     LICENSE at its top, and the .deb depends on libc, libstdc++ (with
#     libgcc) and libarchive only.
#
#   linux_packages.sh BUILD_DIR VERSION SAMPLE_TRANSFER_DIR LICENSE WORK_DIR
set -u
build=$(realpath "$1") version=$2 sample=$(realpath "$3") license=$(realpath "$4")
work=$(realpath -m "$5")
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/harness.sh"
rm -rf "$work" && mkdir -p "$work/reference" || exit 1

expected=(
  usr/bin/torvelin usr/bin/torvelin-dos usr/bin/ddfdump
  usr/share/man/man1/torvelin.1.gz usr/share/man/man1/torvelin-dos.1.gz
  usr/share/man/man1/ddfdump.1.gz
  usr/share/doc/torvelin/README.md usr/share/doc/torvelin/converter/README.md
  usr/share/doc/torvelin/copyright usr/share/doc/torvelin/changelog.gz
  usr/share/doc/torvelin/changelog.Debian.gz
  usr/share/doc/torvelin/examples/4711.DEM.SDTS.TAR.GZ
  usr/share/doc/torvelin/examples/dem-transfer/4711CATD.DDF
  usr/share/doc/torvelin/examples/dem-transfer/4711CEL0.DDF
)

# The DEM file of the build's own torvelin on the sample.
(cd "$work/reference" && "$build/converter/torvelin" "$sample/4711" 4711 L0 >console.txt) ||
  { echo "the build's torvelin failed on the sample"; exit 1; }

# check_root ROOT: the installed tree under ROOT (prefix /usr).
check_root() {
  local root=$1 f page
  for f in "${expected[@]}"; do
    [[ -f $root/$f ]] || fail "$f is not installed"
  done
  local doc=$root/usr/share/doc/torvelin/examples
  mkdir -p "$work/$case/folder" "$work/$case/archive"
  (cd "$work/$case/folder" && "$root/usr/bin/torvelin" "$doc/dem-transfer/4711" 4711 L0 >console.txt) ||
    fail "the installed torvelin failed on the sample folder"
  (cd "$work/$case/archive" && TMPDIR=$work "$root/usr/bin/torvelin" "$doc/4711.DEM.SDTS.TAR.GZ" >console.txt) ||
    fail "the installed torvelin failed on the sample archive"
  for run in folder archive; do
    cmp -s "$work/reference/4711.dem" "$work/$case/$run/4711.dem" ||
      fail "$run: 4711.dem differs from the build's"
    cmp -s "$work/reference/console.txt" "$work/$case/$run/console.txt" ||
      fail "$run: console text differs from the build's"
  done
  [[ $("$root/usr/bin/torvelin" --version) == "torvelin $version" ]] || fail "torvelin --version"
  [[ $("$root/usr/bin/torvelin-dos" --version) == "torvelin-dos $version" ]] || fail "torvelin-dos --version"
  "$root/usr/bin/ddfdump" "$doc/dem-transfer/4711IDEN.DDF" >/dev/null || fail "the installed ddfdump failed"
  for page in torvelin ddfdump; do
    local warnings
    warnings=$(zcat "$root/usr/share/man/man1/$page.1.gz" | LC_ALL=C groff -man -ww -z -Tutf8 2>&1)
    [[ -z $warnings ]] || fail "$page.1: $warnings"
    zcat "$root/usr/share/man/man1/$page.1.gz" | grep -qF "torvelin $version" || fail "$page.1 lacks the version"
  done
  check_docs "$root/usr/share/doc/torvelin"
  # The documents are torvelin's and ddfdump's only: Brenvik is not in the
  # package.
  local other
  other=$(cd "$root/usr/share/doc/torvelin" && find . -type f | grep -E 'tables/|platform/|simulator/|\.dbf$')
  [[ -z $other ]] || fail "documents of what the package does not hold: $other"
}

# check_docs DOC_DIR: the licence, the changelogs and the compressed files.
check_docs() {
  local doc=$1 gz
  local copyright=$doc/copyright
  [[ $(head -1 "$copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
    fail "copyright lacks the Format line"
  grep -qx 'Files: \*' "$copyright" || fail "copyright lacks Files: *"
  grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$license")" "$copyright" ||
    fail "copyright lacks the holders of LICENSE"
  # The licence text after "License: Expat", one space in and "." for
  # blank lines, is LICENSE's text after its Copyright line.
  cmp -s <(sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2) \
         <(sed -n '/^Copyright (c)/,$p' "$license" | tail -n +3 | sed 's/^$/./; s/^/ /') ||
    fail "the licence text in copyright differs from LICENSE"
  [[ $(zcat "$doc/changelog.Debian.gz" | head -1) == "torvelin ($version-1) unstable; urgency=medium" ]] ||
    fail "changelog.Debian.gz does not begin with the entry for $version-1"
  zcat "$doc/changelog.Debian.gz" | grep -q '^ -- [^<]* <[^>@]*@[^>]*>  [A-Z][a-z][a-z], ' ||
    fail "changelog.Debian.gz lacks its maintainer and date line"
  [[ $(zcat "$doc/changelog.gz" | head -1) == "$version ("* ]] || fail "changelog.gz does not begin with $version"
  # A gzip header with no file name and a zero time: flags and MTIME 0.
  for gz in "$doc"/*.gz "$doc"/examples/*.GZ "${doc%/doc/torvelin}"/man/man1/*.gz; do
    [[ $(od -An -tx1 -j3 -N5 "$gz" | tr -d ' ') == 0000000000 ]] ||
      fail "${gz##*/} has a name or time stamp in its gzip header"
  done
  local members
  members=$(tar tvzf "$doc/examples/4711.DEM.SDTS.TAR.GZ" --numeric-owner --utc |
            awk '{print $1, $2, $4, $5}' | sort -u)
  [[ $members == "-rw-r--r-- 0/0 1970-01-01 00:00" ]] ||
    fail "sample archive members differ in owner, mode or time: $members"
  cmp -s <(tar tzf "$doc/examples/4711.DEM.SDTS.TAR.GZ") <(tar tzf "$doc/examples/4711.DEM.SDTS.TAR.GZ" | LC_ALL=C sort) ||
    fail "sample archive members are not sorted by name"
}

case=install
DESTDIR=$work/install-root cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
check_root "$work/install-root"

case=packages
cpack --config "$build/CPackConfig.cmake" -G "DEB;TGZ" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/packages/torvelin_${version}-1_$(dpkg --print-architecture).deb
tgz=$work/packages/torvelin-${version}-linux-$(uname -m).tar.gz
[[ -f $deb ]] || fail "no $(basename "$deb")"
[[ -f $tgz ]] || fail "no $(basename "$tgz")"

listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in "${expected[@]}"; do
  grep -qx "./$f" <<<"$listing" || fail "dpkg-deb -c lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in $(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/ //g'); do
  case $dependency in
    libc6 | libstdc++6 | libgcc-s1 | libarchive13) ;;
    *) fail "unexpected dependency $dependency (Depends: $depends)" ;;
  esac
done
grep -q libarchive13 <<<"$depends" || fail "Depends lacks libarchive13: $depends"

top=torvelin-${version}-linux-$(uname -m)
tar_listing=$(tar tzf "$tgz")
for f in "${expected[@]}"; do
  grep -qx "$top/${f#usr/}" <<<"$tar_listing" || fail "the .tar.gz lacks ${f#usr/}"
done
cmp -s <(tar xzOf "$tgz" "$top/LICENSE") "$license" || fail "the .tar.gz lacks LICENSE at its top"
grep -q '^\./usr/share/lintian/overrides/torvelin$' <<<"$listing" || fail "the .deb lacks its lintian overrides"
! grep -q LICENSE <<<"$listing" || fail "the .deb holds LICENSE beside its copyright file"
! grep -q lintian <<<"$tar_listing" || fail "the .tar.gz holds the lintian overrides"

case=deb
dpkg-deb -x "$deb" "$work/deb-root" || fail "dpkg-deb -x failed"
check_root "$work/deb-root"

[[ -z $(ls -A "$work" | grep '^torvelin-') ]] || fail "a temporary folder was left in $work"
finish
