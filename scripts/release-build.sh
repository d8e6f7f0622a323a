#!/usr/bin/env bash
# The release build, what users get, and its package: a build folder of its own (RELEASE_DIR,
# default <BUILD_DIR>/release) with the run-time checks the release keeps (QB_RUNTIME_CHECKS=
# release, cmake/runtime_checks.cmake) and without the tests; it builds Quillbox.exe and packs it
# into <RELEASE_DIR>/Quillbox-<version>-win32.zip. It shares the third-party sources that
# BUILD_DIR (the test build) fetched. Arguments go to cmake --build.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-$PWD/build}
RELEASE_DIR=${RELEASE_DIR:-$BUILD_DIR/release}
cmake -S . -B "$RELEASE_DIR" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
      -DQB_RUNTIME_CHECKS=release -DQB_TESTS=OFF "-DQB_DEPS_DIR=$BUILD_DIR/_deps" >/dev/null
cmake --build "$RELEASE_DIR" -j "$(nproc)" --target package "$@"
