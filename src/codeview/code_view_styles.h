// CodeView's look as data. One row per token kind the highlighter reports: the style it is drawn
// in (its kind's number), the key of its colour in Purebasic.prefs, its default colour, and
// whether it is bold or italic; then the colours of the view's other parts. LoadColorTable and ConfigureCodeView both
// read these tables, and code_view::ColorTable holds their colours in the same order.
#pragma once
#include <windows.h>

enum TokenKind : int {
  NormalTextToken,
  BasicKeywordToken,
  CommentToken,
  ConstantToken,
  StringToken,
  LibraryFunctionToken,
  InlineAsmToken,
  OperatorToken,
  StructureToken,
  NumberToken,
  PointerToken,
  SeparatorToken,
  LabelToken,
  TokenKindCount
};

enum class FontLook { Plain, Bold, Italic };

struct TokenStyle {
  TokenKind kind;
  const char* prefsKey;  // in the "Editor" group of Purebasic.prefs
  COLORREF standard;
  FontLook look;
};

constexpr TokenStyle TokenStyles[TokenKindCount] = {
    {NormalTextToken, "NormalTextColor", 0x000000, FontLook::Plain},
    {BasicKeywordToken, "BasicKeywordColor", 0x8C0000, FontLook::Bold},
    {CommentToken, "CommentColor", 0x000080, FontLook::Plain},
    {ConstantToken, "ConstantColor", 0x8000FF, FontLook::Plain},
    {StringToken, "StringColor", 0x408000, FontLook::Plain},
    {LibraryFunctionToken, "PureKeywordColor", 0x0000FF, FontLook::Plain},
    {InlineAsmToken, "ASMKeywordColor", 0x400080, FontLook::Plain},
    {OperatorToken, "OperatorColor", 0xFF0000, FontLook::Plain},
    {StructureToken, "StructureColor", 0x8C0000, FontLook::Italic},
    {NumberToken, "NumberColor", 0x0000FF, FontLook::Plain},
    {PointerToken, "PointerColor", 0x8C0000, FontLook::Plain},
    {SeparatorToken, "SeparatorColor", 0x000000, FontLook::Plain},
    {LabelToken, "LabelColor", 0xFF0000, FontLook::Italic},
};

// The view's parts besides the tokens; their colours follow the tokens' in code_view::ColorTable.
enum ViewPart : int {
  DefaultForePart,
  DefaultBackPart,
  LineNumberForePart,
  LineNumberBackPart,
  CaretPart,
  SelectionBackPart,
  SelectionForePart,
  ViewPartCount
};

struct ViewPartColor {
  ViewPart part;
  const char* prefsKey;
  COLORREF standard;
};

// The selected text's colour when none is given: each character keeps its style's colour.
constexpr COLORREF KeepTextColor = 0xFFFFFFFF;

// The default foreground shares its key with normal text. The selection has the component's
// default look (light grey behind text in its own colours) unless a scheme gives its colours:
// on a dark scheme that look leaves a hit unreadable.
constexpr ViewPartColor ViewPartColors[ViewPartCount] = {
    {DefaultForePart, "NormalTextColor", 0x000000},
    {DefaultBackPart, "BackgroundColor", 0xFFFFFF},
    {LineNumberForePart, "LineNumberColor", 0x000000},
    {LineNumberBackPart, "LineNumberBackColor", 0xD0D0D0},
    {CaretPart, "CursorColor", 0x000000},
    {SelectionBackPart, "SelectionColor", 0xC0C0C0},
    {SelectionForePart, "SelectionFrontColor", KeepTextColor},
};

constexpr int ColorCount = TokenKindCount + ViewPartCount;
constexpr int ColorIndexOf(ViewPart part) { return TokenKindCount + part; }
