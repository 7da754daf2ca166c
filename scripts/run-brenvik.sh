#!/usr/bin/env bash
# Builds Brenvik.exe (the 32-bit Windows program, mingw-w64 i686) and runs
# it under Wine on a logs table.
#
#   bash scripts/run-brenvik.sh              the bundled samples/logsDB3.dbf
#   bash scripts/run-brenvik.sh TABLE.dbf    any other dBASE III table
#
# Brenvik opens "\logsDB3.dbf", the file of that name at the root of the
# current drive.  So the script makes a Wine prefix once (build/brenvik-prefix),
# copies the table to the root of its C: drive as logsDB3.dbf and starts
# Brenvik.exe from there, with C: as the current drive.
#
# With a display (DISPLAY set) the dialog opens on it and the script waits
# until it is closed.  Without one the script starts a private Xvfb display,
# saves a screenshot of the dialog (cropped to its window) to
# build/brenvik-screen.png, then ends the program and the display.
#
# Environment: BUILD_DIR (default build), JOBS (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source tests/wine/xvfb.sh
root=$(pwd)
build=${BUILD_DIR:-$root/build}
jobs=${JOBS:-$(nproc)}
table=${1:-$root/samples/logsDB3.dbf}
[[ -f "$table" ]] || { echo "run-brenvik: no table $table" >&2; exit 1; }
table=$(cd "$(dirname "$table")" && pwd)/$(basename "$table")

ensure_packages brenvik

# The program alone, from the mingw configuration.
mingw=$build/brenvik-mingw
cmake -S "$root" -B "$mingw" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$mingw" -j "$jobs" --target Brenvik >/dev/null
exe=$mingw/simulator/Brenvik.exe

export WINEPREFIX=$build/brenvik-prefix WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

# The private display's files (tests/wine/xvfb.sh), when there is one.
xvfb=
cleanup() {
  if [[ -n "$xvfb" ]]; then
    wineserver -k >/dev/null 2>&1 || true
    stop_xvfb "$xvfb"
    rm -rf "$xvfb"
  fi
}
trap cleanup EXIT

if [[ -z "${DISPLAY:-}" ]]; then
  xvfb=$(mktemp -d)
  start_xvfb "$xvfb" || { echo "run-brenvik: no display" >&2; exit 1; }
fi

if [[ ! -f "$WINEPREFIX/.brenvik-ready" ]]; then
  echo "Making the Wine prefix $WINEPREFIX (once; about half a minute)"
  wineboot -i </dev/null >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.brenvik-ready"
fi
# Wine's own fonts as system fonts, also for prefixes made before this was done.
source "$root/tests/wine/wine-fonts.sh"
use_wine_fonts || true
# On the private display there is no window manager: Wine draws the captions
# itself.  On a desktop the window manager does.
decorated='HKCU\Software\Wine\X11 Driver'
if [[ -n "$xvfb" ]]; then
  wine reg add "$decorated" /v Decorated /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
else
  wine reg delete "$decorated" /v Decorated /f </dev/null >/dev/null 2>&1 || true
fi

cp "$table" "$WINEPREFIX/drive_c/logsDB3.dbf"
cp "$exe" "$WINEPREFIX/drive_c/Brenvik.exe"
echo "Table: $table (as C:\\logsDB3.dbf)"
cd "$WINEPREFIX/drive_c"

if [[ -z "$xvfb" ]]; then
  echo "Starting Brenvik.exe on display $DISPLAY; close its window to end."
  exec wine 'C:\Brenvik.exe'
fi

echo "No display: running Brenvik.exe on a private Xvfb display $DISPLAY"
wine 'C:\Brenvik.exe' </dev/null >/dev/null 2>&1 &
sleep 8
# The dialog's own rectangle on the display (Wine names the X window after
# the dialog's title); the whole display when it cannot be found.
title="Brenvik simulator for Quillmar"
shot=$build/brenvik-screen.png
import -display "$DISPLAY" -window root "$shot"
geometry=$(xwininfo -display "$DISPLAY" -name "$title" 2>/dev/null |
  awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
       /Width:/ {w=$NF} /Height:/ {h=$NF} END {if (w && h) print w "x" h "+" x "+" y}')
if [[ -n "$geometry" ]]; then
  convert "$shot" -crop "$geometry" +repage "$shot"
  echo "Screenshot of the dialog ($geometry): $shot"
else
  echo "run-brenvik: the dialog's window was not found; screenshot of the whole display: $shot"
fi
