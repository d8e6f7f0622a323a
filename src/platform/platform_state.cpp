#include "platform/platform_state.h"

EnvironmentValues Env;
HWND MainWindow = nullptr;
std::map<int, HWND> ControlRegistry;
std::deque<WindowEvent> QueuedEvents;
MessageBoxHook MessageBoxReplacement;

void ResetPlatformState() {
  Env = EnvironmentValues();
  MainWindow = nullptr;
  ControlRegistry.clear();
  QueuedEvents.clear();
}
