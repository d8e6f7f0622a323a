/*
 * Turns a list of entries into the bytes of a zip archive, held in memory as one string. Each
 * entry is first packed into its stored bytes and the values its headers will state, then written
 * as a local header with data, while its central record grows in a second string. That second
 * string is appended once the last entry is done, followed by the end record. Requested damage is
 * applied along the way, except truncation, which cuts the finished archive.
 */
#include "support/zip_writer.h"

#include <zlib.h>

#include "support/test_folder.h"

namespace zipfix {
namespace {

// Low byte first, as zip requires, whatever the host's byte order; bits above the lower 16 are
// dropped. 0x7075 becomes the bytes 75 70.
void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Raw deflate (no zlib header), as zip stores it.
std::string RawDeflate(const std::string& data) {
  z_stream stream{};
  // Negative window bits make zlib leave out its header and trailing checksum.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // Room for the worst case, so that the single Z_FINISH call below can complete; the string is
  // cut to the bytes produced afterwards.
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 16, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// What the headers will state beside the bytes that follow them; damage can make the two disagree.
struct Packed {
  std::string stored;
  uint32_t crc;
  uint32_t size;
  uint16_t method;
};

Packed Pack(const Entry& entry) {
  Packed packed;
  packed.stored = entry.method == Method::Deflated ? RawDeflate(entry.data) : entry.data;
  // Flips every second byte from a third of the way in, leaving the length alone: 9 bytes change
  // at 3, 5 and 7. The CRC below comes from the uncorrupted contents.
  if (entry.corruptData)
    for (size_t i = packed.stored.size() / 3; i < packed.stored.size(); i += 2)
      packed.stored[i] = static_cast<char>(packed.stored[i] ^ 0x5A);
  packed.crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size()));
  if (entry.badCrc) packed.crc ^= 0xDEADBEEF;
  packed.size = entry.claimedSize ? *entry.claimedSize : static_cast<uint32_t>(entry.data.size());
  packed.method = entry.claimedMethod ? *entry.claimedMethod : static_cast<uint16_t>(entry.method);
  return packed;
}

// The fields shared by the local header and the central record, from "version needed" on.
void PutCommonFields(std::string& out, const Entry& entry, const Packed& packed, bool local) {
  Put16(out, 20);
  Put16(out, entry.flags | (entry.dataDescriptor ? 8 : 0));
  Put16(out, packed.method);
  Put16(out, entry.time);
  Put16(out, entry.date);
  // Only the local header is zeroed; the central record keeps its values, though flag bit 3 is set
  // in both.
  bool deferred = local && entry.dataDescriptor;
  Put32(out, deferred ? 0 : packed.crc);
  const uint32_t compressed = !local && entry.claimedCentralCompressedSize ? *entry.claimedCentralCompressedSize
                                                                            : static_cast<uint32_t>(packed.stored.size());
  Put32(out, deferred ? 0 : compressed);
  // A data descriptor takes precedence: with one, claimedLocalSize has no effect.
  Put32(out, deferred ? 0 : local && entry.claimedLocalSize ? *entry.claimedLocalSize : packed.size);
  Put16(out, static_cast<uint32_t>(entry.name.size()));
  Put16(out, static_cast<uint32_t>(entry.extra.size()));
}

}  // namespace

// Years count from 1980 in the top seven bits: 2021-06-15 gives 41 << 9 | 6 << 5 | 15 = 0x52CF.
uint16_t DosDate(int year, int month, int day) {
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

// Seconds are kept in steps of two, so an odd one rounds down: 14:30:21 and 14:30:20 both give
// 0x73CA.
uint16_t DosTime(int hours, int minutes, int seconds) {
  return static_cast<uint16_t>((hours << 11) | (minutes << 5) | (seconds / 2));
}

std::string UnicodePathField(const std::string& storedName, const std::string& utf8Name, std::optional<uint32_t> crc) {
  std::string field;
  Put16(field, 0x7075);
  // The 5 counts the version byte and the four CRC bytes ahead of the name.
  Put16(field, static_cast<uint32_t>(5 + utf8Name.size()));
  field += '\x01';
  Put32(field, crc ? *crc
                   : crc32(0, reinterpret_cast<const Bytef*>(storedName.data()), static_cast<uInt>(storedName.size())));
  return field + utf8Name;
}

Entry Stored(const std::string& name, const std::string& data) {
  Entry entry;
  entry.name = name;
  entry.data = data;
  return entry;
}

Entry Deflated(const std::string& name, const std::string& data) {
  Entry entry = Stored(name, data);
  entry.method = Method::Deflated;
  return entry;
}

Entry Folder(const std::string& name) {
  Entry entry = Stored(name, "");
  entry.externalAttributes = 0x10;  // FILE_ATTRIBUTE_DIRECTORY
  return entry;
}

std::string Build(const std::vector<Entry>& entries, const Options& options) {
  std::string out, central;
  for (const Entry& entry : entries) {
    Packed packed = Pack(entry);
    // Taken before the local header is written, since the central record must point at its first
    // byte.
    uint32_t offset = static_cast<uint32_t>(out.size());
    Put32(out, 0x04034b50);
    PutCommonFields(out, entry, packed, true);
    out += entry.name;
    out += entry.extra;
    out += packed.stored;
    if (entry.dataDescriptor) {
      Put32(out, 0x08074b50);
      // Takes the packed values, so badCrc and claimedSize show up here too.
      Put32(out, packed.crc);
      Put32(out, static_cast<uint32_t>(packed.stored.size()));
      Put32(out, packed.size);
    }

    Put32(central, 0x02014b50);
    Put16(central, entry.versionMadeBy);
    PutCommonFields(central, entry, packed, false);
    Put16(central, 0);  // comment length
    Put16(central, 0);  // disk number start
    Put16(central, 0);  // internal attributes
    Put32(central, entry.externalAttributes);
    Put32(central, offset);
    central += entry.name;
    central += entry.extra;
  }
  uint32_t centralOffset = static_cast<uint32_t>(out.size());
  out += central;
  // Both count fields below get this number, so a stated count contradicts the records but not
  // itself.
  uint16_t count = options.statedCount ? *options.statedCount : static_cast<uint16_t>(entries.size());
  Put32(out, 0x06054b50);
  Put16(out, 0);  // this disk
  Put16(out, 0);  // disk of the central directory
  Put16(out, count);
  Put16(out, count);
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, centralOffset);
  Put16(out, static_cast<uint32_t>(options.comment.size()));
  out += options.comment;
  // Can only shorten: a limit at or beyond the archive's length changes nothing. The end record is
  // the first to be lost.
  if (options.truncateTo && *options.truncateTo < out.size()) out.resize(*options.truncateTo);
  return out;
}

void Write(const std::string& path, const std::vector<Entry>& entries, const Options& options) {
  WriteFileBytes(path, Build(entries, options));
}

}  // namespace zipfix
