# A template folder whose names differ only in letter case (folders "Demo" and "demo", files
# "b.pb" and "B.pb", sub-folders "Sub" and "sub"), the same files as the archive fixture "case
# twins" of folder_source_test.cpp. Made on the build machine because a Windows program cannot
# make such names. MODE=make builds it, MODE=remove takes it away.
#   cmake -DFOLDER=<folder> -DMODE=make|remove -P case_twins.cmake
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${FOLDER}")
if(MODE STREQUAL "make")
  file(WRITE "${FOLDER}/Templates/Demo/b.pb" "; lower\r\nopenwindow()\r\n")
  file(WRITE "${FOLDER}/Templates/Demo/B.pb" "; upper\r\nOpenWindow()\r\nOpenWindow()\r\n")
  file(WRITE "${FOLDER}/Templates/demo/a.pb" "OPENWINDOW\r\n")
  file(WRITE "${FOLDER}/Templates/Demo/Sub/x.pb" "x")
  file(WRITE "${FOLDER}/Templates/Demo/sub/y.pb" "y")
endif()
