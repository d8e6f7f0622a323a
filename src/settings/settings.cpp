// Not built yet.
#include "settings/settings.h"

SettingsRecord Settings;
std::vector<Favorite> Favorites;
std::string SettingsFilePath() { return std::string(); }
void LoadSettings() {}
void SaveSettings() {}
std::string FormatSettingsText(const SettingsRecord&, const std::vector<Favorite>&) { return std::string(); }
Favorite MakeFavorite(const std::string& path) { return Favorite{path, path}; }
