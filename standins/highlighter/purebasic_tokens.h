// PureBasic tokeniser of the highlighter stand-in. Whitespace and line ends are not
// reported; every other byte belongs to exactly one token, in text order.
#pragma once

enum TokenKind : int {
  kNormalText = 0,
  kBasicKeyword = 1,
  kComment = 2,
  kConstant = 3,
  kString = 4,
  kPureKeyword = 5,  // built-in library functions
  kAsm = 6,
  kOperator = 7,
  kStructure = 8,
  kNumber = 9,
  kPointer = 10,
  kSeparator = 11,
  kLabel = 12,
};

using TokenSink = void (*)(void* context, int start, int length, int kind);

// Reads text[0, length) and nothing beyond it.
void TokenizePureBasic(const char* text, int length, TokenSink sink, void* context);
