// Process-wide values that start-up derives once and every subsystem reads.
// Folder values end with a backslash unless they are empty; all texts are ANSI.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct EnvironmentValues {
  std::string ProgramFolder;
  std::string PureBasicFolder;
  std::string PrefsFolder;
  std::string TempFolder;
  std::string CompilerPath;
  std::string ScintillaPath;
  std::string HighlighterPath;
  bool LibrariesReady = false;
  HWND HostWindow = nullptr;       // host editor's window in plug-in mode, else nullptr
  std::string CurrentArchive;      // archive shown in ArchiveTree, "" when none
};

extern EnvironmentValues Env;

// The PureBasic installation folder named by the IDE's "shell\open\command" registry value, or "".
std::string FindPureBasicFolder();
// Folder of the program named by an open-command string such as "\"C:\PB\PureBasic.exe\" \"%1\"".
std::string FolderFromOpenCommand(const std::string& command);
// Path of a shell special folder (CSIDL number), without trailing backslash, or "".
std::string GetSpecialFolder(int csidl);
// The system's temporary folder with its trailing backslash.
std::string SystemTempFolder();

// Command-line parameters as start-up reads them: split at blanks, a parameter that starts with a
// double quote runs to the next double quote. The program's own path is not part of `arguments`.
std::vector<std::string> SplitParameters(const std::string& arguments);
// Leading blanks/tabs, one optional sign, decimal digits up to the first other character; no digits gives 0.
long ReadDecimal(const std::string& text);
// The host window handle given by the parameters "Ozmire <handle> [...]", or 0 for normal mode.
unsigned long HostWindowFromArguments(const std::string& arguments);
