#!/usr/bin/env bash
# Starts or stops one private Wine session for the tests of a build:
#   wine-session.sh start DIR   fresh prefix DIR/prefix, an Xvfb display,
#                               a persistent wineserver
#   wine-session.sh stop DIR    ends that wineserver and that Xvfb only
# DIR/display holds the display number Xvfb chose, DIR/prefix.ready marks a
# prefix that finished booting.  Nothing outside DIR is touched.
set -u
cmd=${1:?start or stop}
dir=${2:?session folder}

export WINEPREFIX="$dir/prefix" WINEDEBUG=-all WINEARCH=win32
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
here=$(dirname "$0")
. "$here/xvfb.sh"

stop() {
  if [ -d "$WINEPREFIX" ]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  stop_xvfb "$dir"
  rm -f "$dir/prefix.ready"
}

case "$cmd" in
  stop) stop; exit 0 ;;
  start) ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac

for tool in wine wineserver Xvfb; do
  command -v "$tool" >/dev/null || { echo "wine-session: $tool is not installed" >&2; exit 1; }
done

stop
rm -rf "$dir"
mkdir -p "$dir"

start_xvfb "$dir" || { echo "wine-session: no display" >&2; stop; exit 1; }

# A persistent server, started with its streams closed, serves every test.
wineserver -p </dev/null >"$dir/wineserver.log" 2>&1
wineboot -i </dev/null >"$dir/wineboot.log" 2>&1
# Wait until boot has written the registry, then keep the server alive.
for _ in $(seq 1 300); do
  [ -f "$WINEPREFIX/system.reg" ] && [ -d "$WINEPREFIX/drive_c/windows" ] && break
  sleep 0.2
done
# Captions drawn by Wine itself (no window manager under Xvfb).
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f \
  </dev/null >/dev/null 2>&1
# Wine's own fonts as system fonts (see wine-fonts.sh); the project's own
# test run (REQUIRE_EVERY_TEST=1) has no session without them.
. "$here/wine-fonts.sh"
if ! use_wine_fonts && [ "${REQUIRE_EVERY_TEST:-}" = 1 ]; then
  echo "wine-session: Wine's fonts are missing, and every test must run with them" >&2
  stop
  exit 1
fi
touch "$dir/prefix.ready"
echo "wine session ready: prefix $WINEPREFIX, display $DISPLAY"
