// The editing component's messages and notifications as the stand-in answers and sends them, with
// the real component's numbers, meanings and 32-bit layouts: those a host program sends, and the
// queries tests use to look inside the view. Written from the component's documentation.
#pragma once
#include <windows.h>
#include <richedit.h>

#include <cstdint>

#include "view_styles.h"

enum ViewMessage : unsigned {
  // The text
  SCI_GETLENGTH = 2006,
  SCI_GETTEXTLENGTH = 2183,
  SCI_SETTEXT = 2181,
  SCI_APPENDTEXT = 2282,
  SCI_GETTEXT = 2182,
  SCI_GETTEXTRANGE = 2162,
  SCI_GETCHARAT = 2007,
  SCI_SETREADONLY = 2171,
  SCI_GETREADONLY = 2140,
  SCI_EMPTYUNDOBUFFER = 2175,
  SCI_SETCODEPAGE = 2037,
  SCI_GETCODEPAGE = 2137,
  SCI_COPYRANGE = 2419,
  SCI_COPY = 2178,
  SCI_COPYTEXT = 2420,
  // Lines
  SCI_GETLINECOUNT = 2154,
  SCI_LINEFROMPOSITION = 2166,
  SCI_POSITIONFROMLINE = 2167,
  SCI_GETLINEENDPOSITION = 2136,
  SCI_LINELENGTH = 2350,
  // Caret and selection
  SCI_GETCURRENTPOS = 2008,
  SCI_SETCURRENTPOS = 2141,
  SCI_GETANCHOR = 2009,
  SCI_SETANCHOR = 2026,
  SCI_SETSELECTIONSTART = 2142,
  SCI_GETSELECTIONSTART = 2143,
  SCI_SETSELECTIONEND = 2144,
  SCI_GETSELECTIONEND = 2145,
  SCI_SETSEL = 2160,
  SCI_SELECTALL = 2013,
  SCI_GOTOPOS = 2025,
  SCI_SCROLLCARET = 2169,
  SCI_SETXCARETPOLICY = 2402,
  SCI_SETYCARETPOLICY = 2403,
  SCI_SETSELFORE = 2067,
  SCI_SETSELBACK = 2068,
  SCI_SETCARETFORE = 2069,
  SCI_SETSTYLINGEX = 2073,
  SCI_GETCARETFORE = 2138,
  // Finding
  SCI_FINDTEXT = 2150,
  // Container styling
  SCI_GETENDSTYLED = 2028,
  SCI_STARTSTYLING = 2032,
  SCI_SETSTYLING = 2033,
  SCI_GETSTYLEAT = 2010,
  SCI_SETSTATUS = 2382,
  SCI_GETSTATUS = 2383,
  // Notifications
  SCI_SETMODEVENTMASK = 2359,
  SCI_GETMODEVENTMASK = 2378,
  // Styles
  SCI_STYLECLEARALL = 2050,
  SCI_STYLERESETDEFAULT = 2058,
  SCI_STYLESETFORE = 2051,
  SCI_STYLEGETFORE = 2481,
  SCI_STYLESETBACK = 2052,
  SCI_STYLEGETBACK = 2482,
  SCI_STYLESETBOLD = 2053,
  SCI_STYLEGETBOLD = 2483,
  SCI_STYLESETITALIC = 2054,
  SCI_STYLEGETITALIC = 2484,
  SCI_STYLESETSIZE = 2055,
  SCI_STYLEGETSIZE = 2485,
  SCI_STYLESETFONT = 2056,
  SCI_STYLEGETFONT = 2486,
  SCI_STYLESETCHARACTERSET = 2066,
  SCI_STYLEGETCHARACTERSET = 2490,
  // Margins
  SCI_SETMARGINTYPEN = 2240,
  SCI_GETMARGINTYPEN = 2241,
  SCI_SETMARGINWIDTHN = 2242,
  SCI_GETMARGINWIDTHN = 2243,
  // Scrolling and geometry
  SCI_GETFIRSTVISIBLELINE = 2152,
  SCI_SETFIRSTVISIBLELINE = 2613,
  SCI_LINESONSCREEN = 2370,
  SCI_LINESCROLL = 2168,
  SCI_GETXOFFSET = 2398,
  SCI_SETXOFFSET = 2397,
  SCI_POINTXFROMPOSITION = 2164,
  SCI_POINTYFROMPOSITION = 2165,
  SCI_POSITIONFROMPOINT = 2022,
  SCI_TEXTHEIGHT = 2279,
  SCI_TEXTWIDTH = 2276,
  SCI_CLEARALL = 2004,
  // Indicators
  SCI_INDICSETSTYLE = 2080,
  SCI_INDICGETSTYLE = 2081,
  SCI_INDICSETFORE = 2082,
  SCI_INDICGETFORE = 2083,
  SCI_INDICSETUNDER = 2510,
  SCI_INDICGETUNDER = 2511,
  SCI_INDICSETALPHA = 2523,
  SCI_INDICGETALPHA = 2524,
  SCI_INDICSETOUTLINEALPHA = 2558,
  SCI_INDICGETOUTLINEALPHA = 2559,
  SCI_SETINDICATORCURRENT = 2500,
  SCI_GETINDICATORCURRENT = 2501,
  SCI_SETINDICATORVALUE = 2502,
  SCI_GETINDICATORVALUE = 2503,
  SCI_INDICATORFILLRANGE = 2504,
  SCI_INDICATORCLEARRANGE = 2505,
  SCI_INDICATORALLONFOR = 2506,
  SCI_INDICATORVALUEAT = 2507,
  SCI_INDICATORSTART = 2508,
  SCI_INDICATOREND = 2509,
  // Markers
  SCI_MARKERDEFINE = 2040,
  SCI_MARKERSETFORE = 2041,
  SCI_MARKERSETBACK = 2042,
  SCI_MARKERADD = 2043,
  SCI_MARKERDELETE = 2044,
  SCI_MARKERDELETEALL = 2045,
  SCI_MARKERGET = 2046,
  SCI_MARKERNEXT = 2047,
  SCI_MARKERPREVIOUS = 2048,
  SCI_MARKERSYMBOLDEFINED = 2529,
  SCI_SETMARGINMASKN = 2244,
  SCI_GETMARGINMASKN = 2245,
};

