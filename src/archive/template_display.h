// Template paths of tree nodes, and showing a template in CodeView.
#pragma once
#include <windows.h>

#include <string>

#include "archive/archive_state.h"

// Where a shown template's bytes go: the code view's SetCodeViewText (zero-terminated text; code
// page 65001 when utf8, else 0). The code view lies above this subsystem, so the shell hands it in.
using ShowCodeFunction = void (*)(const char* text, bool utf8);

// Texts of the node's ancestors and its own, joined by '/'.
std::string TemplatePathOfItem(HWND tree, int index);
// Reads the template from the archive and shows it through showCode.
void ShowTemplate(const std::string& archive, const std::string& templatePath, ShowCodeFunction showCode);
