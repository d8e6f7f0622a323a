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
  // The run of tokens not yet handed to the view: adjoining tokens of one kind go as one run,
  // so a line of a million one-character tokens costs a few messages, not two million.
  long runStart = 0;   // offset in buffer
  long runLength = 0;  // 0: no run
  int runKind = 0;
  long styledTo = -1;  // offset where the view's styling position stands (-1: not set yet)
};

extern std::array<COLORREF, ColorCount> ColorTable;  // zeros until LoadColorTable
// SyntaxHighlight as InitCodeViewLibraries found it (nullptr before); tests may put their own in its place.
extern SyntaxHighlightFunction SyntaxHighlighter;
extern StylingRequest CurrentStylingRequest;
// The entries the last search found, in central-directory order: each name as GetEntryInfo
// delivers it ('\' separators) with the entry's place.
extern std::vector<EntryRef> SearchResults;

void ResetCodeViewState();
