// The editing component behind CodeView, one documented message per call: the messages
// Quillbox sends and nothing else.
#pragma once
#include <windows.h>

#include "platform/scintilla_messages.h"
#include "platform/window.h"

// Turns typed calls into messages to a Scintilla window and casts the replies back; it keeps no
// copy of the text or styles, so what a getter returns is the component's state at that moment.
// Positions and lengths count bytes, not characters: in a UTF-8 document "é" takes two, so a
// position must not fall between them. Lines, styles, markers, margins and indicators are numbered
// from 0. Several calls work on state that an earlier one set, so their order matters.
class CodeViewControl : public Window {
 public:
  using Window::Window;
  // Text
  long Length() const { return static_cast<long>(Send(SCI_GETLENGTH)); }
  long TextLength() const { return static_cast<long>(Send(SCI_GETTEXTLENGTH)); }
  void GetText(long bufferSize, char* buffer) const { SendPointer(SCI_GETTEXT, bufferSize, buffer); }
  // The text ends at its first zero byte; text with zeros inside has to go through AppendText.
  void SetText(const char* text) const { SendPointer(SCI_SETTEXT, 0, text); }
  // Every byte of the length, zeros included.
  void AppendText(long length, const char* text) const { SendPointer(SCI_APPENDTEXT, length, text); }
  // An empty document has one line, so this is at least 1.
  long LineCount() const { return static_cast<long>(Send(SCI_GETLINECOUNT)); }
  // The caller supplies the buffer in range, with room for the terminating zero: positions 10 to
  // 15 need 6 bytes.
  void GetTextRange(Sci_TextRange& range) const { SendPointer(SCI_GETTEXTRANGE, 0, &range); }
  // A read-only document also refuses changes made by message, so this must be off while SetText
  // or AppendText fills it.
  void SetReadOnly(bool readOnly) const { Send(SCI_SETREADONLY, readOnly ? 1 : 0); }
  // Called after loading a text, this keeps an undo from taking the loaded text away again.
  void EmptyUndoBuffer() const { Send(SCI_EMPTYUNDOBUFFER); }
  int CodePage() const { return static_cast<int>(Send(SCI_GETCODEPAGE)); }
  void SetCodePage(int codePage) const { Send(SCI_SETCODEPAGE, codePage); }
  // Takes two positions, unlike the indicator calls, which take a start and a length.
  void CopyRange(long start, long end) const { Send(SCI_COPYRANGE, start, end); }
  void CopyText(long length, const char* text) const { SendPointer(SCI_COPYTEXT, length, text); }
  // Positions, selection and finding
  long CurrentPos() const { return static_cast<long>(Send(SCI_GETCURRENTPOS)); }
  // Drops the selection and scrolls the caret into view; the two selection setters below do not
  // scroll, which is what ScrollCaret is for.
  void GotoPos(long position) const { Send(SCI_GOTOPOS, position); }
  // Moves the caret along if it would lie before the new anchor. Setting the start and then the
  // end gives the wanted range: from 100-120, start 20 gives 20-120 and end 30 gives 20-30.
  void SetSelectionStart(long anchor) const { Send(SCI_SETSELECTIONSTART, anchor); }
  void SetSelectionEnd(long caret) const { Send(SCI_SETSELECTIONEND, caret); }
  long SelectionStart() const { return static_cast<long>(Send(SCI_GETSELECTIONSTART)); }
  // Gives the position of the match, or -1 when there is none; the match's bounds are left in
  // find.
  long FindText(int flags, Sci_TextToFind& find) const {
    return static_cast<long>(SendPointer(SCI_FINDTEXT, flags, &find));
  }
  void ScrollCaret() const { Send(SCI_SCROLLCARET); }
  void SetXCaretPolicy(int policy, int pixels) const { Send(SCI_SETXCARETPOLICY, policy, pixels); }
  void SetYCaretPolicy(int policy, int lines) const { Send(SCI_SETYCARETPOLICY, policy, lines); }
  long LineFromPosition(long position) const { return static_cast<long>(Send(SCI_LINEFROMPOSITION, position)); }
  long PositionFromLine(long line) const { return static_cast<long>(Send(SCI_POSITIONFROMLINE, line)); }
  // Styling
  long EndStyled() const { return static_cast<long>(Send(SCI_GETENDSTYLED)); }
  // Sets the place where styling begins. SetStyling and SetStylingEx then each move it on by their
  // length, so consecutive runs need no further StartStyling.
  void StartStyling(long position, int mask) const { Send(SCI_STARTSTYLING, position, mask); }
  void SetStyling(long length, int style) const { Send(SCI_SETSTYLING, length, style); }
  // Reads one style byte for each byte of text, so styles must hold at least length bytes.
  void SetStylingEx(long length, const char* styles) const { SendPointer(SCI_SETSTYLINGEX, length, styles); }
  // Copies the default style's attributes to all the others: set the default style first and the
  // individual ones afterwards, or they are lost.
  void StyleClearAll() const { Send(SCI_STYLECLEARALL); }
  void StyleSetFore(int style, COLORREF color) const { Send(SCI_STYLESETFORE, style, color); }
  void StyleSetBack(int style, COLORREF color) const { Send(SCI_STYLESETBACK, style, color); }
  void StyleSetBold(int style, bool bold) const { Send(SCI_STYLESETBOLD, style, bold ? 1 : 0); }
  void StyleSetItalic(int style, bool italic) const { Send(SCI_STYLESETITALIC, style, italic ? 1 : 0); }
  void StyleSetSize(int style, int points) const { Send(SCI_STYLESETSIZE, style, points); }
  void StyleSetFont(int style, const char* face) const { SendPointer(SCI_STYLESETFONT, style, face); }
  void StyleSetCharacterSet(int style, int characterSet) const { Send(SCI_STYLESETCHARACTERSET, style, characterSet); }
  void SetCaretFore(COLORREF color) const { Send(SCI_SETCARETFORE, color); }
  // useSetting false: the component's own selection colour (text keeps its style's colour).
  void SetSelFore(bool useSetting, COLORREF color) const { Send(SCI_SETSELFORE, useSetting ? 1 : 0, color); }
  void SetSelBack(bool useSetting, COLORREF color) const { Send(SCI_SETSELBACK, useSetting ? 1 : 0, color); }
  void SetMarginTypeN(int margin, int type) const { Send(SCI_SETMARGINTYPEN, margin, type); }
  void SetMarginWidthN(int margin, int pixels) const { Send(SCI_SETMARGINWIDTHN, margin, pixels); }
  // The width in pixels, which can serve to size a line number margin for SetMarginWidthN.
  int TextWidth(int style, const char* text) const { return static_cast<int>(SendPointer(SCI_TEXTWIDTH, style, text)); }
  // Indicators: ranges of the text drawn over or under it; the fills go to the current one.
  void IndicSetStyle(int indicator, int style) const { Send(SCI_INDICSETSTYLE, indicator, style); }
  void IndicSetFore(int indicator, COLORREF color) const { Send(SCI_INDICSETFORE, indicator, color); }
  void IndicSetAlpha(int indicator, int alpha) const { Send(SCI_INDICSETALPHA, indicator, alpha); }
  void IndicSetUnder(int indicator, bool under) const { Send(SCI_INDICSETUNDER, indicator, under ? 1 : 0); }
  // Fills and clears apply to the indicator chosen here, so choose it before each group of ranges.
  void SetIndicatorCurrent(int indicator) const { Send(SCI_SETINDICATORCURRENT, indicator); }
  void SetIndicatorValue(int value) const { Send(SCI_SETINDICATORVALUE, value); }
  // The second value is a length: to mark positions 40 to 45, pass 40 and 5.
  void IndicatorFillRange(long start, long length) const { Send(SCI_INDICATORFILLRANGE, start, length); }
  void IndicatorClearRange(long start, long length) const { Send(SCI_INDICATORCLEARRANGE, start, length); }
  // Markers: symbols in the margins on lines.
  void MarkerDefine(int marker, int symbol) const { Send(SCI_MARKERDEFINE, marker, symbol); }
  void MarkerSetFore(int marker, COLORREF color) const { Send(SCI_MARKERSETFORE, marker, color); }
  void MarkerSetBack(int marker, COLORREF color) const { Send(SCI_MARKERSETBACK, marker, color); }
  void MarkerAdd(long line, int marker) const { Send(SCI_MARKERADD, line, marker); }
  // A marker of -1 removes the markers of every number.
  void MarkerDeleteAll(int marker) const { Send(SCI_MARKERDELETEALL, static_cast<WPARAM>(marker)); }
  // Bit n is set when marker n is on the line: markers 1 and 3 give 10.
  unsigned MarkerGet(long line) const { return static_cast<unsigned>(Send(SCI_MARKERGET, line)); }
  // Uses the same bits as MarkerGet: the margin shows only markers whose bit is set in mask.
  void SetMarginMaskN(int margin, unsigned mask) const { Send(SCI_SETMARGINMASKN, margin, static_cast<LPARAM>(mask)); }
};
