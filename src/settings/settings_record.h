// Quillbox's persistent options, window geometry and favourite archives, as records.
#pragma once
#include <string>

// A window position that was never stored: the window keeps the place the system gives it.
constexpr int PositionNotSet = -65535;

// Field names are the keys of the settings file.
struct SettingsRecord {
  // [Options]
  int EnableSyntaxColoring = 1;
  int ImportColorsFromPBPrefs = 0;
  int Default_SearchOnlyInFilenames = 0;
  int Default_SearchCaseSensitive = 0;
  int Option_ReloadLastArchive = 0;
  std::string ArchiveDefaultPath;
  std::string LastArchive;
  int UncommentTagsBeforeCompile = 0;
  int Option_TreeOrder = 0;  // 1: the tree in the names' byte order; else Explorer's
  int Option_SearchThreads = 0;  // the archive search's threads; 0: one per core (SearchThreadCount)
  // The PureBasic IDE colour scheme the colours are imported from; "" for the IDE's own
  // preferences (PrefsFolder + "Purebasic.prefs").
  std::string ColorSchemeFile;
  // [Window]
  int LastWindowX = PositionNotSet;
  int LastWindowY = PositionNotSet;
  int LastWindowH = 583;
  int LastWindowW = 682;
  int AlwaysOnTop = 0;
  int WindowZoomed = 0;
};

struct Favorite {
  std::string Name;  // file-name part of Path
  std::string Path;
};
