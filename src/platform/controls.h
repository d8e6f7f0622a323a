// The registry of created controls: every window that creates a numbered control registers it
// here, so that every layer can address controls by number. Texts and check states by number go
// through the control wrappers.
#pragma once
#include <windows.h>

#include <string>

#include "platform/control_numbers.h"

void RegisterControl(int number, HWND control);
// The control's window, or nullptr when it does not exist (never created, or destroyed).
HWND Control(int number);
// Sets the text (caption) of a control; does nothing when it does not exist.
void SetControlText(int number, const std::string& text);
// The text of a control; "" when it does not exist.
std::string ControlText(int number);
// The BM_GETCHECK state of a check box or radio button (BST_*); BST_UNCHECKED when it does not exist.
int ControlCheckState(int number);
// Sets it (BM_SETCHECK); does nothing when the control does not exist.
void SetControlCheckState(int number, int state);
// Whether window is the control or lies inside it (false when either does not exist).
bool IsWithinControl(HWND window, int number);
