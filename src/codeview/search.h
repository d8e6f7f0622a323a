// Finding text in CodeView (the archive's search is archive/archive_search.h).
#pragma once
#include <windows.h>

#include <string>

#include "platform/code_view_control.h"

// Selects the next occurrence in the view and scrolls it into view with some room around it;
// position, -1 when none, 0 for an empty text. The text is looked for in the view's own bytes:
// UTF-8, or the ANSI code page (which may lack it); letter case is folded by the component
// unless caseSensitive.
int FindInCodeView(CodeViewControl view, const std::string& text, bool fromStart, bool caseSensitive);
