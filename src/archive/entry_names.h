// How an entry's stored name becomes the name Quillbox shows, and how names are compared when an
// entry is looked up.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The number in the count (1-4) little-endian bytes at bytes, as zip records hold numbers.
inline uint32_t LittleEndian(const char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

// How a stored name becomes the name Quillbox shows (before '/' becomes '\\'), in UTF-8: as
// stored when the UTF-8 flag (bit 11) is set; else the name of an Info-ZIP Unicode path field
// (0x7075) that belongs to it; else as stored when it is valid UTF-8 (what Linux and macOS
// tools write without the flag; plain ASCII is that too); else from the OEM code page, or, where its bytes are no text there, from code page 850.
std::string DecodedEntryName(std::string_view stored, uint32_t flag, std::string_view extra);
// The decoded name in the program's form: UTF-8 with '\' separators (what GetEntryInfo delivers).
std::string ProgramEntryName(std::string_view stored, uint32_t flag, std::string_view extra);
// Name comparisons of LocateEntry: separators '/' and '\' equal, and with ignoreCase the ASCII
// letters in any case.
bool SameEntryName(std::string_view a, std::string_view b, bool ignoreCase = true);
// Whether the stored name, decoded as ProgramEntryName decodes it, is `name` as SameEntryName
// compares them. Only a name that needs a code page is decoded into a string of its own: an
// archive's lookup compares thousands of names, and under Wine every small allocation of any
// thread waits for the heap's one lock.
bool EntryNameIs(std::string_view stored, uint32_t flag, std::string_view extra, std::string_view name,
                 bool ignoreCase);
