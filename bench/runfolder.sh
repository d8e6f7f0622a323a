#!/usr/bin/env bash
# Preparing a compile and run's working folder in the search benchmark's archive (made by
# bench_search.exe on the first run, as bench/search.sh does), with folders of ten includes and
# of 1,000 files added. Build first (scripts/build.sh); BUILD_DIR as for the others.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
ARCHIVE=${ARCHIVE:-$BUILD_DIR/bench/search.zip}
mkdir -p "$(dirname "$ARCHIVE")"
source scripts/wine-session.sh
qb_session_start
if [ ! -f "$ARCHIVE" ]; then
  wine "$BUILD_DIR/bin/bench_search.exe" --make "Z:${ARCHIVE//\//\\}" | tr -d '\r'
fi
wine "$BUILD_DIR/bin/bench_runfolder.exe" "Z:${ARCHIVE//\//\\}" | tr -d '\r'
qb_session_stop
