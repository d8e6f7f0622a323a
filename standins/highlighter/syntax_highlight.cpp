// Stand-in for PureBasic's SyntaxHilighting.dll: one stdcall entry point that reports
// every token of the text to a stdcall callback.
#include <windows.h>

#include "purebasic_tokens.h"

typedef int(__stdcall* TokenCallback)(const char* token, int length, int kind);

namespace {
struct Call {
  const char* text;
  TokenCallback callback;
};
void Report(void* context, int start, int length, int kind) {
  auto* call = static_cast<Call*>(context);
  call->callback(call->text + start, length, kind);
}
}  // namespace

extern "C" __declspec(dllexport) void __stdcall SyntaxHighlight(const char* text, int length, TokenCallback callback,
                                                               int) {
  if (!text || length <= 0 || !callback) return;
  Call call{text, callback};
  TokenizePureBasic(text, length, Report, &call);
}
