// Every message box of Quillbox goes through here, so tests can watch them
// instead of a modal box blocking the run.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// Modal box owned by the active Quillbox window (or none), with an OK button and the given icon flags.
void ShowMessageBox(const std::string& caption, const std::string& text, UINT iconFlags = MB_ICONERROR);

// Tests replace the real box; pass an empty function to restore it.
using MessageBoxHook = std::function<void(const std::string& caption, const std::string& text, UINT flags)>;
void SetMessageBoxHook(MessageBoxHook hook);
