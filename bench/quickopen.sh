#!/usr/bin/env bash
# The quick-open palette's filtering and ranking per keystroke over the search benchmark's
# archive (made by bench_search.exe on the first run, as bench/search.sh does), and listing the
# declarations of a 1 MB template. Build first (scripts/build.sh); BUILD_DIR as for the others.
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
wine "$BUILD_DIR/bin/bench_quickopen.exe" "Z:${ARCHIVE//\//\\}" | tr -d '\r'
qb_session_stop
