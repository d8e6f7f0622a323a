#include "codeview/code_view.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <memory>
#include <new>

#include "codeview/hit_marks.h"
#include "platform/code_pages.h"
#include "platform/code_view_control.h"
#include "platform/dpi.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/platform_state.h"
#include "settings/color_import.h"
#include "settings/settings_state.h"

namespace {

constexpr int StyleBitsMask = 0x1F;  // the five style bits older components let a request write
constexpr int HighestPlainStyle = 31;

const char* const ScintillaMissing = "Could not find or initialize Scintilla.dll";
const char* const HighlighterMissing = "Could not find or initialize SyntaxHighlighting.dll";

COLORREF PartColor(ViewPart part) { return code_view::ColorTable[ColorIndexOf(part)]; }

}  // namespace

void InitCodeViewLibraries() {
  if (Env.LibrariesReady) {
    HMODULE highlighter = LoadLibraryW(Wide(Env.HighlighterPath).c_str());
    // Through void*: GetProcAddress's FARPROC has no argument list to match.
    code_view::SyntaxHighlighter = highlighter ? reinterpret_cast<SyntaxHighlightFunction>(
                                          reinterpret_cast<void*>(GetProcAddress(highlighter, "SyntaxHighlight")))
                                    : nullptr;
    Env.LibrariesReady = code_view::SyntaxHighlighter != nullptr;
    if (Env.LibrariesReady) {
      if (!LoadLibraryW(Wide(Env.ScintillaPath).c_str())) {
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
  for (const TokenStyle& style : TokenStyles) table[style.kind] = style.standard;
  for (const ViewPartColor& part : ViewPartColors) table[ColorIndexOf(part.part)] = part.standard;
  return table;
}

void LoadColorTable() {
  code_view::ColorTable = DefaultColorTable();
  if (Settings.ImportColorsFromPBPrefs == 0) return;
  ImportedColors colors;
  std::string source = Settings.ColorSchemeFile.empty() ? Env.PrefsFolder + "Purebasic.prefs" : Settings.ColorSchemeFile;
  if (!colors.Open(source)) return;
  // Colours are taken as they stand (COLORREF), keys the file lacks keep their defaults.
  for (const TokenStyle& style : TokenStyles) colors.Take(style.prefsKey, code_view::ColorTable[style.kind]);
  for (const ViewPartColor& part : ViewPartColors) colors.Take(part.prefsKey, code_view::ColorTable[ColorIndexOf(part.part)]);
}

void ConfigureCodeView(CodeViewControl view) {
  if (!Env.LibrariesReady) return;
  // The default style first: STYLECLEARALL copies it into every style, the line numbers' included,
  // so the line-number style is set only after it.
  view.StyleSetFore(STYLE_DEFAULT, PartColor(DefaultForePart));
  view.StyleSetBack(STYLE_DEFAULT, PartColor(DefaultBackPart));
  view.StyleSetFont(STYLE_DEFAULT, CodeViewFont);
  view.StyleSetSize(STYLE_DEFAULT, CodeViewFontSize);
  // The component reads code page 0 as windows-1252 unless the default style names the system's
  // character set; copied into every style below, it makes a template without the UTF-8 mark
  // show, copy and find in the system's ANSI code page.
  view.StyleSetCharacterSet(STYLE_DEFAULT, CharacterSetOfCodePage(GetACP()));
  view.SetCaretFore(PartColor(CaretPart));
  // Always a background: without one the component shows no selection at all.
  view.SetSelBack(true, PartColor(SelectionBackPart));
  COLORREF selectedText = PartColor(SelectionForePart);
  view.SetSelFore(selectedText != KeepTextColor, selectedText == KeepTextColor ? 0 : selectedText);
  view.StyleClearAll();
  view.StyleSetFore(STYLE_LINENUMBER, PartColor(LineNumberForePart));
  view.StyleSetBack(STYLE_LINENUMBER, PartColor(LineNumberBackPart));
  for (const TokenStyle& style : TokenStyles) view.StyleSetFore(style.kind, code_view::ColorTable[style.kind]);
  for (const TokenStyle& style : TokenStyles)
    if (style.look == FontLook::Bold) view.StyleSetBold(style.kind, true);
  for (const TokenStyle& style : TokenStyles)
    if (style.look == FontLook::Italic) view.StyleSetItalic(style.kind, true);
  view.SetMarginTypeN(0, SC_MARGIN_NUMBER);
  ConfigureHitMarks(view, PartColor(DefaultBackPart), PartColor(SelectionBackPart));
  SetCodeViewMargins(view, WindowDpi(view.Handle()));
}

namespace {

// Wide enough for the largest line number and one digit more (the component draws the numbers a
// few pixels in from the margin's right edge), and never for fewer than four digits, so that
// the margin keeps its width between short templates. Measured in the line numbers' own font,
// which the component scales to the display itself.
void FitLineNumberMargin(const CodeViewControl& view) {
  int digits = 1;
  for (long lines = view.LineCount(); lines >= 10; lines /= 10) ++digits;
  const std::string widest(static_cast<size_t>(std::max(digits, 4) + 1), '9');
  view.SetMarginWidthN(0, view.TextWidth(STYLE_LINENUMBER, widest.c_str()));
}

}  // namespace

void SetCodeViewMargins(CodeViewControl view, int dpi) {
  if (!Env.LibrariesReady) return;
  // The component takes margin widths and the caret's zones in pixels (its fonts in points,
  // which it scales itself).
  FitLineNumberMargin(view);
  view.SetMarginWidthN(1, ScaleToDpi(10, dpi));
  // A found text is shown with a few lines above and below it and a few characters on either side.
  view.SetYCaretPolicy(CARET_SLOP | CARET_STRICT | CARET_EVEN, 3);
  view.SetXCaretPolicy(CARET_SLOP | CARET_STRICT | CARET_EVEN, view.TextWidth(STYLE_DEFAULT, "12345678"));
}

void ApplyColoringOptions(CodeViewControl view) {
  LoadColorTable();
  ConfigureCodeView(view);
  if (!Env.LibrariesReady) return;
  // The shown text keeps the styles it was coloured with: from the start again, with colouring
  // on or off, when the view is painted next.
  view.StartStyling(0, StyleBitsMask);
  view.Invalidate();
}

int AnsiTemplateCodePage() {
  UINT system = GetACP();
  return IsDoubleByteCodePage(system) ? static_cast<int>(system) : 0;
}

void SetCodeViewText(CodeViewControl view, const char* text, size_t length, bool utf8) {
  view.SetReadOnly(false);
  // Emptied, then every byte with its length: a template may hold zero bytes.
  view.SetText("");
  if (text && length > 0) view.AppendText(static_cast<long>(length), text);
  // The component keeps each replaced text as an undo step; a read-only view never undoes, so
  // without this every template shown would stay in memory until Quillbox ends.
  view.EmptyUndoBuffer();
  view.SetCodePage(utf8 ? 65001 : AnsiTemplateCodePage());
  view.SetReadOnly(true);
  ClearHitMarks(view);  // the old text's markers would stay on the new one's last line
  if (Env.LibrariesReady) FitLineNumberMargin(view);
}

void SetCodeViewText(CodeViewControl view, const char* text, bool utf8) {
  SetCodeViewText(view, text, text ? std::strlen(text) : 0, utf8);
}

namespace {

// Hands the request's styles to the view: from the first styled byte to the last, in one go.
void FlushStyles(CodeViewControl view, const StylingRequest& request) {
  if (request.styledFrom < 0 || request.styledTo <= request.styledFrom) return;
  view.StartStyling(request.start + request.styledFrom, StyleBitsMask);
  view.SetStylingEx(request.styledTo - request.styledFrom, request.styles + request.styledFrom);
}

}  // namespace

void SelectCodeViewLine(CodeViewControl view, int line) {
  if (!view.Handle() || line < 1 || line > view.LineCount()) return;
  SelectAndReveal(view, view.PositionFromLine(line - 1),
                  line < view.LineCount() ? view.PositionFromLine(line) : view.Length());
  SetFocus(view.Handle());
}

LRESULT OnCodeViewNotify(int, NMHDR* notification) {
  if (!notification || notification->code != static_cast<UINT>(SCN_STYLENEEDED)) return 0;
  // Widen the request to the start of its first line: the highlighter must see whole lines.
  CodeViewControl view(notification->hwndFrom);
  long start = view.PositionFromLine(view.LineFromPosition(view.EndStyled()));
  long end = static_cast<long>(reinterpret_cast<SCNotification*>(notification)->position);
  if (start < 0 || end <= start) return 0;
  if (Settings.EnableSyntaxColoring == 0 || !code_view::SyntaxHighlighter) {
    view.StartStyling(start, StyleBitsMask);
    view.SetStyling(end - start, 0);  // normal text, and no more requests for it
    return 0;
  }

  // Zero-filled, so the highlighter reads a terminated text even if the view copies less, and
  // bytes no token covers stay normal text.
  const size_t length = static_cast<size_t>(end - start);
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[length + 1]());
  std::unique_ptr<char[]> styles(new (std::nothrow) char[length]());
  if (!buffer || !styles) return 0;  // the view asks again with its next paint
  Sci_TextRange range = {{start, end}, buffer.get()};
  view.GetTextRange(range);

  code_view::CurrentStylingRequest = {start, buffer.get(), end - start, styles.get()};
  code_view::SyntaxHighlighter(buffer.get(), end - start, StyleToken, 0);
  FlushStyles(view, code_view::CurrentStylingRequest);
  code_view::CurrentStylingRequest = {};
  return 0;
}

int __stdcall StyleToken(const char* tokenStart, int length, int kind) {
  // A token outside the request's text (or a call outside a request) is not ours to style.
  const StylingRequest& request = code_view::CurrentStylingRequest;
  if (!request.buffer || !tokenStart || tokenStart < request.buffer || length <= 0) return 0;
  long offset = static_cast<long>(tokenStart - request.buffer);
  if (offset >= request.length) return 0;
  if (length > request.length - offset) length = static_cast<int>(request.length - offset);
  // Kinds 13-31 keep their number and look like normal text; anything else is drawn as normal text.
  if (kind < 0 || kind > HighestPlainStyle) kind = 0;
  StylingRequest& styled = code_view::CurrentStylingRequest;
  std::memset(styled.styles + offset, kind, static_cast<size_t>(length));
  if (styled.styledFrom < 0 || offset < styled.styledFrom) styled.styledFrom = offset;
  if (offset + length > styled.styledTo) styled.styledTo = offset + length;
  return 0;
}
