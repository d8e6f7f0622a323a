#!/usr/bin/env bash
# Quillbox's archive search (bench_search.exe under Wine) next to ugrep -z and zipgrep on the
# same archive and the same words, in one run. Build first (scripts/build.sh).
#   BUILD_DIR=... bash bench/search.sh            (SKIP_ZIPGREP=1 leaves out the slow zipgrep)
#   ARCHIVE=/path/to/templates.zip bash bench/search.sh   searches that archive instead of the
#                                                 benchmark's own (built on the first run)
#   STRESS=10000 bash bench/search.sh             also starts and cancels that many searches at
#                                                 random moments and reports the threads left
# Figures are for a release-checks build: BUILD_DIR=$PWD/build-rel QB_RUNTIME_CHECKS=release
# bash scripts/build.sh, then BUILD_DIR=$PWD/build-rel bash bench/search.sh.
set -euo pipefail
source "$(dirname "$0")/common.sh"
qb_session_start
echo "== Quillbox (in-process under Wine, best of 5)"
wine "$BUILD_DIR/bin/bench_search.exe" "Z:${ARCHIVE//\//\\}"
echo
wine "$BUILD_DIR/bin/bench_search.exe" --costs
if [ -n "${STRESS:-}" ]; then
  echo
  wine "$BUILD_DIR/bin/bench_search.exe" --stress "Z:${ARCHIVE//\//\\}" "$STRESS"
fi
qb_session_stop

# Best of three wall-clock times in ms, and the number of files the command listed.
best_of_3() {
  local best="" count=0
  for _ in 1 2 3; do
    local start end ms
    start=$(date +%s%N)
    count=$("$@" | wc -l || true)  # nothing found is a result, not a failure
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  printf "%8d ms %8d files   %s\n" "$best" "$count" "$*"
}

echo
echo "== Linux side, same archive"
members=(--include='*.pb' --include='*.pbi')
best_of_3 sh -c "unzip -Z1 '$ARCHIVE' | grep -a -E '\\.(pb|pbi)\$' | sed 's|.*/||' | grep -a -i move"
best_of_3 ugrep -z -l -F -i "${members[@]}" openwindow "$ARCHIVE"
best_of_3 ugrep -z -l -F "${members[@]}" OpenWindow "$ARCHIVE"
best_of_3 ugrep -z -l -i --files --bool "${members[@]}" 'openwindow buttongadget receivenetworkdata' "$ARCHIVE"
best_of_3 ugrep -z -l --files --bool "${members[@]}" 'OpenWindow ButtonGadget ReceiveNetworkData' "$ARCHIVE"
if [ -z "${SKIP_ZIPGREP:-}" ]; then
  # zipgrep runs unzip once per member and cannot require several words; one word, one run.
  start=$(date +%s%N)
  count=$(zipgrep -l -i openwindow "$ARCHIVE" '*.pb' '*.pbi' | wc -l || true)
  end=$(date +%s%N)
  printf "%8d ms %8d files   zipgrep -l -i openwindow (one run)\n" $(( (end - start) / 1000000 )) "$count"
fi
