/*
 * Makes GDI fonts on demand and shares them. DialogFont and PointFont describe a font in a
 * LOGFONTA, and FontFor returns the match from MadeFonts or creates and records a new one. Callers
 * must not delete what they get: ReleaseFonts does so, and every handle made here is invalid after
 * it.
 */
#include "platform/fonts.h"

#include <cstddef>
#include <cstring>

#include "platform/dpi.h"
#include "platform/platform_state.h"

namespace {

bool SameFont(const LOGFONTA& a, const LOGFONTA& b) {
  // The name is compared as a string, because bytes after its terminator may differ between equal
  // fonts.
  return std::memcmp(&a, &b, offsetof(LOGFONTA, lfFaceName)) == 0 && std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

HFONT FontFor(const LOGFONTA& wanted) {
  for (const MadeFont& made : fonts::MadeFonts)
    if (SameFont(made.logFont, wanted)) return made.font;
  HFONT font = CreateFontIndirectA(&wanted);
  // A failed creation is not recorded, so the next request tries again.
  if (font) fonts::MadeFonts.push_back({wanted, font});
  return font;
}

}  // namespace

HFONT DialogFont(int dpi) {
  HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTA face = {};
  if (!GetObjectA(stock, sizeof face, &face)) return stock;
  LONG height = FontHeightForPoints(DialogFontPoints, dpi);
  if (face.lfHeight == height) return stock;
  face.lfHeight = height;
  // With width 0, GDI picks the width that suits the new height.
  face.lfWidth = 0;
  HFONT font = FontFor(face);
  return font ? font : stock;
}

HFONT PointFont(const char* face, int points, int dpi) {
  LOGFONTA wanted = {};
  wanted.lfHeight = FontHeightForPoints(points, dpi);
  wanted.lfWeight = FW_NORMAL;
  wanted.lfCharSet = DEFAULT_CHARSET;
  wanted.lfOutPrecision = OUT_DEFAULT_PRECIS;
  wanted.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  wanted.lfQuality = DEFAULT_QUALITY;
  wanted.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  lstrcpynA(wanted.lfFaceName, face, LF_FACESIZE);
  return FontFor(wanted);
}

void ReleaseFonts() {
  for (const MadeFont& made : fonts::MadeFonts) DeleteObject(made.font);
  fonts::MadeFonts.clear();
}
