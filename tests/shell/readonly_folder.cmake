# A program folder that cannot be written, as "C:\Program Files\Quillbox\" is for a user: a copy of
# Quillbox.exe in a folder made immutable (chattr +i), which holds for root too, so Wine refuses to
# make files there. MODE=make builds it, MODE=remove takes it away again. Where the file system
# has no such attribute, the folder is left writable and marked, and the test that needs it skips.
#   cmake -DFOLDER=<folder> -DBIN=<bin folder> -DMODE=make|remove -P readonly_folder.cmake
cmake_minimum_required(VERSION 3.20)
find_program(CHATTR chattr)
if(EXISTS "${FOLDER}" AND CHATTR)
  execute_process(COMMAND "${CHATTR}" -i "${FOLDER}" RESULT_VARIABLE ignored ERROR_QUIET)
endif()
file(REMOVE_RECURSE "${FOLDER}")
if(MODE STREQUAL "make")
  file(MAKE_DIRECTORY "${FOLDER}")
  file(COPY "${BIN}/Quillbox.exe" DESTINATION "${FOLDER}")
  set(result 1)
  if(CHATTR)
    execute_process(COMMAND "${CHATTR}" +i "${FOLDER}" RESULT_VARIABLE result ERROR_QUIET)
  endif()
  if(NOT result EQUAL 0)
    file(WRITE "${FOLDER}/writable" "chattr +i is not to be had here\n")
  endif()
endif()
