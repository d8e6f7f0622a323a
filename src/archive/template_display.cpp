// Not built yet.
#include "archive/template_display.h"

std::string TemplatePathOfItem(HWND, int) { return std::string(); }
void ShowTemplate(const std::string&, const std::string&) {}
