# Sourced by tests/wine/wine-session.sh and scripts/run-brenvik.sh:
# use_wine_fonts gives the Wine prefix named by WINEPREFIX Wine's own fonts
# (Marlett, MS Sans Serif, Tahoma, ...) as system fonts.
#
# Wine 8 builds its font list from the prefix's C:\windows\Fonts, the
# folders fontconfig knows and the folders listed in the value Path of
# HKCU\Software\Wine\Fonts.  It does not look into the fonts folder of its
# own data directory, where Debian's fonts-wine installs them
# (/usr/share/wine/fonts), and wineboot does not copy them into a new
# prefix.  Without Marlett the caption buttons come out as the letters "0",
# "1" and "r".
#
# Only C:\windows\Fonts makes them system fonts.  Fonts from a Path folder
# or from fontconfig are external fonts, and Wine leaves out every bitmap
# face among those: sserife.fon, the bitmap MS Sans Serif with Windows'
# metrics, is ignored, and ms_sans_serif.ttf is skipped as a "Wine
# bitmap-only TrueType font".  A dialog's 8-point "MS Sans Serif" then has
# no face of that name and fontconfig's nearest sans face answers (Liberation
# Sans, the Arial substitute of fonts-liberation), wider than Windows'.
# Linked into C:\windows\Fonts, the request gets sserife.fon's 13-pixel face,
# as on Windows.  Linking loads the same files in place for every prefix.
#
# WINE_FONTS_DIR overrides the folder.  A folder without marlett.ttf is
# reported and left out, and use_wine_fonts returns 1.
use_wine_fonts() {
  local dir=${WINE_FONTS_DIR:-/usr/share/wine/fonts}
  if [ ! -f "$dir/marlett.ttf" ]; then
    echo "wine-fonts: no marlett.ttf in $dir (install fonts-wine); captions will lack their symbols" >&2
    return 1
  fi
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font
  mkdir -p "$fonts"
  for font in "$dir"/*.ttf "$dir"/*.fon; do
    [ -f "$font" ] && ln -sf "$font" "$fonts/"
  done
  # Prefixes set up before named the folder in Path: its faces would come
  # in twice, once more as external fonts.
  if grep -q '^"Path"=' "$WINEPREFIX/user.reg" 2>/dev/null; then
    wine reg delete 'HKCU\Software\Wine\Fonts' /v Path /f </dev/null >/dev/null 2>&1
  fi
  return 0
}
