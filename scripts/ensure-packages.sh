# Sourced by the scripts in this folder.
#
#   ensure_packages PACKAGE...
#
# Installs the Debian packages of the list that are missing: with apt-get
# when run as root; otherwise prints the one apt-get line to run and exits 1.
# A package named NAME:i386 adds the i386 architecture first.
ensure_packages() {
  local missing=() p status
  for p in "$@"; do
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
