// What the palette's field holds: a first '@' asks for the shown template's declarations, a first
// ':' for a line of it; anything else is a template path.
#pragma once
#include <string>

enum class PaletteMode { Templates, Declarations, Line };

struct PaletteQuery {
  PaletteMode mode = PaletteMode::Templates;
  std::string text;  // what follows '@' or ':', else all that was typed
  int line = 0;      // in Line mode the line typed (1 for the first), else 0
};

// In Line mode, line is 0 while what follows ':' is not a line number yet (nothing, letters, 0,
// a sign); blanks around the digits are allowed, and more digits than a line number can have
// give the largest one (the view goes to its last line).
PaletteQuery ReadPaletteQuery(const std::string& typed);
