#include "shell/controls.h"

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
  if (!IsWindow(it->second)) {
    Registry().erase(it);
    return nullptr;
  }
  return it->second;
}

void SetControlText(int number, const std::string& text) {
  if (HWND control = Control(number)) SetWindowTextA(control, text.c_str());
}
