// CodeView: the editing component with PureBasic syntax colouring.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>

constexpr int ColorCount = 18;
extern std::array<COLORREF, ColorCount> ColorTable;

// The highlighter's entry point and its callback (both stdcall, 32-bit arguments).
using TokenCallback = int(__stdcall*)(const char* tokenStart, int length, int kind);
using SyntaxHighlightFunction = void(__stdcall*)(const char* text, int length, TokenCallback callback, int zero);
// SyntaxHighlight as InitCodeViewLibraries found it (nullptr before); tests may put their own in its place.
extern SyntaxHighlightFunction SyntaxHighlighter;

// The font every style of CodeView uses.
constexpr const char* CodeViewFont = "Courier New";
constexpr int CodeViewFontSize = 10;

// Loads the highlighter and the editing component; clears Env.LibrariesReady and says so on failure.
void InitCodeViewLibraries();
// Defaults, then the optional import from PrefsFolder + "Purebasic.prefs".
void LoadColorTable();
// The 18 default colours.
std::array<COLORREF, ColorCount> DefaultColorTable();
// Applies ColorTable and the fixed look to CodeView (only when the libraries are ready).
void ConfigureCodeView();
// Replaces CodeView's whole text (zero-terminated bytes); code page 65001 when utf8, else 0.
void SetCodeViewText(const char* text, bool utf8);
// Receives CodeView's WM_NOTIFY; colours on SCN_STYLENEEDED. Always 0.
LRESULT OnCodeViewNotify(int controlId, NMHDR* notification);
// The highlighter's callback: one token of a colouring request.
int __stdcall StyleToken(const char* tokenStart, int length, int kind);
// One message to CodeView (SendMessageA); 0 when the view does not exist.
LRESULT SendToCodeView(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
