/*
 * Holds the variables that the layers share for the whole run and sets them back on request.
 */
#include "platform/platform_state.h"

#include "platform/fonts.h"

EnvironmentValues Env;
HWND main_window::Handle = nullptr;
int message_pump::Depth = 0;
AnchorRecords anchoring::Records;
MessageBoxHook message_box::Replacement;
std::vector<MadeFont> fonts::MadeFonts;
TreeOrderRecord tree_items::LastFilledOrder;
bool open_dialogs::OlderOnly = false;

void ResetPlatformState() {
  Env = EnvironmentValues();
  // Only the handle is forgotten here, no window is destroyed, so the window must already be gone.
  main_window::Handle = nullptr;
  message_pump::Depth = 0;
  tree_items::LastFilledOrder = TreeOrderRecord();
  open_dialogs::OlderOnly = false;
  ReleaseFonts();  // after the windows that used them: the layers above reset first
}
