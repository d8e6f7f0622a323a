#include "platform/status_bar.h"

#include <vector>

#include "platform/controls.h"

void SetStatusText(const std::string& text) {
  if (HWND bar = Control(StatusBar)) StatusBarControl(bar).SetPartText(0, text.c_str());
}

std::string StatusText() {
  HWND bar = Control(StatusBar);
  if (!bar) return std::string();
  StatusBarControl status(bar);
  std::vector<char> buffer(static_cast<size_t>(status.PartTextLength(0)) + 1, '\0');
  status.PartText(0, buffer.data());
  return std::string(buffer.data());
}
