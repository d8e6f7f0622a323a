#include "codeview/code_view.h"

#include <memory>
#include <new>

#include "codeview/scintilla_messages.h"
#include "settings/key_value_file.h"
#include "settings/settings.h"
#include "shell/controls.h"
#include "shell/environment.h"
#include "shell/files.h"
#include "shell/message_box.h"

std::array<COLORREF, ColorCount> ColorTable{};
SyntaxHighlightFunction SyntaxHighlighter = nullptr;

namespace {

struct ColorEntry {
  const char* key;  // key in the "Editor" group of Purebasic.prefs
  COLORREF standard;
};

// Entries 0 and 13 share a key: normal text and the default style's foreground.
constexpr ColorEntry ColorEntries[ColorCount] = {
    {"NormalTextColor", 0x000000},     {"BasicKeywordColor", 0x8C0000}, {"CommentColor", 0x000080},
    {"ConstantColor", 0x8000FF},       {"StringColor", 0x408000},       {"PureKeywordColor", 0x0000FF},
    {"ASMKeywordColor", 0x400080},     {"OperatorColor", 0xFF0000},     {"StructureColor", 0x8C0000},
    {"NumberColor", 0x0000FF},         {"PointerColor", 0x8C0000},      {"SeparatorColor", 0x000000},
    {"LabelColor", 0xFF0000},          {"NormalTextColor", 0x000000},   {"BackgroundColor", 0xFFFFFF},
    {"LineNumberColor", 0x000000},     {"LineNumberBackColor", 0xD0D0D0}, {"CursorColor", 0x000000},
};

enum ColorIndex : int { DefaultFore = 13, DefaultBack = 14, LineNumberFore = 15, LineNumberBack = 16, Caret = 17 };
constexpr int TokenStyleCount = 13;  // kinds 0-12 have their own foreground
constexpr int StyleBitsMask = 0x1F;  // the five style bits older components let a request write
constexpr int HighestPlainStyle = 31;

const char* const ScintillaMissing = "Could not find or initialize Scintilla.dll";
const char* const HighlighterMissing = "Could not find or initialize SyntaxHighlighting.dll";

// The colouring request being served: valid only inside the call to the highlighter.
struct StylingRequest {
  long start = 0;               // document position of buffer[0]
  const char* buffer = nullptr;
  long length = 0;
};
StylingRequest Request;

void StyleFore(int style, COLORREF color) { SendToCodeView(SCI_STYLESETFORE, style, color); }

}  // namespace

LRESULT SendToCodeView(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND view = Control(CodeView);
  return view ? SendMessageA(view, message, wParam, lParam) : 0;
}

void InitCodeViewLibraries() {
  if (Env.LibrariesReady) {
    HMODULE highlighter = LoadLibraryA(Env.HighlighterPath.c_str());
    // Through void*: GetProcAddress's FARPROC has no argument list to match.
    SyntaxHighlighter = highlighter ? reinterpret_cast<SyntaxHighlightFunction>(
                                          reinterpret_cast<void*>(GetProcAddress(highlighter, "SyntaxHighlight")))
                                    : nullptr;
    Env.LibrariesReady = SyntaxHighlighter != nullptr;
    if (Env.LibrariesReady) {
      if (!LoadLibraryA(Env.ScintillaPath.c_str())) {
        Env.LibrariesReady = false;
        ShowMessageBox("FATAL ERROR", ScintillaMissing, MB_ICONERROR);
      }
      return;
    }
  }
  bool onlyScintillaMissing = IsNonEmptyFile(Env.HighlighterPath) && !IsNonEmptyFile(Env.ScintillaPath);
  ShowMessageBox("FATAL ERROR", onlyScintillaMissing ? ScintillaMissing : HighlighterMissing, MB_ICONERROR);
}

std::array<COLORREF, ColorCount> DefaultColorTable() {
  std::array<COLORREF, ColorCount> table{};
  for (int i = 0; i < ColorCount; ++i) table[i] = ColorEntries[i].standard;
  return table;
}

void LoadColorTable() {
  ColorTable = DefaultColorTable();
  if (Settings.ImportColorsFromPBPrefs == 0) return;
  KeyValueFile prefs;
  if (!prefs.Open(Env.PrefsFolder + "Purebasic.prefs") || !prefs.SelectGroup("Editor")) return;
  for (int i = 0; i < ColorCount; ++i) {
    // The prefs hold COLORREF values in decimal; they are taken as they stand.
    ColorTable[i] = static_cast<COLORREF>(prefs.ReadNumber(ColorEntries[i].key, static_cast<int>(ColorTable[i])));
  }
}

