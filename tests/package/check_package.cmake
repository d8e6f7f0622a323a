# The release package as users get it: made by scripts/release-build.sh in the release folder
# beside this build folder (<BUILD_DIR>/release, which scripts/package.sh makes too), and unpacked:
# Quillbox.exe exactly as that build made it, needing no MinGW DLL, ReadMe.txt, LICENSE.txt and
# libdeflate-LICENSE.txt with Windows line ends, nothing else. This build folder itself, unless it
# is a release build, must refuse to pack.
# Arguments: -DCPACK=<cpack> -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -DVERSION=<x.y.z>
#            -DIS_RELEASE=<ON when BUILD_DIR is a release build> -DOBJDUMP=<objdump>
set(scratch "${BUILD_DIR}/package-check")
file(REMOVE_RECURSE "${scratch}")
if(NOT IS_RELEASE)
  execute_process(COMMAND "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${scratch}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0 OR NOT output MATCHES "the package is made from a release build")
    message(FATAL_ERROR "a build folder that is not a release build made a package:\n${output}")
  endif()
endif()

set(release "${BUILD_DIR}/release")
set(zip "${release}/Quillbox-${VERSION}-win32.zip")
file(REMOVE "${zip}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "BUILD_DIR=${BUILD_DIR}" bash "${SOURCE_DIR}/scripts/release-build.sh" -j 6
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS "${zip}")
  message(FATAL_ERROR "no ${zip}:\n${output}")
endif()
file(MAKE_DIRECTORY "${scratch}/unpacked")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${zip}" WORKING_DIRECTORY "${scratch}/unpacked"
                RESULT_VARIABLE result)
file(GLOB_RECURSE unpacked RELATIVE "${scratch}/unpacked" "${scratch}/unpacked/*")
list(SORT unpacked)
if(NOT result EQUAL 0 OR NOT unpacked STREQUAL "LICENSE.txt;Quillbox.exe;ReadMe.txt;libdeflate-LICENSE.txt")
  message(FATAL_ERROR "the package holds '${unpacked}'")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${release}/bin/Quillbox.exe" "${scratch}/unpacked/Quillbox.exe"
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "the packaged Quillbox.exe is not the one the release build made")
endif()
# Windows' own DLLs only: the MinGW runtime (libgcc, libstdc++, libssp, libwinpthread) is linked in.
execute_process(COMMAND "${OBJDUMP}" -p "${scratch}/unpacked/Quillbox.exe" OUTPUT_VARIABLE headers RESULT_VARIABLE result)
string(REGEX MATCHALL "DLL Name: [^\n]+" dlls "${headers}")
if(NOT result EQUAL 0 OR NOT dlls MATCHES "KERNEL32" OR dlls MATCHES "DLL Name: lib")
  message(FATAL_ERROR "the packaged Quillbox.exe imports '${dlls}'")
endif()

# What each text must say, as regular expressions (file(READ) gives the text without its CRs).
set(ReadMe.txt_says "^Quillbox ${VERSION}\n" "Quillbox\\.ini, beside Quillbox\\.exe" "LICENSE\\.txt")
set(LICENSE.txt_says "^MIT License\n" "Copyright \\(c\\) [0-9]+ the Quillbox authors\n")
set(libdeflate-LICENSE.txt_says "^Copyright 2016 Eric Biggers\n" "Permission is hereby granted")
foreach(name ReadMe.txt LICENSE.txt libdeflate-LICENSE.txt)
  # Every line ends with CR LF: in the bytes as hex pairs, no LF without a CR before it and no
  # CR without an LF after it.
  file(READ "${scratch}/unpacked/${name}" bytes HEX)
  string(REGEX REPLACE "(..)" " \\1" pairs "${bytes}")
  if(pairs MATCHES "^ 0a| (0[^d]|[^0].) 0a| 0d( (0[^a]|[^0].)|$)")
    message(FATAL_ERROR "${name} has line ends other than CR LF")
  endif()
  file(READ "${scratch}/unpacked/${name}" text)
  foreach(pattern IN LISTS ${name}_says)
    if(NOT text MATCHES "${pattern}")
      message(FATAL_ERROR "${name} does not say '${pattern}'")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${scratch}")
