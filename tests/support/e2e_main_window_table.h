// What MainWindow's controls look like right after start-up with default settings:
// number, parent, class, text and place in the parent's client area. Shared by the
// in-process and the end-to-end window tests.
#pragma once
#include <vector>

struct ExpectedControl {
  int number;
  int parent;  // a panel's number, or -1 for MainWindow itself
  const char* className;
  const char* text;
  int x, y, width, height;
};

const std::vector<ExpectedControl>& ExpectedMainWindowControls();
