// Not built yet.
#include "build/compiler_version.h"

// Gives empty text for any path and leaves Env's folders as they were.
std::string CheckCompilerVersion(const std::string&) { return std::string(); }
std::string VersionTextFromOutput(const std::string&) { return std::string(); }
bool IsNewerThan402(const std::string&) { return false; }
