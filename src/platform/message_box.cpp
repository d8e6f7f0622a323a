/*
 * Shows messages in a modal box, or hands them to the replacement kept in shared state; while one
 * is set, no box appears.
 */
#include "platform/message_box.h"

#include "platform/code_pages.h"
#include "platform/platform_state.h"

void SetMessageBoxHook(MessageBoxHook hook) { message_box::Replacement = std::move(hook); }

void ShowMessageBox(const std::string& caption, const std::string& text, UINT iconFlags) {
  if (message_box::Replacement) {
    message_box::Replacement(caption, text, iconFlags);
    return;
  }
  HWND owner = GetActiveWindow();
  MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | iconFlags);
}
