#include "settings/settings_state.h"

SettingsRecord Settings;
std::vector<Favorite> Favorites;
HWND SetupWindow = nullptr;
bool SettingsFileUnreadable = false;
std::string SettingsFileInUse;

void ResetSettingsState() {
  if (SetupWindow && IsWindow(SetupWindow)) DestroyWindow(SetupWindow);
  SetupWindow = nullptr;
  Settings = SettingsRecord();
  Favorites.clear();
  SettingsFileUnreadable = false;
  SettingsFileInUse.clear();
}
