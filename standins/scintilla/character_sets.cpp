#include "character_sets.h"

namespace {

struct CharsetPage {
  int characterSet;
  int codePage;
};

constexpr CharsetPage kCharsetPages[] = {
    {kCharsetAnsi, 1252},
    {204, 1251},  // Russian
    {161, 1253},  // Greek
    {238, 1250},  // East Europe
    {162, 1254},  // Turkish
    {177, 1255},  // Hebrew
    {178, 1256},  // Arabic
    {186, 1257},  // Baltic
    {163, 1258},  // Vietnamese
    {222, 874},   // Thai
    {128, 932},   // Shift-JIS
    {134, 936},   // GB 2312
    {129, 949},   // Hangul
    {136, 950},   // Big5
};

}  // namespace

int CodePageFromCharacterSet(int characterSet, int documentCodePage) {
  if (documentCodePage == 65001) return 65001;
  for (const CharsetPage& entry : kCharsetPages)
    if (entry.characterSet == characterSet) return entry.codePage;
  // The default and any other set: the document's double-byte page, else windows-1252.
  return documentCodePage != 0 ? documentCodePage : 1252;
}
