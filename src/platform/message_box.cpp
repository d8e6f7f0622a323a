#include "platform/message_box.h"

#include "platform/platform_state.h"

void SetMessageBoxHook(MessageBoxHook hook) { MessageBoxReplacement = std::move(hook); }

void ShowMessageBox(const std::string& caption, const std::string& text, UINT iconFlags) {
  if (MessageBoxReplacement) {
    MessageBoxReplacement(caption, text, iconFlags);
    return;
  }
  HWND owner = GetActiveWindow();
  MessageBoxA(owner, text.c_str(), caption.c_str(), MB_OK | iconFlags);
}
