#!/usr/bin/env bash
# The long fuzz run: ARCHIVES mutated archives, SETTINGS settings/prefs pairs and TEXTS templates
# (1,000,000, 1,000,000 and 200,000 unless set), split over JOBS processes (the cores but one),
# each from its own seed (SEED*1000 + its number), under its own copy of the test prefix (so
# that they do not queue at one wineserver) and its own virtual display. Prints each process's
# figures and the totals; exits non-zero when a process found a fault, crashed, trapped or hung:
# its inputs are then in $OUT/found-<n>. Build first (bash scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
ARCHIVES=${ARCHIVES:-1000000}
SETTINGS=${SETTINGS:-1000000}
TEXTS=${TEXTS:-200000}
JOBS=${JOBS:-$(( $(nproc) > 1 ? $(nproc) - 1 : 1 ))}
SEED=${SEED:-1}
OUT=${OUT:-$BUILD_DIR/fuzz-long}
# The drivers write and remove thousands of files a second: in memory where the system has it.
WORK=${WORK:-$( [ -d /dev/shm ] && echo /dev/shm || echo "$OUT")}
source scripts/wine-session.sh
qb_session_start
mkdir -p "$OUT"
driver=$(winepath -w "$BUILD_DIR/bin/qb_fuzz.exe")

share() { echo $(( $1 / JOBS + ($2 <= $1 % JOBS ? 1 : 0) )); }

xvfbs=()
runs=()
stop_displays() { for pid in "${xvfbs[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap 'stop_displays; qb_session_stop' EXIT

started=$(date +%s)
for n in $(seq "$JOBS"); do
  prefix="$OUT/prefix-$n"
  [ -f "$prefix/system.reg" ] || cp -a "$WINEPREFIX" "$prefix"
  display=$(( 600 + n ))
  while [ -e "/tmp/.X$display-lock" ]; do display=$(( display + 50 )); done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfbs+=($!)
  rm -rf "$OUT/found-$n"
  (
    sleep 1
    export WINEPREFIX="$prefix" DISPLAY=":$display"
    rc=0
    wine "$driver" --seed $(( SEED * 1000 + n )) --archives "$(share "$ARCHIVES" "$n")" \
      --settings "$(share "$SETTINGS" "$n")" --texts "$(share "$TEXTS" "$n")" \
      --work "$(winepath -w "$WORK/qb-fuzz-$n")" --out "$(winepath -w "$OUT/found-$n")" >"$OUT/job-$n.log" 2>&1 || rc=$?
    echo "$rc" >"$OUT/job-$n.rc"
    wineserver -k >/dev/null 2>&1 || true
  ) &
  runs+=($!)
done
for pid in "${runs[@]}"; do wait "$pid" || true; done
finished=$(date +%s)

failed=0
for n in $(seq "$JOBS"); do
  rc=$(cat "$OUT/job-$n.rc" 2>/dev/null || echo missing)
  echo "job $n (exit $rc):"
  grep -a '^fuzz' "$OUT/job-$n.log" | tr -d '\r' | sed 's/^/  /' 
  [ "$rc" = 0 ] || failed=1
done
cat "$OUT"/job-*.log | tr -d '\r' | awk -v wall=$(( finished - started )) -v jobs="$JOBS" '
  /^fuzz seed .* in .* s \(/ {
    kind = $5; count[kind] += $4
    for (i = 6; i <= NF; i++) {
      if ($i ~ /^\(.*\/s\);$/) { r = $i; gsub(/[^0-9.]/, "", r); rate[kind] += r }
      if ($i == "MB" && $(i - 1) + 0 > peak) peak = $(i - 1) + 0
    }
  }
  END {
    printf "total in %d s over %d processes:", wall, jobs
    for (k in count) printf " %d %s (%.0f/s all told);", count[k], k, rate[k]
    printf " highest peak memory %.1f MB above the start\n", peak
  }'
exit "$failed"
