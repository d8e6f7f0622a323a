# libdeflate inflates whole entries in one call, far faster than zlib's streaming inflate. It is
# not packaged for MinGW: Debian's source package is built here. It picks its SSE2, PCLMUL, AVX2
# and BMI2 code paths at run time, so the plain i686 target serves every processor.
qb_fetch_source(libdeflate "libdeflate-*/libdeflate.h" LIBDEFLATE_DIR)

file(GLOB LIBDEFLATE_SOURCES "${LIBDEFLATE_DIR}/lib/*.c" "${LIBDEFLATE_DIR}/lib/x86/*.c")
add_library(libdeflate STATIC ${LIBDEFLATE_SOURCES})
target_include_directories(libdeflate SYSTEM PUBLIC "${LIBDEFLATE_DIR}")
set_target_properties(libdeflate PROPERTIES OUTPUT_NAME deflate C_STANDARD 99 C_EXTENSIONS OFF)
target_compile_options(libdeflate PRIVATE -O2 -w)
