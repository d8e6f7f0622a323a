// Everything the code view and search keep for the whole run. ResetCodeViewState() puts it back as
// it is when the program starts (the shell's ResetProgramState() calls it).
#pragma once
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "archive/zip_archive.h"
#include "codeview/code_view_styles.h"

// The highlighter's entry point and its callback (both stdcall, 32-bit arguments).
using TokenCallback = int(__stdcall*)(const char* tokenStart, int length, int kind);
using SyntaxHighlightFunction = void(__stdcall*)(const char* text, int length, TokenCallback callback, int zero);

// The colouring request being served: valid only inside the call to the highlighter.
struct StylingRequest {
  long start = 0;  // document position of buffer[0]
  const char* buffer = nullptr;
  long length = 0;
  // The tokens' styles, one byte per byte of buffer, handed to the view in one message once the
  // highlighter is done: a line of a million one-character tokens costs two messages, not two
  // million. Bytes no token covers are normal text (style 0).
  char* styles = nullptr;
  long styledFrom = -1;  // offset of the first styled byte (-1: none yet)
  long styledTo = 0;     // offset after the last styled byte
};

namespace code_view {
extern std::array<COLORREF, ColorCount> ColorTable;  // zeros until LoadColorTable
// SyntaxHighlight as InitCodeViewLibraries found it (nullptr before); tests may put their own in its place.
extern SyntaxHighlightFunction SyntaxHighlighter;
extern StylingRequest CurrentStylingRequest;
}  // namespace code_view

void ResetCodeViewState();
