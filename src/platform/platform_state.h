// Everything the base layer keeps for the whole run. ResetPlatformState() puts it back as it is
// when the program starts; the shell's ResetProgramState() calls it with the other layers' resets.
#pragma once
#include <windows.h>

#include <vector>

#include "platform/anchoring.h"
#include "platform/environment_values.h"
#include "platform/message_box.h"
#include "platform/tree_items.h"

extern EnvironmentValues Env;  // derived at start-up, read by every layer
// The handle of the program's one permanent window, MainWindow. The shell builds it; the layers
// below reach it here (to own their dialogs, to bring it back, to name it to the host editor).
// nullptr until built and after it has gone.
namespace main_window {
extern HWND Handle;
}  // namespace main_window
// A test's stand-in for the message box (message_box.cpp). Not program state: the reset leaves it
// alone, so that a test can watch start-up itself; whoever sets it takes it away again.
namespace message_box {
extern MessageBoxHook Replacement;
}  // namespace message_box
// The fonts made for the controls so far, each with what it was made from (fonts.cpp).
struct MadeFont {
  LOGFONTA logFont;
  HFONT font;
};
namespace fonts {
extern std::vector<MadeFont> MadeFonts;
}  // namespace fonts
namespace anchoring {
extern AnchorRecords Records;  // the anchored controls and size limits of every window (anchoring.cpp)
}  // namespace anchoring
namespace message_pump {
extern int Depth;  // how many PumpWaitingMessages calls are handling messages now (message_pump.cpp)
}  // namespace message_pump
namespace open_dialogs {
// True only while a test shows the older dialogs that stand in where the Vista-style ones
// cannot be made (open_file_dialog.cpp).
extern bool OlderOnly;
}  // namespace open_dialogs
namespace tree_items {
// The display order of the last tree filled, for index lookups without a walk (tree_items.cpp).
extern TreeOrderRecord LastFilledOrder;
}  // namespace tree_items

void ResetPlatformState();
