# Sourced by the scripts: a virtual display and a private Wine prefix inside the build
# tree, started once, and stopped again by qb_session_stop (also on exit).
# Expects BUILD_DIR to be set.

qb_session_start() {
  export WINEPREFIX="$BUILD_DIR/wineprefix"
  export WINEDEBUG=-all
  export WINEARCH=win32
  if [ -z "${DISPLAY_KEEP:-}" ]; then
    # A free display number, so that two runs on one machine do not collide.
    local n=$(( 90 + RANDOM % 400 ))
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    QB_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine: creating a private prefix in $WINEPREFIX"
    WINEDLLOVERRIDES="mscoree=;mshtml=" wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  wineserver -p >/dev/null 2>&1
  # Start Wine's background services now, detached from our output: started by the first
  # test instead, they would inherit its output pipe and CTest would wait for them.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  trap qb_session_stop EXIT
}

qb_session_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${QB_XVFB_PID:-}" ]; then kill "$QB_XVFB_PID" 2>/dev/null || true; wait "$QB_XVFB_PID" 2>/dev/null; fi
  QB_XVFB_PID=
}
