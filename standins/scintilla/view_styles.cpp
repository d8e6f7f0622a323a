#include "view_styles.h"

ViewStyles::ViewStyles(Colour chromeColour) : chrome(chromeColour) {
  margins[0] = {kMarginNumber, 0};
  margins[1] = {0, 16, ~0xFE000000u};  // every marker but the folding ones
  indicators[0] = {1, 0x007F00};     // a green squiggle
  indicators[1] = {2, 0xFF0000};     // a blue T line
  indicators[2] = {0, 0x0000FF};     // a red line
  ClearAll();
}

void ViewStyles::ClearAll() {
  for (int i = 0; i < kStyleCount; ++i)
    if (i != kStyleDefault) styles[i] = styles[kStyleDefault];
  styles[kStyleLineNumber].back = chrome;
  styles[kStyleCallTip].back = 0xFFFFFF;
  styles[kStyleCallTip].fore = 0x808080;
}

Colour ViewStyles::MarginBack(int margin) const {
  switch (margins[margin].type) {
    case kMarginBack: return styles[kStyleDefault].back;
    case kMarginFore: return styles[kStyleDefault].fore;
    default: return styles[kStyleLineNumber].back;
  }
}
