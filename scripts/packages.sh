# Sourced by the scripts in this folder: the Debian packages each one needs,
# and the function that installs them.
#
#   ensure_packages sample|test|brenvik
#
# Installs the packages of that list that are missing: with apt-get when run
# as root; otherwise prints the one apt-get line to run and exits 1.  A
# package named NAME:i386 adds the i386 architecture first.

# scripts/run-sample.sh: torvelin and ddfdump, natively.
packages_sample=(cmake make g++ libarchive-dev)
# scripts/run-brenvik.sh: Brenvik.exe, run under Wine on an Xvfb display
# when there is no other, with a screenshot (ImageMagick, xwininfo).
packages_brenvik=(cmake make g++-mingw-w64-i686 wine wine32:i386 fonts-wine xvfb
                  imagemagick x11-utils)
# scripts/test.sh: every configuration and every test.
packages_test=(cmake make g++ libgtest-dev clang libclang-rt-14-dev valgrind strace procps
               g++-mingw-w64-i686 wine wine32:i386 wine64 fonts-wine xvfb imagemagick
               gdal-bin python3-dbfread python3-dbf libshp-dev shapelib time
               libarchive-dev dpkg-dev groff-base unzip lintian)

ensure_packages() {
  local -n wanted="packages_$1"
  local missing=() p status
  for p in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == *"install ok installed"* ]] || missing+=("$p")
  done
  ((${#missing[@]})) || return 0

  local i386=
  [[ " ${missing[*]}" == *":i386"* ]] && i386="dpkg --add-architecture i386 && "
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Run as root:"
    echo "  ${i386}apt-get update && apt-get install -y ${missing[*]}"
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  [[ -n "$i386" ]] && dpkg --add-architecture i386
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}
