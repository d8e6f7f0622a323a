/*
 * Keeps one map from control number to window for the whole process. The text and check state
 * functions reach their window through Control, so a control that is gone is handled in one place.
 */
#include "shell/controls.h"

#include <commctrl.h>

#include <map>

namespace {
std::map<int, HWND>& Registry() {
  static std::map<int, HWND> registry;
  return registry;
}
}  // namespace

void RegisterControl(int number, HWND control) { Registry()[number] = control; }

HWND Control(int number) {
  auto it = Registry().find(number);
  if (it == Registry().end()) return nullptr;
  // The window was destroyed since it was registered; its entry goes, and a later RegisterControl
  // may use the number again.
  if (!IsWindow(it->second)) {
    Registry().erase(it);
    return nullptr;
  }
  return it->second;
}

void SetControlText(int number, const std::string& text) {
  if (HWND control = Control(number)) SetWindowTextA(control, text.c_str());
}

std::string ControlText(int number) {
  HWND control = Control(number);
  if (!control) return std::string();
  int length = GetWindowTextLengthA(control);
  // One character more than the text, for the terminating null: a length of 5 makes a buffer of 6,
  // and the resize below cuts it back to the 5 copied.
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  int copied = GetWindowTextA(control, &text[0], static_cast<int>(text.size()));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

int ControlCheckState(int number) {
  HWND box = Control(number);
  return box ? static_cast<int>(SendMessageA(box, BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

void SetControlCheckState(int number, int state) {
  if (HWND box = Control(number)) SendMessageA(box, BM_SETCHECK, static_cast<WPARAM>(state), 0);
}

