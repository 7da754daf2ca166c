# Sourced by tests/wine/wine-session.sh and scripts/run-brenvik.sh:
# use_wine_fonts points the Wine prefix named by WINEPREFIX at Wine's own
# fonts (Marlett, MS Sans Serif, Tahoma, ...).
#
# Wine 8 builds its font list from three places only: the prefix's
# C:\windows\Fonts, the folders fontconfig knows, and the folders listed in
# the value Path of HKCU\Software\Wine\Fonts.  It does not look into the
# fonts folder of its own data directory, which is where Debian's fonts-wine
# installs them (/usr/share/wine/fonts), and wineboot does not copy them into
# a new prefix either.  Without them Wine has no Marlett, and the caption
# buttons, which are Marlett symbol characters, come out as the letters "0",
# "1" and "r" of a text font.  Naming the folder in Path loads the fonts in
# place, the same files for every prefix, without copying them.
#
# WINE_FONTS_DIR overrides the folder.  A folder without marlett.ttf is
# reported and left out.
use_wine_fonts() {
  local dir=${WINE_FONTS_DIR:-/usr/share/wine/fonts}
  if [ ! -f "$dir/marlett.ttf" ]; then
    echo "wine-fonts: no marlett.ttf in $dir (install fonts-wine); captions will lack their symbols" >&2
    return 0
  fi
  # Drive Z: is the Unix root in every new prefix.
  local dos="Z:$(printf '%s' "$dir" | tr '/' '\\')"
  wine reg add 'HKCU\Software\Wine\Fonts' /v Path /t REG_SZ /d "$dos" /f </dev/null >/dev/null 2>&1
}
