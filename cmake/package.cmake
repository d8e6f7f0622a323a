# The release package, made by `cmake --build <build> --target package`: Quillbox-<version>-win32.zip
# holding Quillbox.exe, a read-me for Windows users, the licence and the licence of libdeflate,
# which Quillbox.exe contains (the texts with Windows line ends), at the top of the zip so that
# they land in the folder the user unpacks into.
set(QB_PACKAGE_FILES "${CMAKE_BINARY_DIR}/package")
configure_file(packaging/ReadMe.txt.in "${QB_PACKAGE_FILES}/ReadMe.txt" @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE "${QB_PACKAGE_FILES}/LICENSE.txt" @ONLY NEWLINE_STYLE CRLF)
configure_file("${LIBDEFLATE_DIR}/COPYING" "${QB_PACKAGE_FILES}/libdeflate-LICENSE.txt" @ONLY NEWLINE_STYLE CRLF)

install(TARGETS Quillbox RUNTIME DESTINATION .)
install(FILES "${QB_PACKAGE_FILES}/ReadMe.txt" "${QB_PACKAGE_FILES}/LICENSE.txt"
              "${QB_PACKAGE_FILES}/libdeflate-LICENSE.txt" DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Quillbox)
set(CPACK_PACKAGE_VENDOR "the Quillbox authors")
set(CPACK_PACKAGE_FILE_NAME "Quillbox-${PROJECT_VERSION}-win32")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# Users get the release build only: a build folder of another type (a debug build) or with
# other run-time checks (the test build, which has them all) refuses to make the package.
set(CPACK_QB_BUILD_TYPE "${CMAKE_BUILD_TYPE}")
set(CPACK_QB_CHECKS "${QB_CHECKS}")
set(CPACK_QB_RELEASE_CHECKS "${QB_CHECKS_RELEASE}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/package-release-only.cmake")
include(CPack)
