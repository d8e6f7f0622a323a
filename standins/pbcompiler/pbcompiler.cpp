// Stand-in for PureBasic's command-line compiler.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "/VERSION") == 0) {
      // Tests set the first line through the environment, which the compiler inherits.
      const char* line = std::getenv("PBCOMPILER_VERSION_LINE");
      std::printf("%s\r\n", line ? line : "PureBasic v4.10 (Windows - x86)");
      return 0;
    }
  }
  std::printf("PureBasic stand-in compiler\r\n");
  return 0;
}
