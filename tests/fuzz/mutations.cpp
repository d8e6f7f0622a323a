/*
 * Damages archives and texts in small random steps. Zip records are found by searching for their
 * signatures, not by parsing the archive from its end, so an archive that earlier steps have
 * broken can still be changed further. MutateArchive mixes edits of number fields, central names,
 * extra fields and whole records with plain byte edits; the two text mutators mix line or fragment
 * edits with the byte edits they share. All choices come from the generator passed in, so adding,
 * dropping or moving a draw changes what every later one gives for the same seed.
 */
#include "fuzz/mutations.h"

#include <algorithm>

namespace fuzz {
namespace {

// Reads a little-endian number by starting at its last byte: the bytes 34 12 with width 2 give
// 0x1234. There is no bounds check, so the caller must know that at + width lies within the
// string.
uint64_t Get(const std::string& bytes, size_t at, int width) {
  uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Writes the low `width` bytes and drops the rest, so 0x10001 written with width 2 becomes 1.
// Callers rely on this when a sum outgrows its field.
void Set(std::string& bytes, size_t at, int width, uint64_t value) {
  for (int i = 0; i < width; ++i, value >>= 8) bytes[at + i] = static_cast<char>(value & 0xFF);
}

std::string Le(uint64_t value, int width) {
  std::string bytes(width, '\0');
  Set(bytes, 0, width, value);
  return bytes;
}

// An index below count. For a count of 0 it returns 0 without drawing a number, so callers that
// index with the result must rule out an empty list themselves.
size_t Pick(Random& random, size_t count) { return count ? static_cast<size_t>(random() % count) : 0; }
bool OneIn(Random& random, unsigned n) { return random() % n == 0; }

constexpr uint32_t LocalSig = 0x04034b50, CentralSig = 0x02014b50, EndSig = 0x06054b50;
constexpr uint32_t End64Sig = 0x06064b50, Locator64Sig = 0x07064b50, DescriptorSig = 0x08074b50;

// Offsets of every occurrence of a record signature.
std::vector<size_t> SignaturesOf(const std::string& bytes, uint32_t signature) {
  std::vector<size_t> found;
  std::string sig = Le(signature, 4);
  // Signatures that turn up by chance inside file data are found as well, so a hit is only a
  // candidate record.
  for (size_t at = bytes.find(sig); at != std::string::npos; at = bytes.find(sig, at + 1)) found.push_back(at);
  return found;
}

struct FieldSpec {
  int offset, width;
  ZipField::Kind kind;
};

// A record whose fixed part does not fit before the end gives no fields at all, not even those
// that would fit. Offsets in the specs count from the record's signature.
void AddFields(std::vector<ZipField>& out, const std::string& bytes, size_t base, size_t fixed,
               std::initializer_list<FieldSpec> specs) {
  if (base + fixed > bytes.size()) return;
  for (const FieldSpec& s : specs) out.push_back({base + s.offset, s.width, s.kind});
}

// The fields inside an extra field that starts at `at` and holds `length` bytes.
void AddExtraFields(std::vector<ZipField>& out, const std::string& bytes, size_t at, size_t length) {
  size_t end = std::min(bytes.size(), at + length);
  // Four bytes are the id and the length of one field. A field that claims more than the area
  // holds still gets these two listed; the jump at the bottom then passes the end and stops the
  // loop.
  while (at + 4 <= end) {
    uint64_t id = Get(bytes, at, 2), size = Get(bytes, at + 2, 2);
    out.push_back({at, 2, ZipField::Other});
    out.push_back({at + 2, 2, ZipField::Length});
    // The ZIP64 field is a row of 8-byte numbers, so a length of 24 gives three of them; a claimed
    // length past the end is cut by the min.
    if (id == 0x0001)
      for (size_t v = at + 4; v + 8 <= std::min<size_t>(end, at + 4 + size); v += 8) out.push_back({v, 8, ZipField::Size});
    // A Unicode path field has a version byte after its 4-byte header, so its CRC starts at offset
    // 5 and ends at 9.
    if (id == 0x7075 && at + 9 <= end) out.push_back({at + 5, 4, ZipField::Crc});
    at += 4 + size;
  }
}

uint64_t InterestingValue(const ZipField& field, uint64_t old, size_t archiveSize, Random& random) {
  // The largest value the field can hold, 0xFFFF for width 2. Width 8 is handled apart because
  // shifting a 64-bit number by 64 is undefined.
  const uint64_t all = field.width >= 8 ? ~0ull : (1ull << (8 * field.width)) - 1;
  // Values at the edges of signed and unsigned ranges: for width 2, all >> 1 is 0x7FFF and one
  // more is 0x8000. With old at 0, old - 1 wraps to all ones, which the mask at the end cuts to
  // the field's width.
  std::vector<uint64_t> values = {0, 1, old + 1, old - 1, all, all - 1, all >> 1, (all >> 1) + 1, random()};
  switch (field.kind) {
    case ZipField::Size:
    case ZipField::Offset:
      // Some of these are wider than a 4-byte field, where the mask changes them: 0x100000000
      // becomes 0 there and keeps its value only in an 8-byte field.
      values.insert(values.end(), {old * 2, old / 2, archiveSize, archiveSize - 1, archiveSize + 1,
                                   0x04000000, 0x04000001, old + 0x10000, 0xFFFFFFFF, 0x100000000ull});
      break;
    case ZipField::Count:
    case ZipField::Length:
      values.insert(values.end(), {old + 2, old * 2, 0xFFFF, 0x7FFF, 256, 500, old ? old - 2 : 3});
      break;
    case ZipField::Flag:
      // Each entry flips a single bit and leaves the others alone. Bit 3 announces a data
      // descriptor and bit 11 a UTF-8 name, so the record then contradicts its own data; the last
      // entry flips one of the low 16 bits at random.
      values.insert(values.end(), {old ^ 1, old ^ 8, old ^ 0x800, old ^ 0x40, old ^ (1ull << Pick(random, 16))});
      break;
    case ZipField::Method:
      values.insert(values.end(), {0, 8, 9, 12, 14, 93, 99, 6});
      break;
    default:
      break;
  }
  return values[Pick(random, values.size())] & all;
}

// Names that a hostile or odd archive carries: parent folders, absolute and drive paths,
// device names, streams, trailing dots and blanks, invalid and overlong UTF-8, NUL bytes.
const std::vector<std::string>& OddNames() {
  static const std::vector<std::string> names = {
      "../up.pb", "..\\up.pb", "a/../../up.pb", "/abs.pb", "\\abs.pb", "C:\\up.pb", "C:up.pb", "C:/x/../up.pb",
      "aux.pb", "AUX", "con.pbi", "Nul.pb", "com1.pb", "LPT9.pbi", "a/nul/b.pb", "conin$.pb", "CONOUT$",
      "a:stream.pb", "a/ /b.pb", "a/./b.pb", ".../x.pb", "x.pb.", "x.pb ", " .pb", "\xC0\xAF.pb",
      "\xE4\xB8\xAD\xE6\x96\x87.pb", "\xFF\xFE\x00\x00.pb", std::string("a\0b.pb", 6), "?*<>|\".pb", "a//b.pb",
      "\\\\server\\share\\x.pb", "\\\\?\\C:\\x.pb", "\\\\.\\pipe\\x.pb", "a/" + std::string(300, 'n') + ".pb",
      std::string(260, 'd') + "/x.pbi", "", "/", "a/", ".pb", "A/B/C/D/E/F/G/H/I/J/K/L/M/N/O/P.pb",
      "\xED\xA0\x80.pb", "\xF4\x90\x80\x80.pb", "\xCE\x91\xCE\xB2.PB", "Main.pb", "MAIN.PB", "main.pb"};
  return names;
}

// The archive's end record, or npos.
size_t EndRecord(const std::string& archive) {
  std::vector<size_t> ends = SignaturesOf(archive, EndSig);
  // Goes from the last hit backwards, since the end record closes an archive and earlier hits may
  // be file data. A hit with fewer than 22 bytes left is passed over.
  for (auto it = ends.rbegin(); it != ends.rend(); ++it)
    if (*it + 22 <= archive.size()) return *it;
  return std::string::npos;
}

// Central records that lie whole in the archive, with their name and extra lengths.
std::vector<size_t> CentralRecords(const std::string& archive) {
  std::vector<size_t> records;
  // The order of the tests matters: the lengths at 28 and 30 may be read only once the 46 fixed
  // bytes are known to be there. The comment's length at 32 is not counted, so whoever uses the
  // comment has to check it.
  for (size_t at : SignaturesOf(archive, CentralSig))
    if (at + 46 <= archive.size() && at + 46 + Get(archive, at + 28, 2) + Get(archive, at + 30, 2) <= archive.size())
      records.push_back(at);
  return records;
}

// Puts `piece` in place of `count` bytes at `at` inside a central record and mends what a
// well-formed archive needs for it: the record's own length field and the directory's size.
void SpliceIntoCentral(std::string& archive, size_t record, size_t lengthField, size_t at, size_t count,
                       const std::string& piece) {
  // Signed, as the piece may be shorter than what it replaces: 8 bytes replaced by 11 give +3, and
  // 11 by 8 give -3. Added to an unsigned number, a negative change wraps to the right result.
  int64_t change = static_cast<int64_t>(piece.size()) - static_cast<int64_t>(count);
  Set(archive, record + lengthField, 2, Get(archive, record + lengthField, 2) + change);
  archive.replace(at, count, piece);
  // Looked up after the replacement, which has moved the end record. The directory's size at
  // offset 12 changes, but not its start at 16, because the splice lies behind that start.
  size_t end = EndRecord(archive);
  if (end != std::string::npos && end > record) Set(archive, end + 12, 4, Get(archive, end + 12, 4) + change);
}

// Only the central record gets the new name. The local header keeps the old one, so the two then
// disagree, which a reader has to cope with.
void ReplaceCentralName(std::string& archive, Random& random) {
  std::vector<size_t> records = CentralRecords(archive);
  if (records.empty()) return;
  size_t record = records[Pick(random, records.size())];
  std::string name = OddNames()[Pick(random, OddNames().size())];
  size_t oldLength = Get(archive, record + 28, 2);
  if (OneIn(random, 3)) name = archive.substr(record + 46, oldLength) + name;  // in the old name's folder
  // The length field has two bytes, so a longer name could not be described by it.
  name.resize(std::min<size_t>(name.size(), 0xFFFF));
  SpliceIntoCentral(archive, record, 28, record + 46, oldLength, name);
}

void AddExtraField(std::string& archive, Random& random) {
  std::vector<size_t> records = CentralRecords(archive);
  if (records.empty()) return;
  size_t record = records[Pick(random, records.size())];
  std::string field;
  switch (Pick(random, 4)) {
    case 0: {  // ZIP64 sizes, with the record's own sizes turned into the marks that call for them
      int values = 1 + static_cast<int>(Pick(random, 3));
      field = Le(0x0001, 2) + Le(8 * values, 2);
      // The record's own sizes are read here, before the lines below may overwrite them with
      // marks. The offset 24 - 4 * (i % 2) takes the uncompressed size at 24, then the compressed
      // one at 20, then 24 again. The random numbers are shifted by 0 to 63 bits, so small ones
      // turn up as well as huge ones.
      for (int i = 0; i < values; ++i)
        field += Le(OneIn(random, 2) ? Get(archive, record + 24 - 4 * (i % 2), 4) : random() >> Pick(random, 64), 8);
      if (OneIn(random, 2)) Set(archive, record + 24, 4, 0xFFFFFFFF);
      if (OneIn(random, 2)) Set(archive, record + 20, 4, 0xFFFFFFFF);
      if (OneIn(random, 4)) Set(archive, record + 42, 4, 0xFFFFFFFF);
      break;
    }
    case 1: {  // a Unicode path field for the stored name, its CRC right or not
      std::string name = OddNames()[Pick(random, OddNames().size())];
      // The length counts the version byte and the 4-byte CRC along with the name: a name of 8
      // bytes gives 13.
      field = Le(0x7075, 2) + Le(5 + name.size(), 2) + Le(1, 1) + Le(random(), 4) + name;
      break;
    }
    case 2:  // a field whose length runs past the extra area
      // Claims 65520 bytes but brings two, so a reader that trusts the length leaves the extra
      // area.
      field = Le(random() & 0xFFFF, 2) + Le(0xFFF0, 2) + "xy";
      break;
    default:  // an unknown field, or a cut-off one
      field = Le(random() & 0xFFFF, 2) + Le(4, 2) + Le(random(), 4);
      // The whole field has 8 bytes and 1 to 8 of them stay. With fewer than 4, even its id and
      // length are incomplete.
      field.resize(1 + Pick(random, field.size()));
      break;
  }
  // Right behind the name, so the new field comes before any the record already has. The count of
  // 0 in the splice makes it a pure insertion.
  size_t extraAt = record + 46 + Get(archive, record + 28, 2);
  SpliceIntoCentral(archive, record, 30, extraAt, 0, field);
}

void DuplicateCentralRecord(std::string& archive, Random& random) {
  std::vector<size_t> records = CentralRecords(archive);
  size_t end = EndRecord(archive);
  if (records.empty() || end == std::string::npos) return;
  size_t record = records[Pick(random, records.size())];
  size_t length = 46 + Get(archive, record + 28, 2) + Get(archive, record + 30, 2) + Get(archive, record + 32, 2);
  // The record with its comment must end before the end record; otherwise the copy would take in
  // part of it, and the shift of `end` below would be wrong.
  if (record + length > end) return;
  std::string copy = archive.substr(record, length);
  archive.insert(record + length, copy);
  end += length;
  // Both entry counts, for this disk and in total, and the directory's size are raised to match,
  // so the archive stays consistent and a reader meets two entries that lead to the same local
  // header.
  Set(archive, end + 8, 2, Get(archive, end + 8, 2) + 1);
  Set(archive, end + 10, 2, Get(archive, end + 10, 2) + 1);
  Set(archive, end + 12, 4, Get(archive, end + 12, 4) + length);
}

void MutateField(std::string& archive, Random& random) {
  std::vector<ZipField> fields = FieldsOf(archive);
  if (fields.empty()) return;
  const ZipField& field = fields[Pick(random, fields.size())];
  // Writing back with the same width moves nothing, so the other records keep their places and
  // only this one number is wrong.
  uint64_t old = Get(archive, field.offset, field.width);
  Set(archive, field.offset, field.width, InterestingValue(field, old, archive.size(), random));
}

void MutateBytes(std::string& bytes, Random& random) {
  // An earlier step can have cut everything away. Four random bytes give later steps something to
  // work on, and the picks below need at least one byte.
  if (bytes.empty()) {
    bytes = Le(random(), 4);
    return;
  }
  size_t at = Pick(random, bytes.size());
  // Between 1 and 256 bytes, and no more than are left from `at` on.
  size_t span = 1 + Pick(random, std::min<size_t>(256, bytes.size() - at));
  switch (Pick(random, 8)) {
    case 0: bytes[at] = static_cast<char>(bytes[at] ^ (1 << Pick(random, 8))); break;
    case 1: bytes[at] = static_cast<char>(random()); break;
    case 2: bytes[at] = OneIn(random, 2) ? '\0' : '\xFF'; break;
    case 3: bytes.insert(at, Le(random(), 8).substr(0, 1 + Pick(random, 8))); break;
    case 4: bytes.erase(at, span); break;
    case 5: bytes.resize(at); break;
    case 6: bytes.insert(Pick(random, bytes.size()), bytes.substr(at, span)); break;
    default: {
      size_t to = Pick(random, bytes.size());
      // Near the end, fewer bytes are overwritten than copied and the string grows: with 10 bytes,
      // a span of 4 and `to` at 8, two bytes give way to four and the length becomes 12.
      bytes.replace(to, std::min(span, bytes.size() - to), bytes.substr(at, span));
      break;
    }
  }
}

}  // namespace

std::vector<ZipField> FieldsOf(const std::string& a) {
  using K = ZipField;
  std::vector<ZipField> out;
  for (size_t at : SignaturesOf(a, LocalSig)) {
    AddFields(out, a, at, 30,
              {{4, 2, K::Other}, {6, 2, K::Flag}, {8, 2, K::Method}, {10, 2, K::Other}, {12, 2, K::Other},
               {14, 4, K::Crc}, {18, 4, K::Size}, {22, 4, K::Size}, {26, 2, K::Length}, {28, 2, K::Length}});
    // The extra area starts behind the name, at 37 for a name of 7 bytes. A name length that
    // points past the end gives no extra fields, since AddExtraFields cuts its range to the
    // archive.
    if (at + 30 <= a.size()) AddExtraFields(out, a, at + 30 + Get(a, at + 26, 2), Get(a, at + 28, 2));
  }
  for (size_t at : SignaturesOf(a, CentralSig)) {
    AddFields(out, a, at, 46,
              {{4, 2, K::Other}, {6, 2, K::Other}, {8, 2, K::Flag}, {10, 2, K::Method}, {16, 4, K::Crc},
               {20, 4, K::Size}, {24, 4, K::Size}, {28, 2, K::Length}, {30, 2, K::Length}, {32, 2, K::Length},
               {34, 2, K::Count}, {36, 2, K::Other}, {38, 4, K::Other}, {42, 4, K::Offset}});
    if (at + 46 <= a.size()) AddExtraFields(out, a, at + 46 + Get(a, at + 28, 2), Get(a, at + 30, 2));
  }
  // The signature in front of a data descriptor is optional in the format, so one written without
  // it is not found here.
  for (size_t at : SignaturesOf(a, DescriptorSig))
    AddFields(out, a, at, 16, {{4, 4, K::Crc}, {8, 4, K::Size}, {12, 4, K::Size}});
  for (size_t at : SignaturesOf(a, EndSig))
    AddFields(out, a, at, 22,
              {{4, 2, K::Count}, {6, 2, K::Count}, {8, 2, K::Count}, {10, 2, K::Count}, {12, 4, K::Size},
               {16, 4, K::Offset}, {20, 2, K::Length}});
  for (size_t at : SignaturesOf(a, End64Sig))
    AddFields(out, a, at, 56,
              {{4, 8, K::Size}, {16, 4, K::Count}, {20, 4, K::Count}, {24, 8, K::Count}, {32, 8, K::Count},
               {40, 8, K::Size}, {48, 8, K::Offset}});
  for (size_t at : SignaturesOf(a, Locator64Sig))
    AddFields(out, a, at, 20, {{4, 4, K::Count}, {8, 8, K::Offset}, {16, 4, K::Count}});
  return out;
}

void AddZip64End(std::string& archive) {
  size_t end = EndRecord(archive);
  if (end == std::string::npos) return;
  // Read before the end record is overwritten with marks below; these are the true values the
  // ZIP64 record has to carry.
  uint64_t count = Get(archive, end + 10, 2), size = Get(archive, end + 12, 4), offset = Get(archive, end + 16, 4);
  // 44 is the number of bytes that follow the length field: 2 + 2 + 4 + 4 + 8 + 8 + 8 + 8. With
  // the signature and the length itself the record has 56.
  std::string record = Le(End64Sig, 4) + Le(44, 8) + Le(45, 2) + Le(45, 2) + Le(0, 4) + Le(0, 4) + Le(count, 8) +
                       Le(count, 8) + Le(size, 8) + Le(offset, 8);
  // The record goes in where the end record stood, so the old `end` is its offset. The end record
  // itself then moves back by 56 + 20 = 76 bytes.
  std::string locator = Le(Locator64Sig, 4) + Le(0, 4) + Le(end, 8) + Le(1, 4);
  archive.insert(end, record + locator);
  end += record.size() + locator.size();
  Set(archive, end + 8, 2, 0xFFFF);
  Set(archive, end + 10, 2, 0xFFFF);
  Set(archive, end + 12, 4, 0xFFFFFFFF);
  Set(archive, end + 16, 4, 0xFFFFFFFF);
}

void MutateArchive(std::string& archive, Random& random) {
  // One to three changes in three cases out of four, otherwise one to eight. A change that finds
  // no record to work on does nothing but still counts.
  int changes = 1 + static_cast<int>(Pick(random, OneIn(random, 4) ? 8 : 3));
  for (int i = 0; i < changes; ++i) {
    // Of ten draws, three change a number field, four change bytes and one each goes to names,
    // extra fields and whole records. Every step searches the archive anew, because the one before
    // may have moved everything.
    switch (Pick(random, 10)) {
      case 0: case 1: case 2: MutateField(archive, random); break;
      case 3: ReplaceCentralName(archive, random); break;
      case 4: AddExtraField(archive, random); break;
      case 5: if (OneIn(random, 3)) AddZip64End(archive); else DuplicateCentralRecord(archive, random); break;
      default: MutateBytes(archive, random); break;
    }
  }
}

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Each line keeps its line feed, so JoinLines gives back the same text: "a\nb" becomes "a\n" and
  // "b". The loop step moves `start` past the line feed just found, and a lone carriage return
  // does not end a line.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start = at + 1))
    lines.push_back(text.substr(start, at + 1 - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

const std::vector<std::string>& OddValues() {
  static const std::vector<std::string> values = {
      "", " ", "0", "-1", "1", "2", "-65535", "2147483647", "2147483648", "-2147483648", "-2147483649",
      "99999999999999999999999", "0x7F", "1e9", "+5", " 12 ", "abc", "1.5", "\t", "=", "[Options]",
      "\xEF\xBB\xBF", "\xC3\xA4\xE4\xB8\xAD", "\xFF\xFE", std::string("1\0 2", 4), std::string(70000, '9'),
      std::string(300, 'Z') + ".zip", "C:\\" + std::string(600, 'p') + "\\x.zip", "\\\\server\\share\\a.zip",
      "..\\..\\Quillbox.ini", "CON", "%TEMP%\\a.zip", "\"quoted\"", ";comment", "16777215", "-16777216"};
  return values;
}

// A line's value replaced, its key kept.
std::string WithOddValue(const std::string& line, Random& random) {
  // Only the first equals sign counts, so "a=b=c" keeps the key "a". A line without one becomes
  // the key as a whole: "[Editor]" turns into "[Editor]=" and the odd value.
  size_t equals = line.find('=');
  std::string key = equals == std::string::npos ? line.substr(0, line.find_first_of("\r\n")) : line.substr(0, equals);
  return key + "=" + OddValues()[Pick(random, OddValues().size())] + "\r\n";
}

void MutateLines(std::string& text, Random& random) {
  std::vector<std::string> lines = SplitLines(text);
  // An empty text has no lines, and the cases below index with `at`, so it gets a blank one first.
  if (lines.empty()) lines.push_back("\r\n");
  size_t at = Pick(random, lines.size());
  switch (Pick(random, 9)) {
    case 0: case 1: case 2: lines[at] = WithOddValue(lines[at], random); break;
    case 3: lines.erase(lines.begin() + static_cast<long>(at)); break;
    case 4: lines.insert(lines.begin() + static_cast<long>(at), lines[Pick(random, lines.size())]); break;
    case 5: std::swap(lines[at], lines[Pick(random, lines.size())]); break;
    // The cut may take the line feed with it, and then the rest of this line runs into the next.
    // The + 1 lets the pick also leave the line whole.
    case 6: lines[at].resize(Pick(random, lines[at].size() + 1)); break;
    case 7: lines.insert(lines.begin() + static_cast<long>(at), "[" + OddValues()[Pick(random, OddValues().size())] + "]\r\n"); break;
    // Numbers from -3 to 96, so some lie below zero. The cast comes before the subtraction because
    // an unsigned 0 - 3 would wrap to a huge number.
    default: lines[at] = "FAV_" + std::to_string(static_cast<int64_t>(random() % 100) - 3) + " = " +
                         OddValues()[Pick(random, OddValues().size())] + "\r\n"; break;
  }
  text = JoinLines(lines);
}

// Changes every text kind shares: marks, NULs, huge lines, line ends.
void MutateTextBytes(std::string& text, Random& random) {
  size_t at = Pick(random, text.size() + 1);
  switch (Pick(random, 8)) {
    case 0: text.insert(0, OneIn(random, 2) ? "\xEF\xBB\xBF" : OneIn(random, 2) ? "\xFF\xFE" : "\xFE\xFF"); break;
    case 1: text.insert(at, std::string(1 + Pick(random, 4), '\0')); break;
    // One time in eight the run is 1 MiB long, otherwise up to 70000 characters. The literal has
    // nine characters, so index 9 picks its closing NUL as the tenth choice.
    case 2: text.insert(at, std::string(OneIn(random, 8) ? 1 << 20 : 1 + Pick(random, 70000),
                                        "A=;\"'\t \xE4\x80"[Pick(random, 10)])); break;
    case 3: text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }), text.end()); break;
    case 4: for (char& c : text) if (c == '\n') c = '\r'; break;
    // Adding 0 to 7 to the literal moves its start, so the inserted bytes begin at different
    // points of the sequence; it is longer than that, so something is always inserted.
    case 5: text.insert(at, "\xC3\x28\xE2\x82\xF0\x9F\x98\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80\x80" + Pick(random, 8)); break;
    default: MutateBytes(text, random); break;
  }
}

}  // namespace

