// The editing component's messages and structures as Quillbox uses them (32-bit layouts; the
// numbers are the same in the 3.x and 5.x lines). Only the code view wrapper sends them.
#pragma once
#include <windows.h>

#include <cstdint>

struct Sci_CharacterRange {
  long cpMin;
  long cpMax;
};

struct Sci_TextRange {
  Sci_CharacterRange chrg;
  char* lpstrText;
};

struct Sci_TextToFind {
  Sci_CharacterRange chrg;
  const char* lpstrText;
  Sci_CharacterRange chrgText;
};

// The notification's full layout (100 bytes from 4.2 on). Quillbox itself reads
// nothing past `position`, which every version has at the same offset.
struct SCNotification {
  NMHDR nmhdr;
  intptr_t position;
  int ch;
  int modifiers;
  int modificationType;
  const char* text;
  intptr_t length;
  intptr_t linesAdded;
  int message;
  uintptr_t wParam;
  intptr_t lParam;
  intptr_t line;
  int foldLevelNow;
  int foldLevelPrev;
  int margin;
  int listType;
  int x;
  int y;
  int token;
  intptr_t annotationLinesAdded;
  int updated;
  int listCompletionMethod;
  int characterSource;
};
static_assert(sizeof(void*) != 4 || sizeof(SCNotification) == 100, "32-bit SCNotification is 100 bytes");
static_assert(sizeof(void*) != 4 || sizeof(Sci_TextToFind) == 20, "32-bit Sci_TextToFind is 20 bytes");

enum SciMessage : UINT {
  SCI_GETLENGTH = 2006,
  SCI_GETCURRENTPOS = 2008,
  SCI_GOTOPOS = 2025,
  SCI_GETENDSTYLED = 2028,
  SCI_STARTSTYLING = 2032,
  SCI_SETSTYLING = 2033,
  SCI_SETCODEPAGE = 2037,
  SCI_STYLECLEARALL = 2050,
  SCI_STYLESETFORE = 2051,
  SCI_STYLESETBACK = 2052,
  SCI_STYLESETBOLD = 2053,
  SCI_STYLESETITALIC = 2054,
  SCI_STYLESETSIZE = 2055,
  SCI_STYLESETFONT = 2056,
  SCI_STYLESETCHARACTERSET = 2066,
  SCI_SETSELFORE = 2067,
  SCI_SETSELBACK = 2068,
  SCI_SETCARETFORE = 2069,
  SCI_SETSTYLINGEX = 2073,
  SCI_GETCODEPAGE = 2137,
  SCI_SETSELECTIONSTART = 2142,
  SCI_GETSELECTIONSTART = 2143,
  SCI_SETSELECTIONEND = 2144,
  SCI_GETSELECTIONEND = 2145,
  SCI_SETSEL = 2160,
  SCI_GETFIRSTVISIBLELINE = 2152,
  SCI_LINESCROLL = 2168,
  SCI_GETXOFFSET = 2398,
  SCI_SETXOFFSET = 2397,
  SCI_FINDTEXT = 2150,
  SCI_GETTEXTRANGE = 2162,
  SCI_LINEFROMPOSITION = 2166,
  SCI_POSITIONFROMLINE = 2167,
  SCI_SETREADONLY = 2171,
  SCI_EMPTYUNDOBUFFER = 2175,
  SCI_GETTEXTLENGTH = 2183,
  SCI_SETTEXT = 2181,
  SCI_GETTEXT = 2182,
  SCI_SETMARGINTYPEN = 2240,
  SCI_SETMARGINWIDTHN = 2242,
  SCI_COPYRANGE = 2419,
  SCI_COPYTEXT = 2420,
  SCI_APPENDTEXT = 2282,
  SCI_GETLINECOUNT = 2154,
  SCI_TEXTWIDTH = 2276,
  SCI_SCROLLCARET = 2169,
  SCI_SETXCARETPOLICY = 2402,
  SCI_SETYCARETPOLICY = 2403,
  // Indicators (all in 3.x as in 5.x)
  SCI_INDICSETSTYLE = 2080,
  SCI_INDICSETFORE = 2082,
  SCI_INDICSETUNDER = 2510,
  SCI_INDICSETALPHA = 2523,
  SCI_SETINDICATORCURRENT = 2500,
  SCI_SETINDICATORVALUE = 2502,
  SCI_INDICATORFILLRANGE = 2504,
  SCI_INDICATORCLEARRANGE = 2505,
  // Markers and the margins that show them
  SCI_MARKERDEFINE = 2040,
  SCI_MARKERSETFORE = 2041,
  SCI_MARKERSETBACK = 2042,
  SCI_MARKERADD = 2043,
  SCI_MARKERDELETEALL = 2045,
  SCI_MARKERGET = 2046,
  SCI_SETMARGINMASKN = 2244,
};

enum : int {
  STYLE_DEFAULT = 32,
  STYLE_LINENUMBER = 33,
  SC_MARGIN_NUMBER = 1,
  INDIC_ROUNDBOX = 7,
  INDIC_CONTAINER = 8,  // the first indicator the lexers leave to the container
  SC_MARK_FULLRECT = 26,
  SCN_STYLENEEDED = 2000,
  SCFIND_MATCHCASE = 4,
  // Caret policy: keep the caret out of a zone at both edges (slop, strictly, even on both sides).
  CARET_SLOP = 0x01,
  CARET_STRICT = 0x04,
  CARET_EVEN = 0x08,
};
