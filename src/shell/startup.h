// Program entry and exit: derive the environment, initialise the subsystems in
// order, run the main loop, save and tell the host on the way out.
#pragma once
#include <string>

// Everything WinMain does; `arguments` is the command line without the program's own path.
// Returns the process exit code (always 0).
int RunQuillbox(const std::string& arguments);
// The same for a program folder of the caller's choice (tests).
int RunQuillboxFrom(const std::string& programFolder, const std::string& arguments);
// Start-up's first steps after the reset: every environment value and the library paths, and
// the default of ArchiveDefaultPath.
void DeriveEnvironment(const std::string& programFolder);