void MutateKeyValueText(std::string& text, Random& random) {
  int changes = 1 + static_cast<int>(Pick(random, 4));
  for (int i = 0; i < changes; ++i) {
    // Two rounds in three work on lines. A byte round can remove every line end, after which the
    // next line round sees the text as a single line.
    if (Pick(random, 3) < 2)
      MutateLines(text, random);
    else
      MutateTextBytes(text, random);
  }
}

void MutateTemplateText(std::string& text, Random& random) {
  static const std::vector<std::string> pieces = {
      ";;", ";@", "; ", "\"", "'", "~\"", "\\", "#", "@", "*", "EndIf", "Procedure.s ", "Macro ", "EndMacro",
      "XIncludeFile \"", "!", "$FF", "%1010", "1e308", "0.", "::", "\t", "\r", "\n", "\r\n", "\xEF\xBB\xBF"};
  int changes = 1 + static_cast<int>(Pick(random, 4));
  for (int i = 0; i < changes; ++i) {
    size_t at = Pick(random, text.size() + 1);
    switch (Pick(random, 4)) {
      case 0: text.insert(at, pieces[Pick(random, pieces.size())]); break;
      case 1: {
        std::string piece = pieces[Pick(random, pieces.size())];
        std::string run;
        // Whole pieces are added until the run has at least n characters: a 4-character piece with
        // n = 10 gives 12. The loop ends only because no piece in the list is empty.
        for (size_t n = 1 + Pick(random, 20000); run.size() < n;) run += piece;
        text.insert(at, run);
        break;
      }
      default: MutateTextBytes(text, random); break;
    }
  }
}

}  // namespace fuzz
