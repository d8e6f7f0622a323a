# Read by cpack before it packs: the package is made from a release build only.
if(NOT CPACK_QB_BUILD_TYPE STREQUAL "Release")
  message(FATAL_ERROR "Quillbox: the package is made from a release build, and this build folder is "
                      "'${CPACK_QB_BUILD_TYPE}'. Configure one with -DCMAKE_BUILD_TYPE=Release.")
endif()
