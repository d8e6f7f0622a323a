// The settings file Quillbox.ini: reading it into Settings and Favorites, writing it back.
#pragma once
#include <string>
#include <vector>

#include "settings/settings_state.h"

// The settings file of this run, chosen at its first call: ProgramFolder + "Quillbox.ini" when
// that folder takes new files (a portable install), else "Quillbox\\Quillbox.ini" in the user's
// application-data folder (an install under Program Files). One file for the whole run, so two
// settings files never take turns.
std::string SettingsFilePath();
// "Quillbox.ini" beside the program.
std::string ProgramSettingsPath();
// Clears Favorites, then reads the settings file into Settings and Favorites (missing or
// unreadable file: defaults).
void LoadSettings();
// Rewrites the whole settings file from Settings and Favorites; silently does nothing if it cannot,
// or if the last LoadSettings found a file there that it could not read.
void SaveSettings();
// The exact bytes SaveSettings writes.
std::string FormatSettingsText(const SettingsRecord& settings, const std::vector<Favorite>& favorites);
// A favourite with Name derived from path (an archive's file name, a folder's own name).
Favorite MakeFavorite(const std::string& path);
// Whether path names what Quillbox opens: an archive file that is not empty, or a folder. The
// favourites and the recent list keep only such paths when they are read.
bool IsTemplateSourcePath(const std::string& path);
// How many archives and folders the recent list keeps.
constexpr size_t MaxRecentArchives = 8;
// Puts path first in recent, newest first: an earlier entry naming the same file (letter case and
// separators aside) goes, and so does anything beyond MaxRecentArchives.
void RememberRecentArchive(std::vector<std::string>& recent, const std::string& path);
