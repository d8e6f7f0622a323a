/*
 * Holds the settings globals; the reset destroys an open Options window before it puts the values
 * back.
 */
#include "settings/settings_state.h"

SettingsRecord Settings;
std::vector<Favorite> Favorites;
HWND setup_window::Handle = nullptr;
bool settings_file::Unreadable = false;
std::string settings_file::InUse;

void ResetSettingsState() {
  // IsWindow skips a handle whose window is already gone.
  if (setup_window::Handle && IsWindow(setup_window::Handle)) DestroyWindow(setup_window::Handle);
  setup_window::Handle = nullptr;
  Settings = SettingsRecord();
  Favorites.clear();
  settings_file::Unreadable = false;
  settings_file::InUse.clear();
}
