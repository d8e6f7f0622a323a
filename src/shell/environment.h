// How start-up finds the PureBasic installation and reads its command line.
#pragma once
#include <string>
#include <vector>

// The PureBasic installation folder named by the IDE's "shell\open\command" registry value, or "".
std::string FindPureBasicFolder();
// Folder of the program named by an open-command string such as "\"C:\PB\PureBasic.exe\" \"%1\"".
std::string FolderFromOpenCommand(const std::string& command);

// Command-line parameters as start-up reads them: split at blanks, a parameter that starts with a
// double quote runs to the next double quote. The program's own path is not part of `arguments`.
std::vector<std::string> SplitParameters(const std::string& arguments);
// The host window handle given by the parameters "Ozmire <handle> [...]", or 0 for normal mode.
unsigned long HostWindowFromArguments(const std::string& arguments);
