#!/usr/bin/env bash
# Archive loading side by side: Quillbox's load, its floor, and `unzip -Z1` listing the same
# archive on the Linux side; plus showing a 1 MB template. BUILD_DIR as for the other scripts.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bench_build bench_archive_load
qb_session_start
work="$BUILD_DIR/bench-archive"
mkdir -p "$work"
wine "$BUILD_DIR/bin/bench_archive_load.exe" "$(win "$work")" | tr -d '\r'
best=""
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  unzip -Z1 "$work/qb_bench_catalogue.zip" >/dev/null
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "unzip -Z1 on the same archive (best of 5): ${best} ms"
rm -rf "$work"
