# Sourced by tests/wine/wine-session.sh and scripts/run-brenvik.sh: one
# private Xvfb display whose files live in a folder DIR.
#
#   start_xvfb DIR   starts Xvfb on a free display and exports DISPLAY;
#                    DIR/display holds the display's number, DIR/xvfb.pid
#                    the server's process, DIR/xvfb.log its output.
#                    Returns 1, with the log on standard error, when the
#                    server does not come up within ten seconds.
#   stop_xvfb DIR    ends that server, and only that one.
#
# Xvfb picks the free display itself and writes its number to fd 3, so
# parallel displays never collide.  setsid and closed streams keep it from
# holding the caller's pipes (a test runner's) open.
start_xvfb() {
  local dir=$1
  mkdir -p "$dir"
  rm -f "$dir/display.tmp"
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$dir/display.tmp" </dev/null >"$dir/xvfb.log" 2>&1 &
  echo $! >"$dir/xvfb.pid"
  local _
  for _ in $(seq 1 100); do
    [ -s "$dir/display.tmp" ] && break
    sleep 0.1
  done
  if [ ! -s "$dir/display.tmp" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    stop_xvfb "$dir"
    return 1
  fi
  tr -d '\n' <"$dir/display.tmp" >"$dir/display"
  rm -f "$dir/display.tmp"
  DISPLAY=":$(cat "$dir/display")"
  export DISPLAY
}

stop_xvfb() {
  local dir=$1
  if [ -f "$dir/xvfb.pid" ]; then
    kill "$(cat "$dir/xvfb.pid")" >/dev/null 2>&1 || true
    rm -f "$dir/xvfb.pid"
  fi
  rm -f "$dir/display"
}
