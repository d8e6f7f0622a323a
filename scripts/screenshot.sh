#!/usr/bin/env bash
# Photographs Quillbox on the virtual display, in Wine's virtual desktop (which draws window
# frames): the main window with a search result shown, the Options window, and the main window
# with the colours imported from the demo's Purebasic.prefs. Writes docs/*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
bash scripts/build.sh >/dev/null
source scripts/wine-session.sh
source scripts/demo-folder.sh
qb_session_start
qb_demo_prepare
rm -f "$QB_DEMO_DIR/Quillbox.ini"; qb_demo_prepare   # always the demo's own settings
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')" 2>/dev/null)
mkdir -p "$appdata/Purebasic" && cp demo/Purebasic.prefs "$appdata/Purebasic/Purebasic.prefs"
signals="$BUILD_DIR/demo/signals"; rm -rf "$signals"; mkdir -p "$signals" docs
win() { echo "Z:$1" | tr '/' '\\'; }
wine explorer /desktop=Quillbox,900x640 "$BUILD_DIR/bin/qb_screenshots.exe" "$(win "$QB_DEMO_DIR")" "$(win "$signals")" \
  >/dev/null 2>&1 &
for scene in main setup imported; do
  for _ in $(seq 300); do [ -e "$signals/$scene.ready" ] && break; sleep 0.1; done
  [ -e "$signals/$scene.ready" ] || { echo "screenshot: scene $scene did not come up" >&2; exit 1; }
  /usr/bin/import -window root -crop 900x640+0+0 +repage "docs/$scene-window.png"
  touch "$signals/$scene.done"
  echo "screenshot: docs/$scene-window.png"
done
rm -f "$QB_DEMO_DIR/Quillbox.ini"  # the demo starts with its own settings again
