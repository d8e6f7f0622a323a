// Program entry and exit: derive the environment, initialise the subsystems in
// order, run the main loop, save and tell the host on the way out.
#pragma once
#include <string>

// Everything WinMain does; `arguments` is the command line without the program's own path.
// Returns the process exit code (always 0).
int RunQuillbox(const std::string& arguments);
