#include "platform/message_pump.h"

#include <windows.h>

#include "platform/platform_state.h"

void PumpWaitingMessages() {
  ++message_pump::Depth;
  // A bound, in case some window never validates its paint region and WM_PAINT keeps coming.
  const int maxMessages = 10000;
  MSG message;
  for (int i = 0; i < maxMessages && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // leave it for the main loop
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  --message_pump::Depth;
}

bool PumpingMessages() { return message_pump::Depth > 0; }
