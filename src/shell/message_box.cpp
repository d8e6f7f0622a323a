/*
 * Shows a message with an OK button, owned by the calling thread's active window, or hands it to
 * the hook instead when one is set.
 */
#include "shell/message_box.h"

namespace {
MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}
}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

void ShowMessageBox(const std::string& caption, const std::string& text, UINT iconFlags) {
  if (Hook()) {
    Hook()(caption, text, iconFlags);
    return;
  }
  HWND owner = GetActiveWindow();
  MessageBoxA(owner, text.c_str(), caption.c_str(), MB_OK | iconFlags);
}
