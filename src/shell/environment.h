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
// The archive the parameters name: what follows the plug-in form "Ozmire <handle>", or all of
// them in normal mode. A path in double quotes runs to the closing quote; one without quotes is
// the rest of the line, blanks and all (as "Open with" and a drop on the program pass it).
// "" when none is named.
std::string ArchiveFromArguments(const std::string& arguments);
// A whole command line less the program's own path (quoted or not) and the blanks after it, as
// WinMain's command line is.
std::string ArgumentsAfterProgram(const std::string& commandLine);
