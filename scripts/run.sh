#!/usr/bin/env bash
# Builds Quillbox and runs it on the demo archive with the stand-in PureBasic installation.
# With a display it opens there; without one it runs on a virtual display, saves a screenshot
# (build/demo/screenshot.png) and closes again.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
bash scripts/setup.sh
bash scripts/build.sh
source scripts/wine-session.sh
source scripts/demo-folder.sh
if [ -n "${DISPLAY:-}" ]; then DISPLAY_KEEP=1; fi
qb_session_start
qb_demo_prepare
if [ -n "${DISPLAY_KEEP:-}" ]; then
  wine "$QB_DEMO_DIR/Quillbox.exe"
else
  wine explorer /desktop=Quillbox,1024x720 "$QB_DEMO_DIR/Quillbox.exe" >/dev/null 2>&1 &
  sleep "${QB_SCREENSHOT_DELAY:-6}"
  /usr/bin/import -window root -crop 1024x720+0+0 +repage "$BUILD_DIR/demo/screenshot.png"
  echo "run: screenshot saved to $BUILD_DIR/demo/screenshot.png"
fi
