// Builds zip archives byte by byte for test fixtures: stored and deflated entries, folder
// entries, chosen name bytes, flags, DOS times and attributes, and deliberate damage.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zipfix {

enum class Method : uint16_t { Stored = 0, Deflated = 8 };

uint16_t DosDate(int year, int month, int day);     // month 1-12
uint16_t DosTime(int hours, int minutes, int seconds);

struct Entry {
  std::string name;   // stored bytes, exactly as given ('/' separators by convention)
  std::string data;   // uncompressed contents
  Method method = Method::Stored;
  uint16_t flags = 0;                      // general-purpose bits (1 << 11 = UTF-8 name)
  uint16_t date = DosDate(2021, 6, 15);
  uint16_t time = DosTime(14, 30, 20);
  uint32_t externalAttributes = 0x20;      // FILE_ATTRIBUTE_ARCHIVE
  uint16_t versionMadeBy = 20;             // host 0 = MS-DOS/Windows
  std::string extra;                       // extra field, in both headers
  // Damage:
  bool badCrc = false;                     // store a CRC that does not match data
  std::optional<uint32_t> claimedSize;     // uncompressed size written in the headers
  std::optional<uint32_t> claimedLocalSize;  // ... in the local header only (default: as above)
  std::optional<uint32_t> claimedCentralCompressedSize;  // compressed size in the central record only
  bool dataDescriptor = false;             // flag bit 3: zero CRC and sizes in the local header,
                                           // the real ones in a descriptor after the data
  std::optional<uint16_t> claimedMethod;   // compression method written in the headers
  bool corruptData = false;                // garble the stored (compressed) bytes
};

struct Options {
  std::optional<uint16_t> statedCount;     // entry count in the end record (default: real count)
  std::optional<size_t> truncateTo;        // cut the finished archive to this many bytes
  std::string comment;                     // archive comment
};

// Info-ZIP's Unicode path extra field (0x7075) naming `storedName` as `utf8Name`; its CRC is the
// stored name's unless another is given (as a tool that renamed the entry leaves it).
std::string UnicodePathField(const std::string& storedName, const std::string& utf8Name,
                             std::optional<uint32_t> crc = std::nullopt);

Entry Stored(const std::string& name, const std::string& data);
Entry Deflated(const std::string& name, const std::string& data);
Entry Folder(const std::string& name);     // name should end with '/'

// The archive's bytes.
std::string Build(const std::vector<Entry>& entries, const Options& options = {});
// Builds and writes to a (Windows) path.
void Write(const std::string& path, const std::vector<Entry>& entries, const Options& options = {});

}  // namespace zipfix
