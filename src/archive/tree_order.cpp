#include "archive/tree_order.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace {

// A key is a row of 16-bit units, high byte first, so that comparing bytes compares units. Per
// level of the path: the kind of node, the name's logical units, End, its bytes + 1, End.
constexpr uint16_t End = 0;        // before everything: a name before a longer one it begins
constexpr uint16_t FolderNode = 1;
constexpr uint16_t TemplateNode = 2;
constexpr uint16_t NumberMark = 1;      // a run of digits: before every other character
constexpr uint16_t FirstCharWeight = 2;  // characters: FirstCharWeight + their rank

bool IsDigit(uint16_t unit) { return unit >= '0' && unit <= '9'; }

// The UTF-16 units of UTF-8 text, one at a time; a byte that is no part of a valid sequence
// reads as U+FFFD, as the system's conversion reads it.
class Utf16Units {
 public:
  explicit Utf16Units(std::string_view text) : text_(text) {}
  bool Next(uint16_t& unit) {
    if (low_) {
      unit = low_;
      low_ = 0;
      return true;
    }
    if (at_ >= text_.size()) return false;
    uint32_t code = Decode();
    if (code >= 0x10000) {
      code -= 0x10000;
      unit = static_cast<uint16_t>(0xD800 + (code >> 10));
      low_ = static_cast<uint16_t>(0xDC00 + (code & 0x3FF));
    } else {
      unit = static_cast<uint16_t>(code);
    }
    return true;
  }

 private:
  uint32_t Decode() {
    unsigned char lead = static_cast<unsigned char>(text_[at_++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4) return 0xFFFD;
    uint32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
      if (at_ >= text_.size() || (static_cast<unsigned char>(text_[at_]) & 0xC0) != 0x80) return 0xFFFD;
      code = (code << 6) | (static_cast<unsigned char>(text_[at_++]) & 0x3F);
    }
    static const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    bool valid = code >= smallest[extra] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return valid ? code : 0xFFFD;
  }

  std::string_view text_;
  size_t at_ = 0;
  uint16_t low_ = 0;  // the second unit of a pair still to give
};

// Every character (other than a digit) met in the paths gets a weight; characters the system's
// collation holds equal when letter case is ignored get the same one.
std::vector<uint16_t> CharacterWeights(const std::vector<std::string_view>& paths) {
  std::vector<bool> seen(0x10000);
  std::vector<uint16_t> units;
  for (std::string_view path : paths) {
    Utf16Units reader(path);
    for (uint16_t unit; reader.Next(unit);)
      if (!seen[unit] && !IsDigit(unit)) {
        seen[unit] = true;
        units.push_back(unit);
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

void Put(std::string& key, size_t unit) {
  key += static_cast<char>((unit >> 8) & 0xFF);
  key += static_cast<char>(unit & 0xFF);
}

// One name's logical units: characters by weight; a run of digits as NumberMark, the count of
// its digits without leading zeros, and those digits.
void PutLogicalName(std::string& key, std::string_view name, const std::vector<uint16_t>& weights) {
  std::string digits;  // short runs stay without an allocation
  auto flushDigits = [&] {
    if (digits.empty()) return;
    size_t first = 0;
    while (first < digits.size() && digits[first] == '0') ++first;
    Put(key, NumberMark);
    Put(key, std::min<size_t>(digits.size() - first, 0xFFFF));  // a name is shorter than 64 KB
    for (size_t i = first; i < digits.size(); ++i) Put(key, digits[i] - '0');
    digits.clear();
  };
  Utf16Units reader(name);
  for (uint16_t unit; reader.Next(unit);) {
    if (IsDigit(unit)) {
      digits += static_cast<char>(unit);
      continue;
    }
    flushDigits();
    Put(key, weights[unit]);
  }
  flushDigits();
  Put(key, End);
}

}  // namespace

TreeOrder TreeOrderOfSetting(int value) { return value == 1 ? TreeOrder::Bytes : TreeOrder::Explorer; }

ExplorerSortKeys::ExplorerSortKeys(const std::vector<std::string_view>& paths) {
  std::vector<uint16_t> weights = CharacterWeights(paths);
  size_t total = 0;
  for (std::string_view path : paths) total += path.size();
  keys_.reserve(total * 6 + paths.size() * 8);
  starts_.reserve(paths.size() + 1);
  for (std::string_view path : paths) {
    starts_.push_back(keys_.size());
    for (size_t start = 0;;) {
      size_t end = path.find('\\', start);
      bool folder = end != std::string_view::npos;
      std::string_view name = path.substr(start, folder ? end - start : std::string_view::npos);
      Put(keys_, folder ? FolderNode : TemplateNode);
      PutLogicalName(keys_, name, weights);
      for (char byte : name) Put(keys_, static_cast<unsigned char>(byte) + 1u);
      Put(keys_, End);
      if (!folder) break;
      start = end + 1;
    }
  }
  starts_.push_back(keys_.size());
}
