// Entry of every executable the stand-in compiler makes: runs the source attached to its own file.
#include <windows.h>

#include <fstream>
#include <sstream>

#include "interpreter.h"
#include "pb_source.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string source;
  if (AttachedSource(bytes.str(), source)) RunProgram(source);
  return 0;
}
