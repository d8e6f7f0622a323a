#!/usr/bin/env bash
# Photographs Quillbox on the virtual display, in Wine's virtual desktop (which draws window
# frames): the main window with a search result shown, the demo's templates named in other
# scripts, the Options window, and the main window
# with the colours imported from the demo's Purebasic.prefs, at 100 %; the main and Options
# windows again at 150 % (the 144-DPI prefix). Writes docs/*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
bash scripts/build.sh >/dev/null
source scripts/wine-session.sh
source scripts/demo-folder.sh
qb_session_start
mkdir -p docs
win() { echo "Z:$1" | tr '/' '\\'; }

# photograph <desktop size> <file name ending> <scene>...: the scenes named are photographed,
# the others passed through.
photograph() {
  local size=$1 ending=$2; shift 2
  qb_demo_prepare
  rm -f "$QB_DEMO_DIR/Quillbox.ini"; qb_demo_prepare   # always the demo's own settings
  local appdata signals
  appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')" 2>/dev/null)
  mkdir -p "$appdata/Purebasic" && cp demo/Purebasic.prefs "$appdata/Purebasic/Purebasic.prefs"
  signals="$BUILD_DIR/demo/signals"; rm -rf "$signals"; mkdir -p "$signals"
  wine explorer /desktop=Quillbox,"$size" "$BUILD_DIR/bin/qb_screenshots.exe" "$(win "$QB_DEMO_DIR")" \
    "$(win "$signals")" >/dev/null 2>&1 &
  local desktop=$!
  for scene in main names setup imported; do
    for _ in $(seq 300); do [ -e "$signals/$scene.ready" ] && break; sleep 0.1; done
    [ -e "$signals/$scene.ready" ] || { echo "screenshot: scene $scene did not come up" >&2; exit 1; }
    if [[ " $* " == *" $scene "* ]]; then
      /usr/bin/import -window root -crop "$size+0+0" +repage "docs/$scene-window$ending.png"
      echo "screenshot: docs/$scene-window$ending.png"
    fi
    touch "$signals/$scene.done"
  done
  wait "$desktop" || true
  rm -f "$QB_DEMO_DIR/Quillbox.ini"  # the demo starts with its own settings again
}

photograph 900x640 "" main names setup imported
WINEPREFIX=$QB_WINEPREFIX_144 photograph 1250x960 -150 main setup
