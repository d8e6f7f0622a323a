// The editing component's messages and notification as the stand-in answers them, with the real
// component's numbers, meanings and 32-bit layouts: those a host program sends, and the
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
  SCI_SETCARETFORE = 2069,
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
};

// Style and margin numbers are the model's (view_styles.h).
enum : int {
  SCFIND_WHOLEWORD = 2,
  SCFIND_MATCHCASE = 4,
  SCN_STYLENEEDED = 2000,
};

// The range structures are the rich edit control's: the component uses the same layouts.
using Sci_TextRange = TEXTRANGEA;
using Sci_TextToFind = FINDTEXTEXA;

// SCN_STYLENEEDED as the stand-in sends it: the notification header and the end position, the
// rest of the 100 bytes of the newest layout zero.
struct StyleNeededNotification {
  NMHDR nmhdr;
  intptr_t position;
  char unused[100 - sizeof(NMHDR) - sizeof(intptr_t)];
};
static_assert(sizeof(void*) != 4 || sizeof(StyleNeededNotification) == 100, "the notification is 100 bytes");
