// Mutations of the fuzz driver's inputs, all from one random generator so that a run is the same
// for the same seed. Archives change as bytes and as zip structure; settings, prefs and template
// texts as lines and as bytes.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

using Random = std::mt19937_64;

// A number field of a zip record: where it lies in the archive and how many bytes it has.
struct ZipField {
  size_t offset = 0;
  int width = 0;  // 1, 2, 4 or 8
  enum Kind { Other, Flag, Method, Size, Offset, Count, Length, Crc } kind = Other;
};

// Every record field the archive's signatures lead to (local headers, central records, their
// extra fields, data descriptors, the end records of both kinds), whether or not the records are
// whole: a field that would run past the end is left out.
std::vector<ZipField> FieldsOf(const std::string& archive);

// Gives the archive the ZIP64 end record and its locator in front of the end record, which then
// says 0xFFFF / 0xFFFFFFFF as a ZIP64 archive does; unchanged when it has no end record.
void AddZip64End(std::string& archive);

// One to a few changes of an archive, as bytes and as structure.
void MutateArchive(std::string& archive, Random& random);

// One to a few changes of a key-value text (Quillbox.ini, Purebasic.prefs): lines dropped,
// doubled, swapped or cut; values replaced by odd ones; byte-order marks, NUL bytes, huge lines,
// line ends removed or changed; and byte flips.
void MutateKeyValueText(std::string& text, Random& random);

// One to a few changes of a template text: byte flips and runs, invalid UTF-8, NUL bytes, long
// lines, unbalanced quotes and comment tags, pieces of other texts.
void MutateTemplateText(std::string& text, Random& random);

}  // namespace fuzz
