#!/usr/bin/env bash
# Searches as a user waits for them, timed from outside the real Quillbox.exe
# (bench_search_window.exe): on the search benchmark's archive (ARCHIVE= names another) and on a
# collection of 800 templates named in other scripts; beside them the in-process search alone
# (bench_search.exe). Build first (scripts/build.sh).
set -euo pipefail
source "$(dirname "$0")/common.sh"
WORLD=$BUILD_DIR/bench/world.zip
qb_session_start
bench_archive >/dev/null
[ -e "$WORLD" ] || wine "$BUILD_DIR/bin/bench_search_window.exe" --make-world "$(win "$WORLD")"
echo "== from outside the process: click on Search until every row is listed and the window answers"
# names, at once and typed letter by letter; whole text with few (under 100), many (about 2,000) and most (about 10,000) templates
wine "$BUILD_DIR/bin/bench_search_window.exe" "$(win "$ARCHIVE")" \
  List names any  List typed any  SENDNETWORKSTRING text exact  ReplaceString text exact \
  EndStructure text exact  OpenWindow text any
wine "$BUILD_DIR/bin/bench_search_window.exe" "$(win "$WORLD")" \
  "图像" names any  "图像" typed any  OpenWindow text any  ReceiveNetworkData text any
echo
echo "== in-process, the search alone"
wine "$BUILD_DIR/bin/bench_search.exe" "$(win "$ARCHIVE")"
qb_session_stop
