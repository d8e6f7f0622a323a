// Single-line edit fields (SearchTextField, ArchivePathField, DefaultPathField). Their text
// goes in and out through Window's Text and SetText.
#pragma once
#include "platform/window.h"

class EditBox : public Window {
 public:
  using Window::Window;
};
