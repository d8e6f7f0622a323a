# Sourced by the benchmark scripts: the repository as the current folder, BUILD_DIR, the search
# benchmark's archive ARCHIVE (its own unless named), and these helpers.
cd "$(dirname "${BASH_SOURCE[0]}")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
ARCHIVE=${ARCHIVE:-$BUILD_DIR/bench/search.zip}
mkdir -p "$(dirname "$ARCHIVE")"
source scripts/wine-session.sh

# A path as Wine's Windows side names it.
win() { echo "Z:$1" | tr '/' '\\'; }
# Builds one benchmark program (configured anew, so that a new bench/*.cpp is found).
bench_build() {
  if [ -f "$BUILD_DIR/CMakeCache.txt" ]; then cmake "$BUILD_DIR" >/dev/null; fi
  bash scripts/build.sh --target "$1" >/dev/null
}
# Makes the search benchmark's archive on the first run (inside a Wine session).
bench_archive() {
  if [ ! -f "$ARCHIVE" ]; then wine "$BUILD_DIR/bin/bench_search.exe" --make "$(win "$ARCHIVE")" | tr -d '\r'; fi
}
