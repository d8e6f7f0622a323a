// Everything the settings subsystem keeps for the whole run. ResetSettingsState() puts it back as it
// is when the program starts (the shell's ResetProgramState() calls it).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "settings/settings_record.h"

extern SettingsRecord Settings;
extern std::vector<Favorite> Favorites;
namespace setup_window {
extern HWND Handle;  // the Options window; nullptr while it is closed
}  // namespace setup_window
namespace settings_file {
// Set when the last LoadSettings found a settings file it could not read (locked by another
// program, no access, a read error): SaveSettings then leaves it alone.
extern bool Unreadable;
// The settings file this run reads and writes, chosen once (SettingsFilePath); "" until then.
extern std::string InUse;
}  // namespace settings_file

void ResetSettingsState();
