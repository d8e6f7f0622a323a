#include "settings/settings.h"

#include <windows.h>

#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/text.h"
#include "settings/key_value_file.h"

namespace {

// Every key of the [Options] and [Window] groups with its field, in file order: the reader and
// the writer both go through this list.
struct SettingKey {
  const char* group;
  const char* key;
  int SettingsRecord::*number;           // a number field, or
  std::string SettingsRecord::*text;     // a text field
};

const SettingKey SettingKeys[] = {
    {"Options", "EnableSyntaxColoring", &SettingsRecord::EnableSyntaxColoring, nullptr},
    {"Options", "ImportColorsFromPBPrefs", &SettingsRecord::ImportColorsFromPBPrefs, nullptr},
    {"Options", "Default_SearchOnlyInFilenames", &SettingsRecord::Default_SearchOnlyInFilenames, nullptr},
    {"Options", "Default_SearchCaseSensitive", &SettingsRecord::Default_SearchCaseSensitive, nullptr},
    {"Options", "Default_WholeWords", &SettingsRecord::Default_WholeWords, nullptr},
    {"Options", "Option_ReloadLastArchive", &SettingsRecord::Option_ReloadLastArchive, nullptr},
    {"Options", "ArchiveDefaultPath", nullptr, &SettingsRecord::ArchiveDefaultPath},
    {"Options", "LastArchive", nullptr, &SettingsRecord::LastArchive},
    {"Options", "UncommentTagsBeforeCompile", &SettingsRecord::UncommentTagsBeforeCompile, nullptr},
    {"Options", "Option_TreeOrder", &SettingsRecord::Option_TreeOrder, nullptr},
    {"Options", "Option_SearchThreads", &SettingsRecord::Option_SearchThreads, nullptr},
    {"Options", "ColorSchemeFile", nullptr, &SettingsRecord::ColorSchemeFile},
    {"Options", "LastTemplate", nullptr, &SettingsRecord::LastTemplate},
    {"Options", "LastTemplateSelStart", &SettingsRecord::LastTemplateSelStart, nullptr},
    {"Options", "LastTemplateSelEnd", &SettingsRecord::LastTemplateSelEnd, nullptr},
    {"Options", "LastTemplateFirstLine", &SettingsRecord::LastTemplateFirstLine, nullptr},
    {"Window", "LastWindowX", &SettingsRecord::LastWindowX, nullptr},
    {"Window", "LastWindowY", &SettingsRecord::LastWindowY, nullptr},
    {"Window", "LastWindowH", &SettingsRecord::LastWindowH, nullptr},
    {"Window", "LastWindowW", &SettingsRecord::LastWindowW, nullptr},
    {"Window", "AlwaysOnTop", &SettingsRecord::AlwaysOnTop, nullptr},
    {"Window", "WindowZoomed", &SettingsRecord::WindowZoomed, nullptr},
    {"Window", "Window_SplitLeftRight", &SettingsRecord::Window_SplitLeftRight, nullptr},
    {"Window", "Window_SplitTreeResults", &SettingsRecord::Window_SplitTreeResults, nullptr},
};

// The favourites and the recent archives are numbered path lists: a group with a count key and
// one key per path, numbered from 1.
struct PathList {
  const char* group;
  const char* countKey;
  const char* keyPrefix;
};
const PathList FavoriteList = {"Favorites", "FavCount", "FAV_"};
const PathList RecentList = {"Recent", "RecentCount", "RECENT_"};

std::string NumberedKey(const PathList& list, int n) { return list.keyPrefix + std::to_string(n); }

// The n of a key spelled prefix + n the way a lookup of NumberedKey(n) would find it (any letter
// case, decimal without leading zeros); 0 for any other key.
int IndexOfNumberedKey(const std::string& key, const std::string& prefix) {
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

// The highest number of the list's keys in the current group: no path can lie beyond it, so a
// garbled count costs nothing.
int HighestNumberedKey(const KeyValueFile& file, const PathList& list) {
  int highest = 0;
  for (const std::string& key : file.KeysOfGroup()) {
    int n = IndexOfNumberedKey(key, list.keyPrefix);
    if (n > highest) highest = n;
  }
  return highest;
}

// The list's paths that still name an archive or a folder, in their order.
std::vector<std::string> ReadPathList(KeyValueFile& file, const PathList& list) {
  std::vector<std::string> paths;
  file.SelectGroup(list.group);
  int count = file.ReadNumber(list.countKey, 0);
  if (count < 1) return paths;
  int last = HighestNumberedKey(file, list);
  if (last > count) last = count;
  for (int i = 1; i <= last; ++i) {
    std::string path = file.ReadString(NumberedKey(list, i), "");
    if (IsTemplateSourcePath(path)) paths.push_back(path);
  }
  return paths;
}

void AddLine(std::string& text, const std::string& line) { text += line + "\r\n"; }
void AddKey(std::string& text, const std::string& key, const std::string& value) {
  AddLine(text, key + " = " + value);
}
void AddKey(std::string& text, const std::string& key, int value) { AddKey(text, key, std::to_string(value)); }

void AddPathList(std::string& text, const PathList& list, const std::vector<std::string>& paths) {
  AddLine(text, std::string("[") + list.group + "]");
  AddKey(text, list.countKey, static_cast<int>(paths.size()));
  for (size_t i = 0; i < paths.size(); ++i) AddKey(text, NumberedKey(list, static_cast<int>(i + 1)), paths[i]);
}

}  // namespace

std::string ProgramSettingsPath() { return Env.ProgramFolder + "Quillbox.ini"; }

std::string SettingsFilePath() {
  if (settings_file::InUse.empty()) {
    std::string userFolder = GetSpecialFolder(CsidlAppData);
    settings_file::InUse = CanCreateFilesIn(Env.ProgramFolder) || userFolder.empty()
                            ? ProgramSettingsPath()
                            : userFolder + "\\Quillbox\\Quillbox.ini";
  }
  return settings_file::InUse;
}

Favorite MakeFavorite(const std::string& path) {
  std::string name = FileNamePart(path);
  // A folder named with its closing separator is called by its last folder's name.
  if (name.empty() && path.size() > 1) name = FileNamePart(path.substr(0, path.size() - 1));
  return Favorite{name, path};
}

bool IsTemplateSourcePath(const std::string& path) { return IsNonEmptyFile(path) || FolderExists(path); }

void RememberRecentArchive(std::vector<std::string>& recent, const std::string& path) {
  for (size_t i = 0; i < recent.size(); ++i)
    if (SameFilePath(recent[i], path)) recent.erase(recent.begin() + static_cast<std::ptrdiff_t>(i--));
  recent.insert(recent.begin(), path);
  if (recent.size() > MaxRecentArchives) recent.resize(MaxRecentArchives);
}

void LoadSettings() {
  Favorites.clear();
  KeyValueFile file;
  settings_file::Unreadable = false;
  std::string path = SettingsFilePath();
  // Before the user's own file exists, one left beside the program (by whoever installed it
  // there) gives the first settings.
  if (!PathExists(path) && path != ProgramSettingsPath()) path = ProgramSettingsPath();
  if (!file.Open(path)) {
    settings_file::Unreadable = PathExists(path) && path == SettingsFilePath();
    return;
  }
  std::string group;
  for (const SettingKey& k : SettingKeys) {
    if (group != k.group) file.SelectGroup(group = k.group);
    if (k.number)
      Settings.*k.number = file.ReadNumber(k.key, Settings.*k.number);
    else
      Settings.*k.text = file.ReadString(k.key, Settings.*k.text);
  }

  for (const std::string& path : ReadPathList(file, FavoriteList)) Favorites.push_back(MakeFavorite(path));
  Settings.RecentArchives = ReadPathList(file, RecentList);
  if (Settings.RecentArchives.size() > MaxRecentArchives) Settings.RecentArchives.resize(MaxRecentArchives);
}

std::string FormatSettingsText(const SettingsRecord& s, const std::vector<Favorite>& favorites) {
  std::string text;
  AddLine(text, "; Quillbox");
  std::string group;
  for (const SettingKey& k : SettingKeys) {
    if (group != k.group) AddLine(text, "[" + (group = k.group) + "]");
    if (k.number)
      AddKey(text, k.key, s.*k.number);
    else
      AddKey(text, k.key, s.*k.text);
  }
  std::vector<std::string> favoritePaths;
  for (const Favorite& f : favorites) favoritePaths.push_back(f.Path);
  AddPathList(text, FavoriteList, favoritePaths);
  AddPathList(text, RecentList, s.RecentArchives);
  // ANSI, as other tools expect the file, while every value fits; else UTF-8 behind its mark, so
  // that a path in another script is not lost.
  std::string ansi;
  return ToCodePage(text, CP_ACP, ansi) ? ansi : Utf8Mark + text;
}

void SaveSettings() {
  if (settings_file::Unreadable) return;  // it still holds the user's options and favourites
  // The new text goes to a file beside the old one first, so a failed write leaves the old file whole.
  std::string target = SettingsFilePath();
  std::string temporary = target + ".tmp";
  MakeFolderPath(target);  // the folder in the user's application data, the first time
  if (!WriteWholeFile(temporary, FormatSettingsText(Settings, Favorites))) return;
  if (!MoveFileAt(temporary, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) DeleteFileAt(temporary);
}
