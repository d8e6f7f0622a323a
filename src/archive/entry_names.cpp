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

// The name of the extra field's Unicode path record that belongs to the stored name; empty when
// there is none.
std::string_view UnicodePathIn(std::string_view stored, std::string_view extra) {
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
      return std::string_view(field + 5, size - 5);
    at += 4 + size;
  }
  return std::string_view();
}

// The decoded name when it is the stored bytes themselves or those of the Unicode path field
// (false when a code page has to decode the stored name).
bool DecodedInPlace(std::string_view stored, uint32_t flag, std::string_view extra, std::string_view& decoded) {
  if (flag & Utf8NameFlag) {
    decoded = stored;
    return true;
  }
  decoded = UnicodePathIn(stored, extra);
  if (!decoded.empty()) return true;
  // ASCII reads the same in every OEM code page and in UTF-8: most names need no conversion.
  // Linux and macOS tools write UTF-8 without the flag; an OEM name of several letters is
  // hardly ever valid UTF-8 as well.
  decoded = stored;
  return !HasNonAsciiByte(stored.data(), stored.size()) || IsValidUtf8(stored.data(), stored.size());
}

}  // namespace

std::string DecodedEntryName(std::string_view stored, uint32_t flag, std::string_view extra) {
  std::string_view decoded;
  if (DecodedInPlace(stored, flag, extra, decoded)) return std::string(decoded);
  const std::string bytes(stored);
  std::string name;
  if (FromCodePageExactly(bytes, CP_OEMCP, name)) return name;
  // No text in this system's OEM code page (a double-byte one): zipped on a Western system, most
  // likely. The Western DOS code page makes every byte a character, so the name keeps its
  // extension and the template its node.
  return FromCodePage(bytes, WesternOemCodePage);
}

std::string ProgramEntryName(std::string_view stored, uint32_t flag, std::string_view extra) {
  return ReplaceChar(DecodedEntryName(stored, flag, extra), '/', '\\');
}

bool SameEntryName(std::string_view a, std::string_view b, bool ignoreCase) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = SeparatorAsBackslash(a[i]), y = SeparatorAsBackslash(b[i]);
    if (x != y && (!ignoreCase || LowerAsciiChar(x) != LowerAsciiChar(y))) return false;
  }
  return true;
}

bool EntryNameIs(std::string_view stored, uint32_t flag, std::string_view extra, std::string_view name,
                 bool ignoreCase) {
  // SameEntryName takes '/' and '\' as one, as ProgramEntryName turns the one into the other.
  std::string_view decoded;
  if (DecodedInPlace(stored, flag, extra, decoded)) return SameEntryName(decoded, name, ignoreCase);
  return SameEntryName(DecodedEntryName(stored, flag, extra), name, ignoreCase);
}
