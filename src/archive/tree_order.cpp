#include "archive/tree_order.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/text.h"

namespace {

// A key is a row of 16-bit units, high byte first, so that comparing bytes compares units. Per
// level of the path: the kind of node, the name's logical units, End, then the name's own bytes
// and a zero byte (no name holds one), which decide only between names equal until there.
constexpr uint32_t End = 0;  // before everything: a name before a longer one it begins
constexpr uint32_t FolderNode = 1;
constexpr uint32_t TemplateNode = 2;
constexpr uint32_t NumberMark = 1;       // a run of digits: before every other character
constexpr uint16_t FirstCharWeight = 2;  // characters: FirstCharWeight + their rank
// The most key bytes one byte of a path can need: a digit between two other characters
// (mark, count, digit, its own byte).
constexpr size_t KeyBytesPerByte = 7;
constexpr size_t KeyBytesPerPath = 16;

bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// The code point of the UTF-8 sequence at `at`, which moves past it; a byte that is no part of a
// valid sequence reads as U+FFFD, as the system's conversion reads it.
uint32_t DecodeUtf8(std::string_view text, size_t& at) {
  unsigned char lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xF0 && lead <= 0xF4 ? 3 : 0;
  if (extra == 0) return 0xFFFD;
  uint32_t code = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  static const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  bool valid = code >= smallest[extra] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  return valid ? code : 0xFFFD;
}

// Hands each UTF-16 unit of the code point to unit (two for one beyond U+FFFF).
template <typename UnitFunction>
void ForEachUnit(uint32_t code, UnitFunction unit) {
  if (code < 0x10000) {
    unit(static_cast<uint16_t>(code));
    return;
  }
  code -= 0x10000;
  unit(static_cast<uint16_t>(0xD800 + (code >> 10)));
  unit(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
}

// Every character (other than a digit) met in the paths gets a weight; characters the system's
// collation holds equal when letter case is ignored get the same one. Every ASCII character is
// weighed, met or not, so that only the paths with other characters need to be read here.
std::vector<uint16_t> CharacterWeights(const std::vector<std::string_view>& paths) {
  std::vector<bool> seen(0x10000);
  std::vector<uint16_t> units;
  auto meet = [&](uint16_t unit) {
    if (seen[unit]) return;
    seen[unit] = true;
    units.push_back(unit);
  };
  for (uint16_t ascii = 1; ascii < 0x80; ++ascii)
    if (!IsDigit(static_cast<unsigned char>(ascii))) meet(ascii);
  for (std::string_view path : paths) {
    if (!HasNonAsciiByte(path.data(), path.size())) continue;
    for (size_t at = 0; at < path.size();) {
      if (static_cast<unsigned char>(path[at]) < 0x80)
        ++at;
      else
        ForEachUnit(DecodeUtf8(path, at), meet);
    }
  }
  std::vector<std::pair<std::string, uint16_t>> sortKeys;
  sortKeys.reserve(units.size());
  for (uint16_t unit : units) {
    wchar_t character = static_cast<wchar_t>(unit);
    char key[256];
    // With LCMAP_SORTKEY the output is bytes, its size counted in bytes.
    int size = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, &character, 1,
                            reinterpret_cast<wchar_t*>(key), sizeof key);
    sortKeys.emplace_back(std::string(key, size > 0 ? static_cast<size_t>(size) : 0), unit);
  }
  std::sort(sortKeys.begin(), sortKeys.end());
  std::vector<uint16_t> weights(0x10000);
  uint16_t weight = FirstCharWeight;
  for (size_t i = 0; i < sortKeys.size(); ++i) {
    if (i > 0 && sortKeys[i].first != sortKeys[i - 1].first) ++weight;
    weights[sortKeys[i].second] = weight;
  }
  return weights;
}

// Writes into room reserved beforehand: the keys are most of the sort's work.
class KeyWriter {
 public:
  explicit KeyWriter(char* at) : at_(at) {}
  void Unit(uint32_t unit) {
    at_[0] = static_cast<char>((unit >> 8) & 0xFF);
    at_[1] = static_cast<char>(unit & 0xFF);
    at_ += 2;
  }
  void Bytes(std::string_view bytes) {
    for (char byte : bytes) *at_++ = byte;
    *at_++ = '\0';
  }
  void Copy(const char* from, size_t size) {
    std::memcpy(at_, from, size);
    at_ += size;
  }
  char* At() const { return at_; }

 private:
  char* at_;
};

// One name's logical units: characters by weight; a run of digits as NumberMark, the count of
// its digits without leading zeros, and those digits.
void PutLogicalName(KeyWriter& key, std::string_view name, const uint16_t* weights) {
  for (size_t at = 0; at < name.size();) {
    unsigned char byte = static_cast<unsigned char>(name[at]);
    if (IsDigit(byte)) {
      size_t end = at;
      while (end < name.size() && IsDigit(static_cast<unsigned char>(name[end]))) ++end;
      while (at + 1 < end && name[at] == '0') ++at;
      if (name[at] == '0') ++at;  // a run of zeros only: no digits
      key.Unit(NumberMark);
      key.Unit(static_cast<uint32_t>(end - at));  // below 64 K: so is a whole name
      for (; at < end; ++at) key.Unit(static_cast<uint32_t>(name[at] - '0'));
    } else if (byte < 0x80) {
      key.Unit(weights[byte]);
      ++at;
    } else {
      ForEachUnit(DecodeUtf8(name, at), [&](uint16_t unit) { key.Unit(weights[unit]); });
    }
  }
  key.Unit(End);
}

}  // namespace

TreeOrder TreeOrderOfSetting(int value) { return value == 1 ? TreeOrder::Bytes : TreeOrder::Explorer; }

ExplorerSortKeys::ExplorerSortKeys(const std::vector<std::string_view>& paths) {
  std::vector<uint16_t> weights = CharacterWeights(paths);
  size_t total = 0;
  for (std::string_view path : paths) total += path.size();
  keys_.resize(total * 4 + paths.size() * KeyBytesPerPath);  // what real names need; grown when short
  starts_.reserve(paths.size() + 1);
  size_t used = 0;
  // An archive holds a folder's templates one after the other: the key of their folders is
  // copied from the previous path's while the folders are the same.
  std::string_view previousFolders;
  size_t previousStart = 0, previousFoldersKey = 0;
  for (std::string_view path : paths) {
    size_t most = path.size() * KeyBytesPerByte + KeyBytesPerPath;
    if (keys_.size() - used < most) keys_.resize(std::max(keys_.size() * 2, used + most));
    starts_.push_back(used);
    KeyWriter key(&keys_[used]);
    size_t last = path.rfind('\\');
    std::string_view folders = last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1);
    size_t start = 0;
    if (!folders.empty() && folders == previousFolders) {
      key.Copy(&keys_[previousStart], previousFoldersKey);
      start = folders.size();
    }
    for (;;) {
      size_t end = path.find('\\', start);
      bool folder = end != std::string_view::npos;
      std::string_view name = path.substr(start, folder ? end - start : std::string_view::npos);
      if (!folder) previousFoldersKey = static_cast<size_t>(key.At() - &keys_[used]);
      key.Unit(folder ? FolderNode : TemplateNode);
      PutLogicalName(key, name, weights.data());
      key.Bytes(name);
      if (!folder) break;
      start = end + 1;
    }
    previousFolders = folders;
    previousStart = used;
    used = static_cast<size_t>(key.At() - keys_.data());
  }
  starts_.push_back(used);
  keys_.resize(used);
}
