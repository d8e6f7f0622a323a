// A window's control as a test expects it: number, parent, class, text and place in the parent's
// client area at 96 DPI.
#pragma once
#include <vector>

struct ExpectedControl {
  int number;
  int parent;  // a panel's number, or -1 for MainWindow itself
  const char* className;
  const char* text;
  int x, y, width, height;
};

// MainWindow's, from the rows it is built from (MainWindowControlRows): each row's panel as its
// parent, its text and its place; no class (className "").
const std::vector<ExpectedControl>& ExpectedMainWindowControls();
