// Push buttons, check boxes and radio buttons.
#pragma once
#include "platform/window.h"

class Button : public Window {
 public:
  using Window::Window;
  int CheckState() const { return static_cast<int>(Send(BM_GETCHECK)); }  // BST_*
  void SetCheckState(int state) const { Send(BM_SETCHECK, static_cast<WPARAM>(state)); }
  bool Checked() const { return CheckState() == BST_CHECKED; }
};
