// CodeView: the editing component with PureBasic syntax colouring.
#pragma once
#include <windows.h>

#include <array>
#include <cstddef>

#include "codeview/code_view_styles.h"
#include "codeview/codeview_state.h"
#include "platform/code_view_control.h"

// The font every style of CodeView uses.
constexpr const char* CodeViewFont = "Courier New";
constexpr int CodeViewFontSize = 10;

// Loads the highlighter and the editing component; clears Env.LibrariesReady and says so on failure.
void InitCodeViewLibraries();
// Defaults, then the optional import from the chosen colour scheme, else PrefsFolder +
// "Purebasic.prefs" (either form, ImportedColors).
void LoadColorTable();
// The 18 default colours.
std::array<COLORREF, ColorCount> DefaultColorTable();
// Applies code_view::ColorTable and the fixed look to the view (only when the libraries are ready).
void ConfigureCodeView(CodeViewControl view);
// For a view shown at dpi: the widths of the line-number margin (which fits the largest line
// number) and the one beside it, and the room kept around the caret (and so around a found
// text) when the view scrolls to it, all measured in pixels.
void SetCodeViewMargins(CodeViewControl view, int dpi);
// LoadColorTable, then ConfigureCodeView: the colouring options take effect, on the shown
// text too (coloured afresh, or all normal text when colouring is off).
void ApplyColoringOptions(CodeViewControl view);
// The view's code page for a template without the UTF-8 mark, whose bytes are in the system's ANSI
// code page: a double-byte system's own code page, else 0 (with the character set that
// ConfigureCodeView gives the default style).
int AnsiTemplateCodePage();
// Replaces the view's whole text with length bytes, zeros included; code page 65001 when utf8,
// else AnsiTemplateCodePage(). The line-number margin is fitted to the new text.
void SetCodeViewText(CodeViewControl view, const char* text, size_t length, bool utf8);
// The same for zero-terminated text.
void SetCodeViewText(CodeViewControl view, const char* text, bool utf8);
// Selects the text's line (1 for the first) with its line end and scrolls it into view, as the
// PureBasic IDE shows a compile error's line; a line the text does not have is passed over.
void SelectCodeViewLine(CodeViewControl view, int line);
// Receives the view's WM_NOTIFY (the view is its sender); colours on SCN_STYLENEEDED. Always 0.
LRESULT OnCodeViewNotify(int controlId, NMHDR* notification);
// The highlighter's callback: one token of a colouring request.
int __stdcall StyleToken(const char* tokenStart, int length, int kind);
