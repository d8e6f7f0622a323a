#include "support/build_paths.h"

#include <windows.h>

#include "support/test_folder.h"

std::string WindowsPathOf(const std::string& linuxPath) {
  std::string path = "Z:" + linuxPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  // "/opt/qb" becomes "Z:\opt\qb\", and a path that already ends in a slash gets no second
  // separator.
  if (path.back() != '\\') path += '\\';
  return path;
}

std::string BinFolder() { return WindowsPathOf(QB_BIN_DIR); }

std::string StandInInstallation() { return WindowsPathOf(QB_PB_INSTALL); }

std::string CopyStandInInstallation(const std::string& folder) {
  for (const char* file : {"Compilers\\PBCompiler.exe", "Compilers\\PBRunner.exe", "Compilers\\Scintilla.dll",
                           "Library SDK\\Syntax Highlighting\\SyntaxHilighting.dll"}) {
    const std::string target = folder + file;
    // CopyFileA creates no folders, so the target's folder must exist first.
    CreateFolders(target.substr(0, target.find_last_of('\\') + 1));
    CopyFileA((StandInInstallation() + file).c_str(), target.c_str(), FALSE);
  }
  return folder;
}
