#!/usr/bin/env bash
# Two builds give the same .deb, byte for byte: a second build folder is
# configured from the same sources with the same compilers and build type,
# and the .deb made from it at another moment must equal this build's.
#
#   reproducible_deb.sh BUILD_DIR SOURCE_DIR BUILD_TYPE C_COMPILER CXX_COMPILER WORK_DIR
set -u
build=$(realpath "$1") source=$(realpath "$2") type=$3 cc=$4 cxx=$5 work=$(realpath -m "$6")
rm -rf "$work" && mkdir -p "$work" || exit 1

cmake -S "$source" -B "$work/second" -DCMAKE_BUILD_TYPE="$type" -DBUILD_TESTING=OFF \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >"$work/build.log" 2>&1 &&
  cmake --build "$work/second" -j 4 --target torvelin torvelin-dos ddfdump package_files \
    >>"$work/build.log" 2>&1 || { cat "$work/build.log"; echo "FAIL: the second build failed"; exit 1; }

for tree in first:"$build" second:"$work/second"; do
  cpack --config "${tree#*:}/CPackConfig.cmake" -G DEB -B "$work/${tree%%:*}" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAIL: cpack failed"; exit 1; }
  sleep 1  # so that a time stamp taken from the clock would differ
done
first=$(ls "$work"/first/*.deb) second=$(ls "$work"/second/*.deb)
if ! cmp "$first" "$second"; then
  diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second")
  echo "FAIL: the two builds' .deb differ"
  exit 1
fi
echo "the two builds' $(basename "$first") are identical"
