#include "platform/platform_state.h"

#include "platform/fonts.h"

EnvironmentValues Env;
HWND MainWindow = nullptr;
std::map<int, HWND> ControlRegistry;
std::deque<WindowEvent> QueuedEvents;
MessageBoxHook MessageBoxReplacement;
std::vector<MadeFont> MadeFonts;

void ResetPlatformState() {
  Env = EnvironmentValues();
  MainWindow = nullptr;
  ControlRegistry.clear();
  QueuedEvents.clear();
  ReleaseFonts();  // after the windows that used them: the layers above reset first
}
