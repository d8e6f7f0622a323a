// Not built yet.
#include "build/compile_run.h"

// The empty path is the header's failure value, whatever the arguments.
std::string ExtractForCompile(const std::string&, const std::string&) { return std::string(); }
void CompileAndRun(const std::string&) {}