// Indicator styles the stand-in draws as boxes (every other style as a line under the text),
// and marker symbols it draws as they are (every other symbol as a small box).
enum : int {
  INDIC_PLAIN = 0,
  INDIC_BOX = 6,
  INDIC_ROUNDBOX = 7,
  INDIC_STRAIGHTBOX = 8,
  INDIC_FULLBOX = 16,
  INDIC_MAX = 35,
  SC_MARK_CIRCLE = 0,
  SC_MARK_EMPTY = 5,
  SC_MARK_FULLRECT = 26,
  SC_MARK_LEFTRECT = 27,
  SC_MARK_MAX = 31,  // symbols above are characters (SC_MARK_CHARACTER + c) or images, not drawn here
  SC_MASK_FOLDERS = static_cast<int>(0xFE000000),
};

// Style and margin numbers are the model's (view_styles.h).
enum : int {
  SCFIND_WHOLEWORD = 2,
  SCFIND_MATCHCASE = 4,
};

// The caret policy's flags (SCI_SETXCARETPOLICY, SCI_SETYCARETPOLICY).
enum : int {
  CARET_SLOP = 0x01,
  CARET_STRICT = 0x04,
  CARET_EVEN = 0x08,
  CARET_JUMPS = 0x10,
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
  SC_MOD_CHANGEMARKER = 0x200,
  SC_STARTACTION = 0x2000,
  SC_MOD_CHANGEINDICATOR = 0x4000,
  SC_MODEVENTMASKALL = 0x7FFFFF,
};

// SCNotification::updated of SCN_UPDATEUI.
enum : int {
  SC_UPDATE_CONTENT = 0x1,
  SC_UPDATE_SELECTION = 0x2,
  SC_UPDATE_V_SCROLL = 0x4,
  SC_UPDATE_H_SCROLL = 0x8,
};

// The range structures are the rich edit control's: the component uses the same layouts.
using Sci_TextRange = TEXTRANGEA;
using Sci_TextToFind = FINDTEXTEXA;

// Every notification in the newest layout (100 bytes on 32-bit Windows), zero where unused.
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
static_assert(sizeof(void*) != 4 || sizeof(SCNotification) == 100, "the notification is 100 bytes");
