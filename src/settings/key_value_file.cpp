/*
 * Parses bytes into one flat list of lines, group headers and keys together, and answers lookups
 * by scanning it. Open and Load clear the old state and pass their bytes to Feed, which cuts them
 * at line ends for ParseLine; Finish then parses the last line, which may have no end. SelectGroup
 * has to come before the key lookups, which start at groupStart_ and stop at the next header.
 * Lines keep the file's own encoding, so names are converted on the way in and string values on
 * the way out.
 */
#include "settings/key_value_file.h"

#include <windows.h>

#include <new>

#include "platform/code_pages.h"
#include "platform/text.h"

namespace {

constexpr DWORD ReadPieceSize = 64 * 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Case-insensitive in the C locale, as _stricmp compares: only A-Z fold.
bool SameName(const std::string& a, const std::string& b) { return LowerAscii(a) == LowerAscii(b); }

HANDLE OpenForReading(const std::string& path) {
  // Read and write access when the file allows it, else read-only; others may read meanwhile.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) return file;
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

}  // namespace

bool KeyValueFile::Open(const std::string& path) {
  HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  Clear();
  bool ok = true;
  // Running out of memory is caught here so that the handle is still closed below.
  try {
    std::vector<char> piece(ReadPieceSize);
    for (;;) {
      DWORD read = 0;
      if (!ReadFile(file, piece.data(), ReadPieceSize, &read, nullptr)) {
        ok = false;
        break;
      }
      // A successful read of zero bytes means the end of the file.
      if (read == 0) break;
      Feed(piece.data(), read);
    }
    if (ok) Finish();
  } catch (const std::bad_alloc&) {
    ok = false;  // more lines than memory: as unreadable as a locked file
  }
  CloseHandle(file);
  if (!ok) Clear();
  return ok;
}

void KeyValueFile::Load(const std::string& bytes) {
  Clear();
  Feed(bytes.data(), bytes.size());
  Finish();
}

void KeyValueFile::Clear() {
  lines_.clear();
  groupsSeen_.clear();
  keeping_ = false;
  pending_.clear();
  markChecked_ = false;
  utf8_ = false;
  groupStart_ = -1;
}

void KeyValueFile::Feed(const char* bytes, size_t size) {
  size_t unseen = pending_.size();  // what was pending holds no line end
  pending_.append(bytes, size);
  if (!markChecked_) {
    if (pending_.size() < Utf8MarkLength) return;  // a mark counts only in a file longer than 2 bytes
    utf8_ = StartsWithUtf8Mark(pending_.data(), pending_.size(), Utf8MarkLength);
    if (utf8_) pending_.erase(0, Utf8MarkLength);
    markChecked_ = true;
    // Bytes held back for the mark test were never searched and may hold line ends, so the search
    // starts at 0.
    unseen = 0;
  }
  size_t done = 0;
  // Given "a=1\r\nb", this parses "a=1" and an empty line and leaves "b" pending.
  for (size_t end = pending_.find_first_of("\r\n", unseen); end != std::string::npos;
       end = pending_.find_first_of("\r\n", done)) {
    ParseLine(pending_.substr(done, end - done));
    done = end + 1;
  }
  pending_.erase(0, done);
}

void KeyValueFile::Finish() {
  markChecked_ = true;
  ParseLine(pending_);
  pending_.clear();
}

// One line without its end (empty between two line-end bytes, which makes runs of them one end).
void KeyValueFile::ParseLine(const std::string& line) {
  size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  if (start == line.size() || line[start] == ';') return;
  std::string text = line.substr(start);
  Line parsed;
  if (text[0] == '[') {
    parsed.isGroup = true;
    // In "[Editor]" the "]" is at 7, so six characters are taken; without one, npos - 1 still
    // reaches past the end.
    parsed.key = text.substr(1, text.find(']') - 1);  // to the "]" or the end of the line
    // The insert fails for a name seen before, so a repeated header turns keeping_ off and is not
    // stored either.
    keeping_ = groupsSeen_.insert(LowerAscii(parsed.key)).second;
  } else {
    if (!keeping_) return;  // before any group, or in a group that came before
    size_t equals = text.find('=');
    // Only the first "=" splits: "a = b=c" gives the value "b=c". Without one, the whole line is a
    // key with an empty value.
    parsed.key = TrimEnd(text.substr(0, equals), " \t");
    if (equals != std::string::npos) {
      size_t valueStart = text.find_first_not_of(" \t", equals + 1);
      if (valueStart != std::string::npos) parsed.value = text.substr(valueStart);
    }
  }
  if (keeping_) lines_.push_back(std::move(parsed));
}

std::string KeyValueFile::NameAsInFile(const std::string& name) const {
  return utf8_ ? ConvertCodePage(name, CP_ACP, CP_UTF8) : name;
}

bool KeyValueFile::SelectGroup(const std::string& group) {
  std::string wanted = NameAsInFile(group);
  groupStart_ = -1;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].isGroup && SameName(lines_[i].key, wanted)) {
      // For a header on the last line this equals lines_.size(), and the lookup loops end at once.
      groupStart_ = static_cast<int>(i + 1);
      return true;
    }
  }
  return false;
}

// The first of duplicate keys wins. The pointer leads into lines_, so it holds only until the next
// Open or Load.
const KeyValueFile::Line* KeyValueFile::FindKey(const std::string& key) const {
  if (groupStart_ < 0) return nullptr;
  std::string wanted = NameAsInFile(key);
  for (size_t i = static_cast<size_t>(groupStart_); i < lines_.size() && !lines_[i].isGroup; ++i)
    if (SameName(lines_[i].key, wanted)) return &lines_[i];
  return nullptr;
}

int KeyValueFile::ReadNumber(const std::string& key, int defaultValue) const {
  const Line* line = FindKey(key);
  return line ? static_cast<int>(ReadDecimal(line->value)) : defaultValue;
}

std::string KeyValueFile::ReadString(const std::string& key, const std::string& defaultValue) const {
  const Line* line = FindKey(key);
  if (!line) return defaultValue;
  std::string value = TrimEnd(line->value, " \t");
  return utf8_ ? ConvertCodePage(value, CP_UTF8, CP_ACP) : value;
}

bool KeyValueFile::HasKey(const std::string& key) const { return FindKey(key) != nullptr; }

// A key written twice is listed twice, though a lookup finds its first line both times.
std::vector<std::string> KeyValueFile::KeysOfGroup() const {
  std::vector<std::string> keys;
  if (groupStart_ < 0) return keys;
  for (size_t i = static_cast<size_t>(groupStart_); i < lines_.size() && !lines_[i].isGroup; ++i)
    keys.push_back(lines_[i].key);
  return keys;
}
