/*
 * Maps control numbers to window handles and reads or changes controls through that map. The
 * access functions go through Control, which checks that the window still exists.
 */
#include "platform/controls.h"

#include "platform/button.h"
#include "platform/platform_state.h"
#include "platform/window.h"

// Registering a number again replaces its earlier window.
void RegisterControl(int number, HWND control) { ControlRegistry[number] = control; }

HWND Control(int number) {
  auto it = ControlRegistry.find(number);
  if (it == ControlRegistry.end()) return nullptr;
  // Destroyed windows are not reported here; their entries go at the next lookup.
  if (!IsWindow(it->second)) {
    ControlRegistry.erase(it);
    return nullptr;
  }
  return it->second;
}

void SetControlText(int number, const std::string& text) {
  if (HWND control = Control(number)) Window(control).SetText(text);
}

std::string ControlText(int number) { return Window(Control(number)).Text(); }

int ControlCheckState(int number) {
  HWND box = Control(number);
  return box ? Button(box).CheckState() : BST_UNCHECKED;
}

void SetControlCheckState(int number, int state) {
  if (HWND box = Control(number)) Button(box).SetCheckState(state);
}

bool IsWithinControl(HWND window, int number) { return IsWithinWindow(window, Control(number)); }
