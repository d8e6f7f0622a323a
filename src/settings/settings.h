// Quillbox's persistent options, window geometry and favourite archives.
#pragma once
#include <string>
#include <vector>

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
  // [Window]
  int LastWindowX = -65535;
  int LastWindowY = -65535;
  int LastWindowH = 583;
  int LastWindowW = 682;
  int AlwaysOnTop = 0;
  int WindowZoomed = 0;
};

struct Favorite {
  std::string Name;  // file-name part of Path
  std::string Path;
};

constexpr int PositionNotSet = -65535;

extern SettingsRecord Settings;
extern std::vector<Favorite> Favorites;

// ProgramFolder + "Quillbox.ini".
std::string SettingsFilePath();
// Clears Favorites, then reads the settings file into Settings and Favorites (missing or
// unreadable file: defaults).
void LoadSettings();
// Rewrites the whole settings file from Settings and Favorites; silently does nothing if it cannot,
// or if the last LoadSettings found a file there that it could not read.
void SaveSettings();
// The exact bytes SaveSettings writes.
std::string FormatSettingsText(const SettingsRecord& settings, const std::vector<Favorite>& favorites);
// Appends a favourite with Name derived from path.
Favorite MakeFavorite(const std::string& path);
