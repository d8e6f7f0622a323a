// Entry of every executable the stand-in compiler makes: runs the source attached to its own file.
#include <windows.h>

#include <fstream>
#include <sstream>

#include "interpreter.h"
#include "own_path.h"
#include "pb_source.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  std::ifstream in(OwnPath(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string source;
  if (AttachedSource(bytes.str(), source)) RunProgram(source);
  return 0;
}
