#!/usr/bin/env bash
# The same 20,000 templates as a folder beside an archive (bench_folder_load.exe under Wine): the
# catalogue and the load into the tree of each, every template read whole as a search reads them.
# The templates are made in $BUILD_DIR/bench-folder on the first run and kept for the next.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
[ -f "$BUILD_DIR/CMakeCache.txt" ] && cmake "$BUILD_DIR" >/dev/null
bash scripts/build.sh --target bench_folder_load >/dev/null
source scripts/wine-session.sh
qb_session_start
work="$BUILD_DIR/bench-folder"
mkdir -p "$work"
wine "$BUILD_DIR/bin/bench_folder_load.exe" "Z:$(echo "$work" | tr '/' '\\')" | tr -d '\r'
