// Text conversions for the stand-in's file calls. Paths from the command line are in the ANSI
// code page; names written in a source are UTF-8 (what the editor saves), or ANSI in an old file.
#pragma once
#include <string>

std::wstring WideFromAnsi(const std::string& text);
// UTF-8 when the bytes are valid UTF-8, else the ANSI code page.
std::wstring WideFromSource(const std::string& text);
std::string Utf8(const std::wstring& text);
// The whole file at path; false when it cannot be opened or read.
bool ReadWholeFile(const std::wstring& path, std::string& bytes);
