#!/usr/bin/env bash
# Configures and builds Quillbox, its stand-ins, tests and benchmarks (BUILD_DIR, default build/).
# This is the test build: every run-time check on (cmake/runtime_checks.cmake). QB_RUNTIME_CHECKS
# selects others (release, none, or a list), for example to measure their cost.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-$PWD/build}
checks=${QB_RUNTIME_CHECKS:-all}
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] || ! grep -qxF "QB_RUNTIME_CHECKS:STRING=$checks" "$BUILD_DIR/CMakeCache.txt"; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
        "-DQB_RUNTIME_CHECKS=$checks" >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$(nproc)" "$@"
