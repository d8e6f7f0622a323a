// A very small PureBasic interpreter: MessageRequester, Delay, OpenWindow with its
// events (WaitWindowEvent, WindowEvent, EventWindow, CloseWindow), Repeat/Until/ForEver,
// While/Wend, For/Next, If/ElseIf/Else/EndIf, variables, constants, End with its exit code, and
// ReadFile/OpenFile/LoadImage/FileSize on data files (whether they are there).
// Statements it does not know are skipped; unknown functions give 0.
#pragma once
#include <string>

// Runs the program; returns when it ends (End, or the last statement).
void RunProgram(const std::string& source);
