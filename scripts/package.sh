#!/usr/bin/env bash
# Makes the release package, build/Quillbox-<version>-win32.zip (Quillbox.exe, ReadMe.txt,
# LICENSE.txt, libdeflate-LICENSE.txt): installs what is missing, builds, and packs through CMake's
# package target.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
bash scripts/setup.sh
bash scripts/build.sh --target package
