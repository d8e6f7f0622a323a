#!/usr/bin/env bash
# CTest's emulator: runs one Windows test program under Wine. Its output goes through a file,
# because Wine may start long-lived helpers (the desktop's explorer.exe) from a test, and those
# would otherwise hold CTest's output pipe open after the test has ended.
log=$(mktemp)
wine "$@" >"$log" 2>&1
rc=$?
cat "$log"
rm -f "$log"
exit $rc
