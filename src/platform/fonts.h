// The fonts of Quillbox's controls, made for the DPI of the window they are shown in. Each is made
// once per face, size and DPI and kept until the program's state is reset, so that windows
// built or laid out again share them.
#pragma once
#include <windows.h>

// The font of every control unless its window names another: the face of the default GUI font
// (DEFAULT_GUI_FONT) at 8 points, the size the layouts are drawn for. The stock object itself
// where it already has that size (as it has at 96 DPI).
HFONT DialogFont(int dpi);
constexpr int DialogFontPoints = 8;
// A face at a size in points, normal weight, default character set.
HFONT PointFont(const char* face, int points, int dpi);
// Deletes the fonts made so far (the windows that used them are gone).
void ReleaseFonts();
