// The colours of the PureBasic IDE: from its preferences (group "Editor", COLORREF values in
// decimal) or from one of its colour-scheme files (group "Colors", values "RGB(r, g, b)").
#pragma once
#include <windows.h>

#include <map>
#include <string>

class ImportedColors {
 public:
  // Reads both groups of the file; a file that cannot be read holds no colour.
  bool Open(const std::string& path);
  // Takes the bytes directly (what Open does with the file's).
  void Load(const std::string& bytes);
  // The colour of the key (any letter case) into color when the file gives one; false otherwise.
  bool Take(const std::string& key, COLORREF& color) const;
  bool Empty() const { return colors_.empty(); }

 private:
  std::map<std::string, COLORREF> colors_;  // keys in lower case
};

// "RGB(r, g, b)" (blanks anywhere between its parts, letter case ignored, each part 0-255) as a
// COLORREF; false for any other text.
bool ParseRgbValue(const std::string& text, COLORREF& color);
