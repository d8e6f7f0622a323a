# Sourced by the scripts: a virtual display and a private Wine prefix inside the build
# tree, started once, and stopped again by qb_session_stop (also on exit). Beside it a copy of
# that prefix whose display scale is 150 % (144 DPI), for the tests and screenshots of the scaled
# layout; everything else runs at 96 DPI. Expects BUILD_DIR to be set.

qb_session_start() {
  # Wine names files on Linux in the locale's character set: without UTF-8 (a bare machine's C
  # locale), a file or folder named in Greek or Chinese cannot be made at all.
  if [ "$(locale charmap 2>/dev/null)" != "UTF-8" ]; then export LC_ALL=C.UTF-8; fi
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
  qb_prefix_fonts
  qb_scaled_prefix
  local prefix
  for prefix in "$WINEPREFIX" "$QB_WINEPREFIX_144"; do
    WINEPREFIX=$prefix wineserver -p >/dev/null 2>&1 || true  # fails when one already runs
    # Start Wine's background services now, detached from our output: started by the first
    # test instead, they would inherit its output pipe and CTest would wait for them.
    WINEPREFIX=$prefix wine cmd /c exit </dev/null >/dev/null 2>&1 || true
    # A program that crashes (a run-time check of the test build traps) ends at once with
    # "wine: Unhandled ... exception" in the output, instead of waiting on Wine's crash dialog.
    WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      </dev/null >/dev/null 2>&1 || true
    WINEPREFIX=$prefix qb_prefix_font_links
  done
  trap qb_session_stop EXIT
}

# The 144-DPI prefix: a copy of the main one (made again when the main one's fonts change) with
# HKCU\Control Panel\Desktop LogPixels = 144, which Wine reads when its server starts.
qb_scaled_prefix() {
  export QB_WINEPREFIX_144="$BUILD_DIR/wineprefix-144"
  local marker="$QB_WINEPREFIX_144/quillbox-dpi-144"
  local fonts="$WINEPREFIX/drive_c/windows/Fonts/quillbox-fonts-3"
  [ -f "$marker" ] && [ "$marker" -nt "$fonts" ] && return 0
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$QB_WINEPREFIX_144"
  cp -a "$WINEPREFIX" "$QB_WINEPREFIX_144"
  WINEPREFIX=$QB_WINEPREFIX_144 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f \
    >/dev/null 2>&1
  WINEPREFIX=$QB_WINEPREFIX_144 wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX=$QB_WINEPREFIX_144 wineserver -w >/dev/null 2>&1 || true
  touch "$marker"
}

# Wine does not find the fonts of Debian's fonts-wine by itself: copy them into the prefix, with
# a Wingdings of the project's own in place of Wine's, which lacks the glyphs Quillbox's buttons
# use, and Liberation Mono (metrically compatible) standing in for Courier New.
# The font links: Wine writes its own for the interface fonts again whenever it starts under
# another code page (the Russian and Chinese test runs), so they are set at every session start.
qb_prefix_font_links() {
  local face
  for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Courier New" "Liberation Mono"; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$face" \
      /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f </dev/null >/dev/null 2>&1 || true
  done
}

qb_prefix_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" here marker
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  marker="$fonts/quillbox-fonts-3"
  [ -f "$marker" ] && [ "$marker" -nt "$here/glyph-font.py" ] && return 0
  mkdir -p "$fonts"
  for f in /usr/share/wine/fonts/*.ttf; do
    [ "$(basename "$f")" = wingding.ttf ] || cp -f "$f" "$fonts/"
  done
  cp -f /usr/share/fonts/truetype/liberation/LiberationMono-*.ttf "$fonts/" 2>/dev/null || true
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Courier New" /d "Liberation Mono" /f >/dev/null 2>&1
  # Names and templates in Chinese and Greek: the user-interface and code fonts fall back to
  # WenQuanYi Micro Hei (CJK, Greek, Cyrillic) for the characters they lack, as Windows links its
  # own fonts to its CJK fonts.
  cp -f /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$fonts/" 2>/dev/null || true
  if /usr/bin/python3 "$here/glyph-font.py" "$fonts/wingding.ttf" >/dev/null 2>&1; then
    touch "$marker"
  else
    echo "wine: could not make the glyph font (fontforge missing?)" >&2
  fi
  wineserver -k >/dev/null 2>&1 || true
}

qb_session_stop() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${QB_WINEPREFIX_144:-}" ] && { WINEPREFIX=$QB_WINEPREFIX_144 wineserver -k >/dev/null 2>&1 || true; }
  if [ -n "${QB_XVFB_PID:-}" ]; then kill "$QB_XVFB_PID" 2>/dev/null || true; wait "$QB_XVFB_PID" 2>/dev/null; fi
  QB_XVFB_PID=
}
