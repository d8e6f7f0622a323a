#!/usr/bin/env bash
# Makes the release package, build/release/Quillbox-<version>-win32.zip (Quillbox.exe, ReadMe.txt,
# LICENSE.txt, libdeflate-LICENSE.txt): installs what is missing, then builds the release build
# and packs it through CMake's package target (scripts/release-build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
bash scripts/setup.sh
bash scripts/release-build.sh
