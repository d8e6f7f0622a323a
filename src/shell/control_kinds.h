// The kinds of control Quillbox's windows are made of, each with its class and styles, so that
// MainWindow and the Options window create their controls the same way.
#pragma once
#include <windows.h>

enum class ControlKind {
  Panel,         // borderless child window holding other controls
  Button,        // flat push button
  Edit,
  ReadOnlyEdit,
  GroupBox,
  CheckBox,
  FirstRadio,    // first radio button of a group
  Radio,
  Tree,
  List,          // single-column report list
  Progress,
  Code,          // the editing component
  Label,         // static text
};

constexpr char PanelClassName[] = "QuillboxPanel";

// Creates a control of that kind with the default GUI font and registers it under its number
// (which is also its Win32 identifier). nullptr when it could not be created.
HWND CreateKindControl(HWND parent, int number, ControlKind kind, const char* text, int x, int y, int width,
                       int height);
