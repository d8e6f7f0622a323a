#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine on a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
bash scripts/setup.sh
bash scripts/build.sh
source scripts/wine-session.sh
qb_session_start
cd "$BUILD_DIR"
ctest --output-on-failure -j "${QB_TEST_JOBS:-1}" "$@"
