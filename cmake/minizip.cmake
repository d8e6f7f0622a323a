# minizip is not packaged for MinGW: its sources come from Debian's zlib source
# package, fetched into the build tree on first configure, and are built here as
# a static library. Nothing of it lives in the repository.
set(QB_DEPS_DIR "${CMAKE_BINARY_DIR}/_deps")
file(GLOB _minizip_dirs "${QB_DEPS_DIR}/zlib-*/contrib/minizip")
if(NOT _minizip_dirs)
  file(MAKE_DIRECTORY "${QB_DEPS_DIR}")
  message(STATUS "Fetching the zlib source package for minizip")
  execute_process(COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/fetch-minizip.sh" "${QB_DEPS_DIR}")
  file(GLOB _minizip_dirs "${QB_DEPS_DIR}/zlib-*/contrib/minizip")
  if(NOT _minizip_dirs)
    message(FATAL_ERROR "minizip sources not found: run scripts/setup.sh (needs a deb-src entry)")
  endif()
endif()
list(GET _minizip_dirs 0 MINIZIP_DIR)

find_library(ZLIB_STATIC NAMES libz.a z REQUIRED)
find_path(ZLIB_INCLUDE zlib.h REQUIRED)

add_library(minizip STATIC "${MINIZIP_DIR}/unzip.c" "${MINIZIP_DIR}/ioapi.c")
target_include_directories(minizip SYSTEM PUBLIC "${MINIZIP_DIR}" "${ZLIB_INCLUDE}")
target_link_libraries(minizip PUBLIC "${ZLIB_STATIC}")
# Third-party code: keep its warnings out of the project's build output.
target_compile_options(minizip PRIVATE -w)
