// Not built yet.
#include "settings/setup_window.h"

HWND SetupWindow = nullptr;
void RunSetupWindow() {}
