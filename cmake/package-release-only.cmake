# Read by cpack before it packs: the package is made from a release build only.
if(NOT CPACK_QB_BUILD_TYPE STREQUAL "Release" OR NOT "${CPACK_QB_CHECKS}" STREQUAL "${CPACK_QB_RELEASE_CHECKS}")
  message(FATAL_ERROR "Quillbox: the package is made from a release build, and this build folder is "
                      "'${CPACK_QB_BUILD_TYPE}' with the run-time checks '${CPACK_QB_CHECKS}' (a release "
                      "build: 'Release' with '${CPACK_QB_RELEASE_CHECKS}'). scripts/package.sh makes one.")
endif()
