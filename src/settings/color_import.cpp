/*
 * Gathers the colours of two groups of a key-value file into one map under lower-case keys, which
 * Take then searches. Open and Load empty the map first, so a failed Open leaves no colours of an
 * earlier file behind. A value is tried as RGB text before it may count as a plain number.
 */
#include "settings/color_import.h"

#include <cctype>

#include "platform/text.h"
#include "settings/key_value_file.h"

namespace {

void SkipBlanks(const std::string& text, size_t& at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
}

bool ReadPart(const std::string& text, size_t& at, int& part) {
  SkipBlanks(text, at);
  size_t start = at;
  part = 0;
  // Four digits at most keep part from overflowing: 0255 still reads as 255, while 1000 fails the
  // range test.
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - start < 4)
    part = part * 10 + (text[at++] - '0');
  SkipBlanks(text, at);
  return at > start && part <= 255;
}

bool Expect(const std::string& text, size_t& at, char c) {
  SkipBlanks(text, at);
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

void ReadGroup(KeyValueFile& file, const char* group, std::map<std::string, COLORREF>& colors) {
  if (!file.SelectGroup(group)) return;
  bool decimals = LowerAscii(group) == "editor";  // the preferences keep plain COLORREF numbers
  for (const std::string& key : file.KeysOfGroup()) {
    std::string value = file.ReadString(key, "");
    COLORREF color;
    // In the Editor group a plain 255 becomes pure red, since COLORREF keeps red in its lowest
    // byte; there a key without "color" in its name needs RGB text.
    if (ParseRgbValue(value, color))
      colors[LowerAscii(key)] = color;
    else if (decimals && LowerAscii(key).find("color") != std::string::npos)
      colors[LowerAscii(key)] = static_cast<COLORREF>(file.ReadNumber(key, 0));
  }
}

// Colors is read second, so its value replaces one that Editor gave for the same key.
void ReadBothGroups(KeyValueFile& file, std::map<std::string, COLORREF>& colors) {
  ReadGroup(file, "Editor", colors);
  ReadGroup(file, "Colors", colors);
}

}  // namespace

bool ParseRgbValue(const std::string& text, COLORREF& color) {
  size_t at = 0;
  SkipBlanks(text, at);
  if (LowerAscii(text.substr(at, 3)) != "rgb") return false;
  at += 3;
  int r, g, b;
  if (!Expect(text, at, '(') || !ReadPart(text, at, r) || !Expect(text, at, ',') || !ReadPart(text, at, g) ||
      !Expect(text, at, ',') || !ReadPart(text, at, b) || !Expect(text, at, ')'))
    return false;
  SkipBlanks(text, at);
  if (at != text.size()) return false;
  color = RGB(r, g, b);
  return true;
}

bool ImportedColors::Open(const std::string& path) {
  colors_.clear();
  KeyValueFile file;
  if (!file.Open(path)) return false;
  ReadBothGroups(file, colors_);
  return true;
}

void ImportedColors::Load(const std::string& bytes) {
  colors_.clear();
  KeyValueFile file;
  file.Load(bytes);
  ReadBothGroups(file, colors_);
}

bool ImportedColors::Take(const std::string& key, COLORREF& color) const {
  auto found = colors_.find(LowerAscii(key));
  if (found == colors_.end()) return false;
  color = found->second;
  return true;
}
