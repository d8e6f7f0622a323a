#include "archive/entry_names.h"

#include <windows.h>

#include <libdeflate.h>

#include "platform/code_pages.h"
#include "platform/text.h"

namespace {

constexpr uint32_t Utf8NameFlag = 1u << 11;
constexpr uint16_t UnicodePathField = 0x7075;  // Info-ZIP's Unicode path extra field
constexpr UINT WesternOemCodePage = 850;

char SeparatorAsBackslash(char c) { return c == '/' ? '\\' : c; }

}  // namespace

std::string UnicodePathOf(const std::string& stored, const std::string& extra) {
  // The field: version 1, the CRC-32 of the stored name it stands for, then the name in UTF-8.
  // A field whose CRC is not the stored name's belongs to an older name (the archive was
  // changed by a tool that knows nothing of the field) and is passed over.
  for (size_t at = 0; at + 4 <= extra.size();) {
    uint32_t id = LittleEndian(extra.data() + at, 2), size = LittleEndian(extra.data() + at + 2, 2);
    if (at + 4 + size > extra.size()) break;
    const char* field = extra.data() + at + 4;
    if (id == UnicodePathField && size > 5 && field[0] == 1 &&
        LittleEndian(field + 1, 4) == libdeflate_crc32(0, stored.data(), stored.size()) &&
        IsValidUtf8(field + 5, size - 5))
      return std::string(field + 5, size - 5);
    at += 4 + size;
  }
  return std::string();
}

std::string DecodedEntryName(const std::string& stored, uint32_t flag, const std::string& extra) {
  if (flag & Utf8NameFlag) return stored;
  std::string unicode = UnicodePathOf(stored, extra);
  if (!unicode.empty()) return unicode;
  // ASCII reads the same in every OEM code page and in UTF-8: most names need no conversion.
  // Linux and macOS tools write UTF-8 without the flag; an OEM name of several letters is
  // hardly ever valid UTF-8 as well.
  if (!HasNonAsciiByte(stored.data(), stored.size()) || IsValidUtf8(stored.data(), stored.size())) return stored;
  std::string name;
  if (FromCodePageExactly(stored, CP_OEMCP, name)) return name;
  // No text in this system's OEM code page (a double-byte one): zipped on a Western system, most
  // likely. The Western DOS code page makes every byte a character, so the name keeps its
  // extension and the template its node.
  return FromCodePage(stored, WesternOemCodePage);
}

std::string ProgramEntryName(const std::string& stored, uint32_t flag, const std::string& extra) {
  return ReplaceChar(DecodedEntryName(stored, flag, extra), '/', '\\');
}

bool SameEntryName(const std::string& a, const std::string& b, bool ignoreCase) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = SeparatorAsBackslash(a[i]), y = SeparatorAsBackslash(b[i]);
    if (x != y && (!ignoreCase || LowerAsciiChar(x) != LowerAsciiChar(y))) return false;
  }
  return true;
}
