#!/usr/bin/env bash
# The quick-open palette's filtering and ranking per keystroke over the search benchmark's
# archive (made by bench_search.exe on the first run, as bench/search.sh does), and listing the
# declarations of a 1 MB template. Build first (scripts/build.sh); BUILD_DIR as for the others.
set -euo pipefail
source "$(dirname "$0")/common.sh"
qb_session_start
bench_archive
wine "$BUILD_DIR/bin/bench_quickopen.exe" "$(win "$ARCHIVE")" | tr -d '\r'
qb_session_stop
