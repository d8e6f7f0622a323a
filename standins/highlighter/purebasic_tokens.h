// PureBasic tokeniser of the highlighter stand-in. Every byte belongs to exactly one
// token, in text order; runs of white space and line ends are normal text.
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
