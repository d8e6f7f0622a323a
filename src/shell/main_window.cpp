// Not built yet: MainWindow arrives with the main-window work.
#include "shell/main_window.h"

HWND MainWindow = nullptr;
HWND StatusBarWindow = nullptr;
void BuildMainWindow() {}
void ApplyAlwaysOnTop(int) {}
void ScrollListToItem(HWND, int) {}
void ExpandWholeTree(HWND) {}
void CollapseTopLevel(HWND) {}
void SetStatusText(const std::string&) {}
std::string StatusText() { return std::string(); }
