// Stand-in for PureBasic's SyntaxHilighting.dll: one stdcall entry point.
#include <windows.h>

typedef int(__stdcall* TokenCallback)(const char* token, int length, int kind);

extern "C" __declspec(dllexport) void __stdcall SyntaxHighlight(const char* text, int length, TokenCallback callback,
                                                               int) {
  if (text && length > 0 && callback) callback(text, length, 0);
}
