// Quillbox's persistent options, window geometry and favourite archives, as records.
#pragma once
#include <string>
#include <vector>

// A window position that was never stored: the window keeps the place the system gives it.
constexpr int PositionNotSet = -65535;

// Field names are the keys of the settings file.
struct SettingsRecord {
  // [Options]
  int EnableSyntaxColoring = 1;
  int ImportColorsFromPBPrefs = 0;
  int Default_SearchOnlyInFilenames = 0;
  int Default_SearchCaseSensitive = 0;
  int Default_WholeWords = 0;  // the "Whole words" box's state in a new window
  int Option_ReloadLastArchive = 0;
  std::string ArchiveDefaultPath;
  std::string LastArchive;
  int UncommentTagsBeforeCompile = 0;
  int Option_TreeOrder = 0;  // 1: the tree in the names' byte order; else Explorer's
  int Option_SearchThreads = 0;  // the archive search's threads; 0: one per core (SearchThreadCount)
  // The PureBasic IDE colour scheme the colours are imported from; "" for the IDE's own
  // preferences (PrefsFolder + "Purebasic.prefs").
  std::string ColorSchemeFile;
  // Where the user was reading when Quillbox closed: the template shown (its path in
  // LastArchive, '\' separators; "" when none), its selection and its first visible line.
  std::string LastTemplate;
  int LastTemplateSelStart = 0;
  int LastTemplateSelEnd = 0;
  int LastTemplateFirstLine = 0;
  // [Window]
  int LastWindowX = PositionNotSet;
  int LastWindowY = PositionNotSet;
  int LastWindowH = 583;
  int LastWindowW = 682;
  int AlwaysOnTop = 0;
  int WindowZoomed = 0;
  // Where the splitters between the window's halves and between the tree and the results
  // stand, in pixels at 96 DPI from the window's left edge and from the top of the tree; 0 (or
  // a place the window cannot take) for the layout's own.
  int Window_SplitLeftRight = 0;
  int Window_SplitTreeResults = 0;
  // [Recent]: the archives and folders opened most recently, newest first (MaxRecentArchives).
  std::vector<std::string> RecentArchives;
};

struct Favorite {
  std::string Name;  // file-name part of Path
  std::string Path;
};
