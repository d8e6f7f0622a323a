#include "support/build_paths.h"

std::string WindowsPathOf(const std::string& linuxPath) {
  std::string path = "Z:" + linuxPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  if (path.back() != '\\') path += '\\';
  return path;
}

std::string BinFolder() { return WindowsPathOf(QB_BIN_DIR); }

std::string StandInInstallation() { return WindowsPathOf(QB_PB_INSTALL); }
