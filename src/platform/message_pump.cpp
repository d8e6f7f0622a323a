#include "platform/message_pump.h"

#include <windows.h>

#include "platform/window_events.h"

void PumpWaitingMessages() {
  size_t before = QueuedEventCount();
  // A bound, in case some window never validates its paint region and WM_PAINT keeps coming.
  const int maxMessages = 10000;
  MSG message;
  for (int i = 0; i < maxMessages && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // leave it for the main loop
      break;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  DropEventsAfter(before);
}
