#!/usr/bin/env bash
# The same 20,000 templates as a folder beside an archive (bench_folder_load.exe under Wine): the
# catalogue and the load into the tree of each, every template read whole as a search reads them.
# The templates are made in $BUILD_DIR/bench-folder on the first run and kept for the next.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bench_build bench_folder_load
qb_session_start
work="$BUILD_DIR/bench-folder"
mkdir -p "$work"
wine "$BUILD_DIR/bin/bench_folder_load.exe" "$(win "$work")" | tr -d '\r'
