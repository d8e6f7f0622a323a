// Everything the settings subsystem keeps for the whole run. ResetSettingsState() puts it back as it
// is when the program starts (the shell's ResetProgramState() calls it).
#pragma once
#include <windows.h>

#include <vector>

#include "settings/settings_record.h"

extern SettingsRecord Settings;
extern std::vector<Favorite> Favorites;
extern HWND SetupWindow;  // the Options window; nullptr while it is closed

void ResetSettingsState();
