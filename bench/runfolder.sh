#!/usr/bin/env bash
# Preparing a compile and run's working folder in the search benchmark's archive (made by
# bench_search.exe on the first run, as bench/search.sh does), with folders of ten includes and
# of 1,000 files added. Build first (scripts/build.sh); BUILD_DIR as for the others.
set -euo pipefail
source "$(dirname "$0")/common.sh"
qb_session_start
bench_archive
wine "$BUILD_DIR/bin/bench_runfolder.exe" "$(win "$ARCHIVE")" | tr -d '\r'
qb_session_stop
