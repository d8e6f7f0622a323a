# minizip is not packaged for MinGW: its sources come with Debian's zlib source package.
qb_fetch_source(zlib "zlib-*/contrib/minizip/unzip.c" MINIZIP_DIR)

find_library(ZLIB_STATIC NAMES libz.a z REQUIRED)
find_path(ZLIB_INCLUDE zlib.h REQUIRED)

add_library(minizip STATIC "${MINIZIP_DIR}/unzip.c" "${MINIZIP_DIR}/ioapi.c")
target_include_directories(minizip SYSTEM PUBLIC "${MINIZIP_DIR}" "${ZLIB_INCLUDE}")
target_link_libraries(minizip PUBLIC "${ZLIB_STATIC}")
# Third-party code: keep its warnings out of the project's build output.
target_compile_options(minizip PRIVATE -w)
