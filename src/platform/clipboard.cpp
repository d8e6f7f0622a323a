#include "platform/clipboard.h"

long ClipboardTextCharacters() {
  if (!OpenClipboard(nullptr)) return -1;
  long characters = -1;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    const wchar_t* text = static_cast<const wchar_t*>(GlobalLock(data));
    // The text ends at its terminator, and never beyond the memory that holds it.
    size_t room = GlobalSize(data) / sizeof(wchar_t);
    if (text) {
      characters = 0;
      for (size_t i = 0; i < room && text[i]; ++i)
        if (text[i] < 0xDC00 || text[i] > 0xDFFF) ++characters;  // a low surrogate ends a pair
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return characters;
}
