// The environment values: what start-up derives once (the shell) and every layer reads.
// Folder values end with a backslash unless they are empty; all texts are ANSI.
#pragma once
#include <windows.h>

#include <string>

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
