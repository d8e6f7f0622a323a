// The view's look: 256 styles, five margins and the caret colour, with the editing
// component's defaults and its STYLECLEARALL rule. No Win32 here.
#pragma once
#include <cstdint>
#include <string>

using Colour = uint32_t;  // COLORREF layout 0x00BBGGRR

struct TextStyle {
  Colour fore = 0x000000;
  Colour back = 0xFFFFFF;
  bool bold = false;
  bool italic = false;
  int size = 8;
  std::string font = "Verdana";
  int characterSet = 1;  // DEFAULT_CHARSET
  bool operator==(const TextStyle& other) const {
    return fore == other.fore && back == other.back && bold == other.bold && italic == other.italic &&
           size == other.size && font == other.font && characterSet == other.characterSet;
  }
};

struct Margin {
  int type = 0;  // 0 symbol, 1 number, 2 back, 3 fore, 4 text, 5 right text, 6 colour
  int width = 0;
  unsigned mask = 0;  // the markers it shows
};

// How an indicator is drawn: the component's defaults (0-2 differ, the rest are black lines).
struct IndicatorLook {
  int style = 0;  // INDIC_PLAIN
  Colour fore = 0x000000;
  int alpha = 30;         // the fill of the box styles
  int outlineAlpha = 50;  // their outline
  bool under = false;     // drawn before the text rather than over it
};

struct MarkerLook {
  int symbol = 0;  // SC_MARK_CIRCLE
  Colour fore = 0x000000;
  Colour back = 0xFFFFFF;
};

enum : int {
  kStyleDefault = 32,
  kStyleLineNumber = 33,
  kStyleCallTip = 38,
  kStyleCount = 256,
  kMarginCount = 5,
  kIndicatorLooks = 36,
  kMarkerLooks = 32,
  kMarginSymbol = 0,
  kMarginNumber = 1,
  kMarginBack = 2,
  kMarginFore = 3,
};

struct ViewStyles {
  // chromeColour is the system's COLOR_3DFACE, the line-number style's background.
  explicit ViewStyles(Colour chromeColour);
  // Every style becomes a copy of the default style, then the line-number and call-tip
  // styles get their own backgrounds again.
  void ClearAll();
  // The colour a margin is filled with.
  Colour MarginBack(int margin) const;
  bool ValidStyle(long style) const { return style >= 0 && style < kStyleCount; }
  bool ValidMargin(long margin) const { return margin >= 0 && margin < kMarginCount; }
  bool ValidIndicator(long indicator) const { return indicator >= 0 && indicator < kIndicatorLooks; }
  bool ValidMarker(long marker) const { return marker >= 0 && marker < kMarkerLooks; }

  Colour chrome;
  TextStyle styles[kStyleCount];
  Margin margins[kMarginCount];
  IndicatorLook indicators[kIndicatorLooks];
  MarkerLook markers[kMarkerLooks];
  Colour caretFore = 0x000000;
  // The selection: light grey behind text in its own colours, until the container sets them;
  // a background turned off leaves the selection unseen unless its foreground is on.
  bool selectionBackOn = true;
  Colour selectionBack = 0xC0C0C0;
  bool selectionForeOn = false;
  Colour selectionFore = 0x000000;
};
