#include "view_styles.h"

ViewStyles::ViewStyles(Colour chromeColour) : chrome(chromeColour) {
  margins[0] = {kMarginNumber, 0};
  margins[1] = {0, 16};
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
