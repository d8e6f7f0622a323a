# A template folder whose links lead back up, to itself, to a folder already inside it and twice to
# one folder outside it, plus a link to a template and one that leads nowhere. Made on the build
# machine because Wine cannot make links itself. MODE=make builds it, MODE=remove takes it away.
#   cmake -DFOLDER=<folder> -DMODE=make|remove -P linked_folders.cmake
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${FOLDER}")
if(MODE STREQUAL "make")
  file(WRITE "${FOLDER}/Templates/Top.pb" "; top\r\n")
  file(WRITE "${FOLDER}/Templates/Lib/Draw.pbi" "; draw\r\n")
  file(WRITE "${FOLDER}/Outside/Shared.pb" "; shared\r\n")
  file(CREATE_LINK ".." "${FOLDER}/Templates/Lib/Up" SYMBOLIC)
  file(CREATE_LINK "." "${FOLDER}/Templates/Lib/Self" SYMBOLIC)
  file(CREATE_LINK "Lib" "${FOLDER}/Templates/Again" SYMBOLIC)
  file(CREATE_LINK "../Outside" "${FOLDER}/Templates/Outside" SYMBOLIC)
  file(CREATE_LINK "../Outside" "${FOLDER}/Templates/Zoutside" SYMBOLIC)
  file(CREATE_LINK "Lib/Draw.pbi" "${FOLDER}/Templates/Linked.pbi" SYMBOLIC)
  file(CREATE_LINK "Missing" "${FOLDER}/Templates/Nowhere.pb" SYMBOLIC)
  file(CREATE_LINK "Missing" "${FOLDER}/Templates/NowhereFolder" SYMBOLIC)
endif()
