#include "settings/settings.h"

#include <windows.h>

#include <cstdio>

#include "settings/key_value_file.h"
#include "shell/environment.h"
#include "shell/files.h"
#include "shell/path_text.h"

SettingsRecord Settings;
std::vector<Favorite> Favorites;

namespace {

constexpr const char* FavoriteKeyPrefix = "FAV_";

// A settings file that exists but could not be read (locked by another program, no access, a
// read error) holds the user's options and favourites: saving over it would lose them.
bool KeepUnreadableFile = false;

std::string FavoriteKey(int n) { return FavoriteKeyPrefix + std::to_string(n); }

// The n of a key spelled "FAV_" + n the way a lookup of FavoriteKey(n) would find it
// (any letter case, decimal without leading zeros); 0 for any other key.
int FavoriteIndexOf(const std::string& key) {
  std::string prefix = FavoriteKeyPrefix;
  if (key.size() <= prefix.size() || LowerAscii(key.substr(0, prefix.size())) != LowerAscii(prefix)) return 0;
  std::string digits = key.substr(prefix.size());
  if (digits[0] == '0' || digits.size() > 10) return 0;
  long long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n > 0x7FFFFFFF ? 0 : static_cast<int>(n);
}

// The highest FAV_ number present in the current group: no favourite can lie beyond it,
// so a garbled FavCount costs nothing.
int HighestFavoriteIndex(const KeyValueFile& file) {
  int highest = 0;
  for (const std::string& key : file.KeysOfGroup()) {
    int n = FavoriteIndexOf(key);
    if (n > highest) highest = n;
  }
  return highest;
}

void ReadFavorites(KeyValueFile& file) {
  file.SelectGroup("Favorites");
  int count = file.ReadNumber("FavCount", 0);
  if (count < 1) return;
  int last = HighestFavoriteIndex(file);
  if (last > count) last = count;
  for (int i = 1; i <= last; ++i) {
    std::string path = file.ReadString(FavoriteKey(i), "");
    if (IsNonEmptyFile(path)) Favorites.push_back(MakeFavorite(path));
  }
}

void AddLine(std::string& text, const std::string& line) { text += line + "\r\n"; }
void AddKey(std::string& text, const std::string& key, const std::string& value) {
  AddLine(text, key + " = " + value);
}
void AddKey(std::string& text, const std::string& key, int value) { AddKey(text, key, std::to_string(value)); }

// Writes the bytes to a new file; false (and no file left behind) when any step fails.
bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size() && FlushFileBuffers(file);
  CloseHandle(file);
  if (!ok) DeleteFileA(path.c_str());
  return ok;
}

}  // namespace

std::string SettingsFilePath() { return Env.ProgramFolder + "Quillbox.ini"; }

Favorite MakeFavorite(const std::string& path) { return Favorite{FileNamePart(path), path}; }

void LoadSettings() {
  Favorites.clear();
  KeyValueFile file;
  KeepUnreadableFile = false;
  if (!file.Open(SettingsFilePath())) {
    KeepUnreadableFile = GetFileAttributesA(SettingsFilePath().c_str()) != INVALID_FILE_ATTRIBUTES;
    return;
  }
  SettingsRecord& s = Settings;

  file.SelectGroup("Options");
  s.EnableSyntaxColoring = file.ReadNumber("EnableSyntaxColoring", s.EnableSyntaxColoring);
  s.ImportColorsFromPBPrefs = file.ReadNumber("ImportColorsFromPBPrefs", s.ImportColorsFromPBPrefs);
  s.Default_SearchOnlyInFilenames = file.ReadNumber("Default_SearchOnlyInFilenames", s.Default_SearchOnlyInFilenames);
  s.Default_SearchCaseSensitive = file.ReadNumber("Default_SearchCaseSensitive", s.Default_SearchCaseSensitive);
  s.Option_ReloadLastArchive = file.ReadNumber("Option_ReloadLastArchive", s.Option_ReloadLastArchive);
  s.ArchiveDefaultPath = file.ReadString("ArchiveDefaultPath", s.ArchiveDefaultPath);
  s.LastArchive = file.ReadString("LastArchive", s.LastArchive);
  s.UncommentTagsBeforeCompile = file.ReadNumber("UncommentTagsBeforeCompile", s.UncommentTagsBeforeCompile);

  file.SelectGroup("Window");
  s.LastWindowX = file.ReadNumber("LastWindowX", s.LastWindowX);
  s.LastWindowY = file.ReadNumber("LastWindowY", s.LastWindowY);
  s.LastWindowH = file.ReadNumber("LastWindowH", s.LastWindowH);
  s.LastWindowW = file.ReadNumber("LastWindowW", s.LastWindowW);
  s.AlwaysOnTop = file.ReadNumber("AlwaysOnTop", s.AlwaysOnTop);
  s.WindowZoomed = file.ReadNumber("WindowZoomed", s.WindowZoomed);

  ReadFavorites(file);
}

std::string FormatSettingsText(const SettingsRecord& s, const std::vector<Favorite>& favorites) {
  std::string text;
  AddLine(text, "; Quillbox");
  AddLine(text, "[Options]");
  AddKey(text, "EnableSyntaxColoring", s.EnableSyntaxColoring);
  AddKey(text, "ImportColorsFromPBPrefs", s.ImportColorsFromPBPrefs);
  AddKey(text, "Default_SearchOnlyInFilenames", s.Default_SearchOnlyInFilenames);
  AddKey(text, "Default_SearchCaseSensitive", s.Default_SearchCaseSensitive);
  AddKey(text, "Option_ReloadLastArchive", s.Option_ReloadLastArchive);
  AddKey(text, "ArchiveDefaultPath", s.ArchiveDefaultPath);
  AddKey(text, "LastArchive", s.LastArchive);
  AddKey(text, "UncommentTagsBeforeCompile", s.UncommentTagsBeforeCompile);
  AddLine(text, "[Window]");
  AddKey(text, "LastWindowX", s.LastWindowX);
  AddKey(text, "LastWindowY", s.LastWindowY);
  AddKey(text, "LastWindowH", s.LastWindowH);
  AddKey(text, "LastWindowW", s.LastWindowW);
  AddKey(text, "AlwaysOnTop", s.AlwaysOnTop);
  AddKey(text, "WindowZoomed", s.WindowZoomed);
  AddLine(text, "[Favorites]");
  AddKey(text, "FavCount", static_cast<int>(favorites.size()));
  for (size_t i = 0; i < favorites.size(); ++i) AddKey(text, FavoriteKey(static_cast<int>(i + 1)), favorites[i].Path);
  return text;
}

void SaveSettings() {
  if (KeepUnreadableFile) return;
  // The new text goes to a file beside the old one first, so a failed write leaves the old file whole.
  std::string target = SettingsFilePath();
  std::string temporary = target + ".tmp";
  if (!WriteWholeFile(temporary, FormatSettingsText(Settings, Favorites))) return;
  if (!MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    DeleteFileA(temporary.c_str());
}
