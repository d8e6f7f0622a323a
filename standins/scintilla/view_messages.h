// The editing component's messages, notifications and structures as the stand-in answers
// them: the real component's numbers and 32-bit layouts, written down from its documentation.
// The stand-in keeps its own copy, so it stays independent of any program that drives it.
#pragma once
#include <windows.h>

#include <cstdint>

enum ViewMessage : unsigned {
  SCI_GETLENGTH = 2006,
  SCI_GETCHARAT = 2007,
  SCI_GETCURRENTPOS = 2008,
  SCI_GETANCHOR = 2009,
  SCI_GETSTYLEAT = 2010,
  SCI_SELECTALL = 2013,
  SCI_POSITIONFROMPOINT = 2022,
  SCI_GOTOPOS = 2025,
  SCI_SETANCHOR = 2026,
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
  SCI_STYLERESETDEFAULT = 2058,
  SCI_STYLESETCHARACTERSET = 2066,
  SCI_SETCARETFORE = 2069,
  SCI_GETLINEENDPOSITION = 2136,
  SCI_GETCODEPAGE = 2137,
  SCI_GETCARETFORE = 2138,
  SCI_GETREADONLY = 2140,
  SCI_SETCURRENTPOS = 2141,
  SCI_SETSELECTIONSTART = 2142,
  SCI_GETSELECTIONSTART = 2143,
  SCI_SETSELECTIONEND = 2144,
  SCI_GETSELECTIONEND = 2145,
  SCI_FINDTEXT = 2150,
  SCI_GETFIRSTVISIBLELINE = 2152,
  SCI_GETLINECOUNT = 2154,
  SCI_SETSEL = 2160,
  SCI_GETTEXTRANGE = 2162,
  SCI_POINTXFROMPOSITION = 2164,
  SCI_POINTYFROMPOSITION = 2165,
  SCI_LINEFROMPOSITION = 2166,
  SCI_POSITIONFROMLINE = 2167,
  SCI_LINESCROLL = 2168,
  SCI_SCROLLCARET = 2169,
  SCI_SETREADONLY = 2171,
  SCI_EMPTYUNDOBUFFER = 2175,
  SCI_COPY = 2178,
  SCI_SETTEXT = 2181,
  SCI_GETTEXT = 2182,
  SCI_GETTEXTLENGTH = 2183,
  SCI_SETMARGINTYPEN = 2240,
  SCI_GETMARGINTYPEN = 2241,
  SCI_SETMARGINWIDTHN = 2242,
  SCI_GETMARGINWIDTHN = 2243,
  SCI_TEXTHEIGHT = 2279,
  SCI_LINELENGTH = 2350,
  SCI_SETMODEVENTMASK = 2359,
  SCI_LINESONSCREEN = 2370,
  SCI_GETMODEVENTMASK = 2378,
  SCI_SETSTATUS = 2382,
  SCI_GETSTATUS = 2383,
  SCI_SETXOFFSET = 2397,
  SCI_GETXOFFSET = 2398,
  SCI_COPYRANGE = 2419,
  SCI_STYLEGETFORE = 2481,
  SCI_STYLEGETBACK = 2482,
  SCI_STYLEGETBOLD = 2483,
  SCI_STYLEGETITALIC = 2484,
  SCI_STYLEGETSIZE = 2485,
  SCI_STYLEGETFONT = 2486,
  SCI_STYLEGETCHARACTERSET = 2490,
  SCI_SETFIRSTVISIBLELINE = 2613,
};

enum : int {
  STYLE_DEFAULT = 32,
  STYLE_LINENUMBER = 33,
  SC_MARGIN_SYMBOL = 0,
  SC_MARGIN_NUMBER = 1,
  SCFIND_WHOLEWORD = 2,
  SCFIND_MATCHCASE = 4,
};

// Notifications: WM_NOTIFY codes, and the WM_COMMAND code of a text change (EN_CHANGE's value).
enum : unsigned {
  SCN_STYLENEEDED = 2000,
  SCN_UPDATEUI = 2007,
  SCN_MODIFIED = 2008,
  SCN_PAINTED = 2013,
  SCEN_CHANGE = 0x300,
};

// SCNotification::modificationType of SCN_MODIFIED, and the event mask that filters it.
enum : int {
  SC_MOD_INSERTTEXT = 0x1,
  SC_MOD_DELETETEXT = 0x2,
  SC_MOD_CHANGESTYLE = 0x4,
  SC_PERFORMED_USER = 0x10,
  SC_MOD_BEFOREINSERT = 0x400,
  SC_MOD_BEFOREDELETE = 0x800,
  SC_STARTACTION = 0x2000,
  SC_MODEVENTMASKALL = 0x7FFFFF,
};

// SCNotification::updated of SCN_UPDATEUI.
enum : int {
  SC_UPDATE_CONTENT = 0x1,
  SC_UPDATE_SELECTION = 0x2,
  SC_UPDATE_V_SCROLL = 0x4,
  SC_UPDATE_H_SCROLL = 0x8,
};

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

// The full notification of the 4.2 and later components (100 bytes on 32-bit Windows).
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
