// Finding the controls of Quillbox's windows in-process, by number, as outside tools find them.
#pragma once
#include <windows.h>

#include "platform/platform_state.h"
#include "platform/window.h"
#include "settings/settings_state.h"

// A control of the built main window (nullptr when there is none of that number).
inline HWND MainControl(int number) { return ChildOfNumber(main_window::Handle, number); }
// A control of the open Options window.
inline HWND SetupControl(int number) { return ChildOfNumber(setup_window::Handle, number); }
