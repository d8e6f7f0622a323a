# Makes the release package the way the package target does (into a scratch folder) and looks
# at what a user unpacks: Quillbox.exe exactly as built and tested, ReadMe.txt, LICENSE.txt and
# libdeflate-LICENSE.txt with Windows line ends, nothing else. A build folder that is not a release build must refuse.
# Arguments: -DCPACK=<cpack> -DBUILD_DIR=<build> -DVERSION=<x.y.z> -DBUILD_TYPE=<type> -DEXE=<Quillbox.exe>
set(scratch "${BUILD_DIR}/package-check")
file(REMOVE_RECURSE "${scratch}")
execute_process(COMMAND "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${scratch}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(NOT BUILD_TYPE STREQUAL "Release")
  if(result EQUAL 0 OR NOT output MATCHES "the package is made from a release build")
    message(FATAL_ERROR "a '${BUILD_TYPE}' build folder made a package:\n${output}")
  endif()
  return()
endif()

set(zip "${scratch}/Quillbox-${VERSION}-win32.zip")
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

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXE}" "${scratch}/unpacked/Quillbox.exe"
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "the packaged Quillbox.exe is not the one the build made and the tests ran")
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