void ConfigureCodeView() {
  if (!Env.LibrariesReady) return;
  // The default style first: STYLECLEARALL copies it into every style, the line numbers' included,
  // so the line-number style is set only after it.
  StyleFore(STYLE_DEFAULT, ColorTable[DefaultFore]);
  SendToCodeView(SCI_STYLESETBACK, STYLE_DEFAULT, ColorTable[DefaultBack]);
  SendToCodeView(SCI_STYLESETFONT, STYLE_DEFAULT, reinterpret_cast<LPARAM>(CodeViewFont));
  SendToCodeView(SCI_STYLESETSIZE, STYLE_DEFAULT, CodeViewFontSize);
  SendToCodeView(SCI_SETCARETFORE, ColorTable[Caret]);
  SendToCodeView(SCI_STYLECLEARALL);
  StyleFore(STYLE_LINENUMBER, ColorTable[LineNumberFore]);
  SendToCodeView(SCI_STYLESETBACK, STYLE_LINENUMBER, ColorTable[LineNumberBack]);
  for (int style = 0; style < TokenStyleCount; ++style) StyleFore(style, ColorTable[style]);
  SendToCodeView(SCI_STYLESETBOLD, 1, 1);
  SendToCodeView(SCI_STYLESETITALIC, 8, 1);
  SendToCodeView(SCI_STYLESETITALIC, 12, 1);
  SendToCodeView(SCI_SETMARGINTYPEN, 0, SC_MARGIN_NUMBER);
  SendToCodeView(SCI_SETMARGINWIDTHN, 0, 40);
  SendToCodeView(SCI_SETMARGINWIDTHN, 1, 10);
}

void SetCodeViewText(const char* text, bool utf8) {
  SendToCodeView(SCI_SETREADONLY, 0);
  SendToCodeView(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
  // The component keeps each replaced text as an undo step; a read-only view never undoes, so
  // without this every template shown would stay in memory until Quillbox ends.
  SendToCodeView(SCI_EMPTYUNDOBUFFER);
  SendToCodeView(SCI_SETCODEPAGE, utf8 ? 65001 : 0);
  SendToCodeView(SCI_SETREADONLY, 1);
}

LRESULT OnCodeViewNotify(int, NMHDR* notification) {
  if (!notification || notification->code != static_cast<UINT>(SCN_STYLENEEDED)) return 0;
  if (Settings.EnableSyntaxColoring == 0 || !SyntaxHighlighter) return 0;
  // Widen the request to the start of its first line: the highlighter must see whole lines.
  long firstUnstyled = static_cast<long>(SendToCodeView(SCI_GETENDSTYLED));
  long line = static_cast<long>(SendToCodeView(SCI_LINEFROMPOSITION, firstUnstyled));
  long start = static_cast<long>(SendToCodeView(SCI_POSITIONFROMLINE, line));
  long end = static_cast<long>(reinterpret_cast<SCNotification*>(notification)->position);
  if (start < 0 || end <= start) return 0;

  // Zero-filled, so the highlighter reads a terminated text even if the view copies less.
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(end - start) + 1]());
  if (!buffer) return 0;  // the view asks again with its next paint
  Sci_TextRange range = {{start, end}, buffer.get()};
  SendToCodeView(SCI_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));

  Request = {start, buffer.get(), end - start};
  SyntaxHighlighter(buffer.get(), end - start, StyleToken, 0);
  Request = {};
  return 0;
}

int __stdcall StyleToken(const char* tokenStart, int length, int kind) {
  // A token outside the request's text (or a call outside a request) is not ours to style.
  if (!Request.buffer || !tokenStart || tokenStart < Request.buffer || length <= 0) return 0;
  long offset = static_cast<long>(tokenStart - Request.buffer);
  if (offset >= Request.length) return 0;
  if (length > Request.length - offset) length = static_cast<int>(Request.length - offset);
  // Kinds 13-31 keep their number and look like normal text; anything else is drawn as normal text.
  if (kind < 0 || kind > HighestPlainStyle) kind = 0;
  SendToCodeView(SCI_STARTSTYLING, Request.start + offset, StyleBitsMask);
  SendToCodeView(SCI_SETSTYLING, length, kind);
  return 0;
}
