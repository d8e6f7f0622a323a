// Converting text between code pages (ANSI, OEM, UTF-8), through UTF-16.
#pragma once
#include <windows.h>

#include <string>

// The same characters in code page `to`; "" for an empty text, or when the text cannot be
// converted or memory for the conversion is not available. toFlags go to WideCharToMultiByte.
std::string ConvertCodePage(const std::string& text, UINT from, UINT to, DWORD toFlags = 0);
