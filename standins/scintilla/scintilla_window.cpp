/*
 * Implements the view as one View object per window, created at WM_NCCREATE and deleted at
 * WM_NCDESTROY by ScintillaWindowProc. Messages enter through Handle, which compares selection and
 * scroll state before and after HandleMessage and saves the difference for the SCN_UPDATEUI of the
 * next paint. A text change must reach the document, the indicators and the markers together.
 * Painting asks the parent for missing styles first, then draws the visible lines into a back
 * buffer. Layout supplies the x positions for drawing, hit tests and caret movement alike. Fonts
 * and line measures are cached until a style changes.
 */
#include "scintilla_window.h"

#include <windowsx.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "character_sets.h"
#include "decorations.h"
#include "text_document.h"
#include "view_messages.h"
#include "view_styles.h"

namespace {

constexpr int kTextLeftGap = 1;        // pixels between the margins and the text
constexpr int kScrollWidth = 2000;     // the component's default horizontal scroll range
constexpr int kTabColumns = 8;

// Which line of the component to play; tests set it before they create a view.
Release ReleaseFromEnvironment() {
  char value[16] = {};
  // An unset variable leaves the buffer zeroed, so V5 is the default and a value that begins with
  // 3 selects V3.
  GetEnvironmentVariableA("SCINTILLA_STANDIN_VERSION", value, sizeof value);
  return value[0] == '3' ? Release::V3 : Release::V5;
}

// How far the view scrolls to show the caret, along one axis (lines up and down, pixels
// sideways): CARET_* flags and the slop. The component's defaults keep 50 pixels sideways.
struct CaretPolicy {
  int flags;
  long slop;
};
enum Axis { kSideways, kUpDown };

// Where the shown stretch [first, first + size) of one axis starts once the caret at pos is
// shown as the policy asks, by the component's table of policies. The slop is an unwanted zone
// at both edges (CARET_EVEN), or else one edge's zone widened to the rest of the view (the
// bottom's for lines, the left's sideways): strict, the caret never stays in it (a zone of at
// least `least`), else the view moves only when the caret is out of sight and then puts it at
// the zone's inner border. CARET_JUMPS moves three zones instead of one. Without the mouse
// (useZone false) a strict policy only keeps the caret in sight.
long ShownStart(long pos, long first, long size, CaretPolicy policy, bool useZone, long least, Axis axis) {
  const bool slop = (policy.flags & CARET_SLOP) != 0, strict = (policy.flags & CARET_STRICT) != 0;
  const bool jumps = (policy.flags & CARET_JUMPS) != 0, even = (policy.flags & CARET_EVEN) != 0;
  // The distance from the first line or pixel to the middle, which also caps the zones: 12 for a
  // size of 25. The inner maximum keeps it at 1 or more for a very small view.
  const long half = std::max(size - 1, 2L) / 2;
  if (!slop) {
    if (strict) return pos - half;  // always centred
    if (pos >= first && pos < first + size) return first;
    if (jumps) return pos - half;
    // Moves just far enough to put the caret on the nearer edge. With first 10, size 25 and the
    // caret at 40 the result is 16, so 40 becomes the last one shown.
    return pos < first ? pos : pos - size + 1;
  }
  long zone;
  if (strict)
    zone = useZone ? std::min(std::max(policy.slop, least), half) : 0;
  else
    zone = std::min(std::max(jumps ? 3 * policy.slop : policy.slop, 1L), half);
  long nearZone = zone, farZone = zone;
  // Without CARET_EVEN the widened zone leaves one place for a strict caret: with 25 lines and a
  // zone of 3 the far zone is 21, and both limits below become first + 3.
  if (!even) (axis == kUpDown ? farZone : nearZone) = std::max(0L, size - zone - 1);
  // The extra distance that turns a move of one zone into three: with size 25 and slop 2 the zone
  // is 2 and the jump 4, so the caret lands 6 from the edge.
  const long jump = strict && jumps && even ? std::max(0L, std::min(std::max(3 * policy.slop, 1L), half) - zone) : 0;
  // Strict: the zones are kept clear; otherwise only leaving the view moves it.
  const long nearLimit = strict ? first + nearZone : first;
  const long farLimit = strict ? first + size - 1 - farZone : first + size - 1;
  if (pos < nearLimit) return pos - nearZone - jump;
  // With the default sideways policy, 400 pixels from offset 0 and the caret at 600, the new
  // offset is 600 - 400 + 1 + 50 = 251. The caret then stands at 349, which is 50 pixels inside
  // the right edge.
  if (pos > farLimit) return pos - size + 1 + farZone + jump;
  return first;
}

// What the container sees change between two moments: the selection and the scroll position.
struct ViewState {
  long anchor, caret, topLine;
  int xOffset;
};

// One drawn piece of a line: text of one style, or a tab.
struct Piece {
  int style;
  // Measured from the text origin, before margins and sideways scrolling are applied.
  int x;
  std::wstring text;  // empty for a tab
  std::vector<int> ends;  // cumulative extents per UTF-16 unit
};

// Where each character of a line starts, for hit tests, the caret and the selection.
struct LineLayout {
  std::vector<long> positions;  // character starts, then the end of the laid-out part
  std::vector<int> xs;          // their x offsets from the text origin
  std::vector<Piece> pieces;
  // positions and xs run in parallel and Layout closes both with one extra entry, so the last x is
  // the width of the part laid out. For a line cut short by stopX that is less than the whole
  // line.
  int Width() const { return xs.empty() ? 0 : xs.back(); }
};

// Ties that a change must respect: after a change to a style call ForgetMeasures, after a change
// to the document's code page or the default style's character set call UpdateByteFolding, and
// after a change to line count, margins or size call UpdateScrollBars.
class View {
 public:
  explicit View(HWND window)
      : window_(window), doc_(ReleaseFromEnvironment()), look_(GetSysColor(COLOR_3DFACE)) {
    // Needed before first use: styleAscents_ has no initializer, and -1 is what marks a style as
    // not yet measured.
    ForgetMeasures();
    UpdateByteFolding();
  }
  ~View() {
    ReleaseBackBuffer();
    // fonts_ owns the font handles; styleFonts_ holds borrowed copies of them and must not be
    // freed as well.
    for (auto& entry : fonts_) DeleteObject(entry.second);
  }
  // Every message; notes what changed for the next SCN_UPDATEUI.
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  ViewState State() const { return {doc_.Anchor(), doc_.Caret(), topLine_, xOffset_}; }

  // Notifications to the parent
  void Notify(SCNotification& scn);
  void NotifyModified(int type, long position, long length, long linesAdded, const char* text, long line = 0);
  void NotifyChange();
  void ReplaceText(const char* text);
  // Adds length bytes at the end as one action (first: SC_STARTACTION or 0).
  void AppendText(const char* text, long length, int first);
  void SetStyling(long length, int style);
  void SetStyles(long length, const char* styles);
  void StylesChanged(long start, long length);  // announced, and drawn unless painting
  LRESULT HandleDecoration(UINT message, long w, long l);  // indicators and markers
  void FillIndicator(long position, long length, int value);

  // Look and geometry
  HFONT FontOf(int style);
  int AscentOf(int style);
  void ForgetMeasures();  // after a style changed
  int LineHeight();
  int SpaceWidth();  // of the default style: tab stops and sideways scrolling
  int MarginsWidth() const;
  RECT Client() const;
  int LinesOnScreen();
  int MaxTopLine();
  // Can lie left of the margins' edge: with margins of 50 and an offset of 30 it is 21. Whatever
  // draws text from here must therefore clip at MarginsWidth.
  int TextOriginX() const { return MarginsWidth() + kTextLeftGap - xOffset_; }
  UINT CodePageOfStyle(int style) const;
  void UpdateByteFolding();
  std::wstring Widen(const char* bytes, int length, UINT codePage) const;
  LineLayout Layout(HDC dc, long line, int stopX, long stopPos);
  int XOfPosition(long pos);
  long PositionFromPoint(int x, int y);

  // Painting
  void Paint();
  HDC BackBuffer(HDC target, int width, int height);
  void ReleaseBackBuffer();
  void RequestStyling();
  void DrawLine(HDC dc, long line, int y, int width, int height, bool focused);
  void DrawMargins(HDC dc, long line, int y, int height);
  // The indicators drawn before the text (under) or after it, over the line's layout.
  void DrawIndicators(HDC dc, const LineLayout& layout, long line, int y, int height, bool under);
  void DrawMarker(HDC dc, const MarkerLook& marker, const RECT& r);

  // Scrolling and the caret
  void ScrollToLine(long line);
  void SetXOffset(int offset);
  void UpdateScrollBars();
  void OnScroll(int bar, int request);
  // useZone false: the mouse placed the caret, which only needs to be in sight.
  void EnsureCaretVisible(bool useZone = true);
  void MoveCaret(long pos, bool extend, bool byMouse = false);
  void OnKey(WPARAM key);
  // Asks for a repaint of the whole client area later; nothing is drawn during the call, so
  // several changes in a row cost one paint.
  void Changed() { InvalidateRect(window_, nullptr, FALSE); }

  void CopyToClipboard(long start, long end);
  // As CF_UNICODETEXT only, converted from the document's code page (that of the default style
  // in code page 0).
  void CopyBytesToClipboard(const char* bytes, long length);
  int TextWidth(int style, const char* text);
  // The document as the window's (Unicode) text.
  std::wstring WindowText() const {
    return Widen(doc_.Text().data(), static_cast<int>(doc_.Length()), CodePageOfStyle(kStyleDefault));
  }

  HWND window_;
  TextDocument doc_;
  Indicators indicators_;
  LineMarkers markers_;
  ViewStyles look_;
  bool readOnly_ = false;
  int status_ = 0;
  // Kept within 0 and MaxTopLine by ScrollToLine; code that sets it directly has to keep that
  // range itself.
  long topLine_ = 0;
  int xOffset_ = 0;
  // Wheel movement that has not yet added up to a full notch.
  int wheelDelta_ = 0;
  int desiredX_ = -1;  // kept across Up/Down so the caret returns to its column
  bool dragging_ = false;
  // True while the parent answers SCN_STYLENEEDED. Styles set in that time need no new repaint, as
  // the paint in progress goes on to draw them.
  bool painting_ = false;
  int modEventMask_ = SC_MODEVENTMASKALL;
  // Indexed by Axis, sideways first.
  CaretPolicy caretPolicy_[2] = {{CARET_SLOP | CARET_EVEN, 50}, {CARET_EVEN, 0}};
  int pendingUpdate_ = 0;  // SC_UPDATE_* flags for the next paint's SCN_UPDATEUI
  int lineHeight_ = 0;  // 0: to be measured again
  int ascent_ = 0;
  int spaceWidth_ = 0;
  // Keyed by face, size, bold, italic and character set. Entries stay until the view is destroyed,
  // so going back to an earlier look finds its font again.
  std::map<std::tuple<std::string, int, bool, bool, int>, HFONT> fonts_;
  HFONT styleFonts_[kStyleCount] = {};
  // -1 means not measured. A style's descent is valid only once its ascent has been measured,
  // since AscentOf fills both.
  int styleAscents_[kStyleCount];
  int styleDescents_[kStyleCount];
  int barRanges_[2][2] = {{-1, -1}, {-1, -1}};  // what the scroll bars were last given
  int barPositions_[2] = {-1, -1};
  HDC backDc_ = nullptr;  // the back buffer, kept while the size stays
  HBITMAP backBitmap_ = nullptr;
  SIZE backSize_ = {0, 0};
};

// Looks in the per-style cache first, then among the fonts already made for the same look, and
// creates a font last. The caller must not delete the result.
HFONT View::FontOf(int style) {
  if (styleFonts_[style]) return styleFonts_[style];
  // Styles with the same look share one font.
  const TextStyle& s = look_.styles[style];
  auto key = std::make_tuple(s.font, s.size, s.bold, s.italic, s.characterSet);
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    LOGFONTW lf = {};
    HDC screen = GetDC(nullptr);
    // Converts points to pixels: 10 points at 96 dots per inch give 13. The minus sign asks GDI
    // for that character height rather than a cell height with internal leading.
    lf.lfHeight = -MulDiv(s.size, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    lf.lfWeight = s.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = s.italic;
    lf.lfCharSet = static_cast<BYTE>(s.characterSet);
    // Windows keeps only the first LF_FACESIZE - 1 characters of a face name.
    const std::wstring face = Widen(s.font.c_str(), static_cast<int>(s.font.size()), CP_ACP);
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    found = fonts_.emplace(key, CreateFontIndirectW(&lf)).first;
  }
  styleFonts_[style] = found->second;
  return found->second;
}

// Measures once per style and records the descent at the same time, which LineHeight relies on.
int View::AscentOf(int style) {
  if (styleAscents_[style] < 0) {
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, FontOf(style));
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    styleAscents_[style] = tm.tmAscent;
    styleDescents_[style] = tm.tmDescent;
  }
  return styleAscents_[style];
}

// Drops the measures and the per-style font handles but leaves the fonts in fonts_, so the next
// use fetches each style's font by its new look.
void View::ForgetMeasures() {
  lineHeight_ = spaceWidth_ = 0;
  std::fill(std::begin(styleFonts_), std::end(styleFonts_), nullptr);
  std::fill(std::begin(styleAscents_), std::end(styleAscents_), -1);
}

int View::SpaceWidth() {
  if (spaceWidth_ <= 0) {
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, FontOf(kStyleDefault));
    SIZE space;
    GetTextExtentPoint32W(dc, L" ", 1, &space);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    // At least 1, because Layout divides by a tab width made from it, and because 0 stands for
    // "not measured".
    spaceWidth_ = std::max(1, static_cast<int>(space.cx));
  }
  return spaceWidth_;
}

// Measures zero-terminated text in one style. A tab is not widened to a tab stop here, unlike in
// Layout.
int View::TextWidth(int style, const char* text) {
  const std::wstring wide = Widen(text, static_cast<int>(strlen(text)), CodePageOfStyle(style));
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, FontOf(style));
  SIZE extent = {0, 0};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  return static_cast<int>(extent.cx);
}

// Takes the largest ascent and the largest descent over the styles, which may come from different
// ones: ascents 12 and 10 with descents 3 and 4 give 16. All lines get this height, which lets a y
// coordinate be turned into a line by division.
int View::LineHeight() {
  if (lineHeight_ > 0) return lineHeight_;
  int ascent = 1, descent = 0;
  for (int style = 0; style < kStyleCount; ++style) {
    // Styles past the predefined ones count only once they differ from the default.
    if (style > kStyleCallTip + 1 && look_.styles[style] == look_.styles[kStyleDefault]) continue;
    ascent = std::max(ascent, AscentOf(style));
    descent = std::max(descent, styleDescents_[style]);
  }
  // Set nowhere else, so LineHeight has to run before drawing code reads ascent_; Paint sees to
  // that.
  ascent_ = ascent;
  lineHeight_ = ascent + descent;
  return lineHeight_;
}

int View::MarginsWidth() const {
  int width = 0;
  for (const Margin& m : look_.margins) width += std::max(0, m.width);
  return width;
}

RECT View::Client() const {
  RECT rc;
  GetClientRect(window_, &rc);
  return rc;
}

int View::LinesOnScreen() {
  const RECT rc = Client();
  // Counts whole lines: 330 pixels at 16 per line are 20, and the partly visible one below them is
  // left out. The minimum of 1 keeps paging and scrolling moving in a tiny window.
  return std::max(1, static_cast<int>(rc.bottom - rc.top) / LineHeight());
}

// The top line at which the last line is the lowest full one: 100 lines with 20 on screen give 80.
// A text that fits gives 0.
int View::MaxTopLine() { return std::max(0L, doc_.LineCount() - LinesOnScreen()); }

UINT View::CodePageOfStyle(int style) const {
  return static_cast<UINT>(CodePageFromCharacterSet(look_.styles[style].characterSet, doc_.CodePage()));
}

// A case-insensitive search in code page 0 folds bytes as the default style's code page
// does: each byte that is one character there and has a one-byte lower case.
void View::UpdateByteFolding() {
  const UINT codePage = CodePageOfStyle(kStyleDefault);
  std::array<unsigned char, 256> lower;
  for (int b = 0; b < 256; ++b) {
    // ASCII is folded by arithmetic. Higher bytes start out folding to themselves and keep that
    // value when one of the conversions below does not work out.
    lower[b] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b + 0x20 : b);
    if (b < 0x80) continue;
    const char byte = static_cast<char>(b);
    wchar_t wide[4];
    // Leaves out lead bytes of double-byte pages and undefined bytes. In UTF-8 no byte from 0x80
    // on is a character by itself, so there the table folds ASCII alone.
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &byte, 1, wide, 4) != 1) continue;
    CharLowerBuffW(wide, 1);
    char folded[4];
    BOOL lossy = FALSE;
    // In windows-1252 the byte 0xC4 becomes 0xE4 this way. The lossy flag rejects a lower case
    // that the page lacks. UTF-8 does not allow that argument, but in that page no byte gets this
    // far.
    if (WideCharToMultiByte(codePage, 0, wide, 1, folded, sizeof folded, nullptr, &lossy) == 1 && !lossy)
      lower[b] = static_cast<unsigned char>(folded[0]);
  }
  doc_.SetByteFolding(lower);
}

std::wstring View::Widen(const char* bytes, int length, UINT codePage) const {
  if (length <= 0) return std::wstring();
  int size = MultiByteToWideChar(codePage, 0, bytes, length, nullptr, 0);
  // When the conversion fails there is one question mark per byte, so the text still takes up
  // room.
  if (size <= 0) return std::wstring(length, L'?');
  std::wstring wide(size, L'\0');
  MultiByteToWideChar(codePage, 0, bytes, length, &wide[0], size);
  return wide;
}

// Lays out a line from its start until both limits are met: x has passed stopX and the position
// has reached stopPos. A caller interested in just one of them passes 0 for the other. The line
// must exist in the document.
LineLayout View::Layout(HDC dc, long line, int stopX, long stopPos) {
  LineLayout layout;
  const long start = doc_.LineStart(line);
  const long end = doc_.LineEnd(line);
  const std::string& text = doc_.Text();
  HGDIOBJ old = SelectObject(dc, FontOf(kStyleDefault));
  const int tabWidth = SpaceWidth() * kTabColumns;
  int x = 0;
  long pos = start;
  // Pieces of one style without tabs; the layout stops once it is past what is needed.
  while (pos < end && (x <= stopX || pos < stopPos)) {
    if (text[pos] == '\t') {
      layout.positions.push_back(pos);
      layout.xs.push_back(x);
      layout.pieces.push_back({doc_.StyleAt(pos), x, std::wstring(), {}});
      // Goes on to the next multiple of the tab width: with 64, an x of 70 becomes 128, and so
      // does exactly 64, so a tab has a width wherever it stands.
      x = (x / tabWidth + 1) * tabWidth;
      ++pos;
      continue;
    }
    const int style = doc_.StyleAt(pos);
    Piece piece{style, x, std::wstring(), {}};
    std::vector<size_t> unitStarts;  // first UTF-16 unit of each character
    long pieceEnd = pos;
    // The limit of 512 bytes splits a long run of one style, so that the outer loop can test its
    // limits and need not measure a very long line to its end.
    while (pieceEnd < end && text[pieceEnd] != '\t' && doc_.StyleAt(pieceEnd) == style && pieceEnd - pos < 512) {
      // Capped at the line's end, so a character cut off there does not reach into the line break.
      const long next = std::min(end, doc_.NextCharacter(pieceEnd));
      layout.positions.push_back(pieceEnd);
      unitStarts.push_back(piece.text.size());
      // ASCII is the same in every code page; only other characters need converting.
      if (static_cast<unsigned char>(text[pieceEnd]) < 0x80)
        piece.text += static_cast<wchar_t>(text[pieceEnd]);
      else
        piece.text += Widen(text.data() + pieceEnd, static_cast<int>(next - pieceEnd), CodePageOfStyle(style));
      pieceEnd = next;
    }
    SelectObject(dc, FontOf(style));
    piece.ends.assign(piece.text.size(), 0);
    SIZE size;
    int fit = 0;
    GetTextExtentExPointW(dc, piece.text.c_str(), static_cast<int>(piece.text.size()), 0, &fit, piece.ends.data(),
                          &size);
    // A character begins where the unit before it ends: one that starts at unit 3 takes ends[2]. A
    // surrogate pair counts as one character and gets a single entry.
    for (size_t unit : unitStarts) layout.xs.push_back(x + (unit == 0 ? 0 : piece.ends[unit - 1]));
    x += piece.ends.empty() ? 0 : piece.ends.back();
    layout.pieces.push_back(std::move(piece));
    pos = pieceEnd;
  }
  // The closing entry gives the last character a right edge and makes room for a caret at the end
  // of the line.
  layout.positions.push_back(pos);
  layout.xs.push_back(x);
  SelectObject(dc, old);
  return layout;
}

int View::XOfPosition(long pos) {
  const long line = doc_.LineFromPosition(pos);
  HDC dc = GetDC(window_);
  // Asks for one position past pos, so that the entry for pos itself is included.
  LineLayout layout = Layout(dc, line, 0, pos + 1);
  ReleaseDC(window_, dc);
  // Searching from the back finds the last character start at or before pos. A position inside a
  // multi-byte character thus gets the x of that character's start.
  for (size_t i = layout.positions.size(); i-- > 0;)
    if (layout.positions[i] <= pos) return layout.xs[i];
  return 0;
}

long View::PositionFromPoint(int x, int y) {
  // Integer division rounds toward zero, so negative values need the correction: with a height of
  // 16, y = -1 must mean the line above, and (-1 - 16 + 1) / 16 gives -1 where -1 / 16 would give
  // 0.
  long line = topLine_ + (y < 0 ? (y - LineHeight() + 1) / LineHeight() : y / LineHeight());
  line = std::clamp(line, 0L, doc_.LineCount() - 1);
  const int textX = x - TextOriginX();
  HDC dc = GetDC(window_);
  // Reaching one pixel past the point makes sure that the character under it has both its edges in
  // the layout, unless the line ends sooner.
  LineLayout layout = Layout(dc, line, textX + 1, 0);
  ReleaseDC(window_, dc);
  // The nearer character edge wins, as a click between two letters places the caret.
  for (size_t i = 0; i + 1 < layout.xs.size(); ++i)
    if (textX < (layout.xs[i] + layout.xs[i + 1]) / 2) return layout.positions[i];
  // Right of the last character's middle, or on an empty line, the result is the end of the
  // layout.
  return layout.positions.back();
}

// SendMessage waits for the parent, which may send messages back to this view before it returns.
// Members must therefore be consistent before a call to Notify.
void View::Notify(SCNotification& scn) {
  scn.nmhdr.hwndFrom = window_;
  scn.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window_));
  SendMessageW(GetParent(window_), WM_NOTIFY, scn.nmhdr.idFrom, reinterpret_cast<LPARAM>(&scn));
}

void View::NotifyModified(int type, long position, long length, long linesAdded, const char* text, long line) {
  // One shared bit is enough to let a notification through, as type combines several flags.
  if (!(modEventMask_ & type)) return;
  SCNotification scn = {};
  scn.nmhdr.code = SCN_MODIFIED;
  scn.modificationType = type;
  scn.position = position;
  scn.length = length;
  scn.linesAdded = linesAdded;
  scn.text = text;
  scn.line = line;
  Notify(scn);
}

// Sent whatever the event mask, as an edit control sends EN_CHANGE.
void View::NotifyChange() {
  const int id = GetDlgCtrlID(window_);
  SendMessageW(GetParent(window_), WM_COMMAND, MAKEWPARAM(id, SCEN_CHANGE), reinterpret_cast<LPARAM>(window_));
}

// SETTEXT: the old text deleted and the new one inserted as one undo step, each change
// announced before and after it is made.
void View::ReplaceText(const char* text) {
  // Taken before the deletion, as the notification that follows it still has to report the old
  // size.
  const long oldLength = doc_.Length(), oldLines = doc_.LineCount();
  // Marks the start of the undo step and goes with the first change only: the deletion if there
  // was text, else the insertion.
  int first = SC_STARTACTION;
  if (oldLength > 0) {
    NotifyModified(SC_MOD_BEFOREDELETE | SC_PERFORMED_USER | first, 0, oldLength, 0, nullptr);
    doc_.SetText("", 0);
    // Indicators and markers follow the document before the parent is told, so that its queries
    // during the notification see matching state.
    indicators_.SetLength(0);
    markers_.ReplaceAll(1);
    NotifyChange();
    // The line count change is negative: going from 40 lines to the single empty one reports -39.
    NotifyModified(SC_MOD_DELETETEXT | SC_PERFORMED_USER | first, 0, oldLength, 1 - oldLines, nullptr);
    first = 0;
  }
  doc_.SetText("", 0);  // the selection and the styling start afresh in either case
  // The text ends at its first zero byte. An empty text adds nothing and sends no insert
  // notification.
  AppendText(text, static_cast<long>(strlen(text)), first);
  pendingUpdate_ |= SC_UPDATE_CONTENT;
}

void View::AppendText(const char* text, long length, int first) {
  if (length <= 0) return;
  const long position = doc_.Length(), oldLines = doc_.LineCount();
  // Has to be found out before the append: it tells the markers whether the last line was still
  // empty and its markers move down with it.
  const bool atLineStart = doc_.LineStart(oldLines - 1) == position;
  NotifyModified(SC_MOD_BEFOREINSERT | SC_PERFORMED_USER | first, position, length, 0, text);
  doc_.Append(text, static_cast<size_t>(length));
  indicators_.Append(length);
  markers_.Append(doc_.LineCount(), atLineStart);
  NotifyChange();
  // Points at the inserted bytes in the document's own storage, which another text change may
  // move.
  NotifyModified(SC_MOD_INSERTTEXT | SC_PERFORMED_USER | first, position, length, doc_.LineCount() - oldLines,
                 doc_.Text().c_str() + position);
  pendingUpdate_ |= SC_UPDATE_CONTENT;
}

void View::SetStyling(long length, int style) {
  // Read before the call, because styling moves this position on past the styled bytes.
  const long start = doc_.StylingPosition();
  if (!doc_.SetStyling(length, style)) {
    // Stays readable through SCI_GETSTATUS until SCI_SETSTATUS overwrites it.
    status_ = 1;
    return;
  }
  StylesChanged(start, length);
}

void View::SetStyles(long length, const char* styles) {
  if (!styles || length <= 0) return;
  const long start = doc_.StylingPosition();
  doc_.SetStyles(length, styles);
  StylesChanged(start, length);
}

void View::StylesChanged(long start, long length) {
  NotifyModified(SC_MOD_CHANGESTYLE | SC_PERFORMED_USER, start, length, 0, nullptr);
  if (!painting_) Changed();
}

void View::FillIndicator(long position, long length, int value) {
  long start = 0, changed = 0;
  // Reports just the span that changed: filling 10 to 19 when 10 to 14 already have the value
  // announces start 15 and length 5. If nothing changed there is neither a notification nor a
  // repaint.
  if (!indicators_.Fill(position, length, value, &start, &changed)) return;
  NotifyModified(SC_MOD_CHANGEINDICATOR | SC_PERFORMED_USER, start, changed, 0, nullptr);
  Changed();
}

LRESULT View::HandleDecoration(UINT message, long w, long l) {
  const Colour colour = static_cast<Colour>(l) & 0xFFFFFF;
  // The looks of indicators 0-35 and markers 0-31; any other number is passed over.
  IndicatorLook* indicator = look_.ValidIndicator(w) ? &look_.indicators[w] : nullptr;
  MarkerLook* marker = look_.ValidMarker(w) ? &look_.markers[w] : nullptr;
  // Changes to a look leave the switch by break and share the repaint at the end. Queries return
  // at once, and the cases that change ranges or markers ask for their repaint themselves.
  switch (message) {
    case SCI_INDICSETSTYLE: if (indicator) indicator->style = l; break;
    case SCI_INDICSETFORE: if (indicator) indicator->fore = colour; break;
    case SCI_INDICSETUNDER: if (indicator) indicator->under = l != 0; break;
    // A value outside 0 to 255 leaves the old alpha in place.
    case SCI_INDICSETALPHA: if (indicator && l >= 0 && l <= 255) indicator->alpha = l; break;
    case SCI_INDICSETOUTLINEALPHA: if (indicator && l >= 0 && l <= 255) indicator->outlineAlpha = l; break;
    case SCI_INDICGETSTYLE: return indicator ? indicator->style : 0;
    case SCI_INDICGETFORE: return indicator ? indicator->fore : 0;
    case SCI_INDICGETUNDER: return indicator && indicator->under;
    case SCI_INDICGETALPHA: return indicator ? indicator->alpha : 0;
    case SCI_INDICGETOUTLINEALPHA: return indicator ? indicator->outlineAlpha : 0;
    case SCI_SETINDICATORCURRENT: indicators_.SetCurrent(w); return 0;
    case SCI_GETINDICATORCURRENT: return indicators_.Current();
    case SCI_SETINDICATORVALUE: indicators_.SetValue(w); return 0;
    case SCI_GETINDICATORVALUE: return indicators_.Value();
    case SCI_INDICATORFILLRANGE: FillIndicator(w, l, indicators_.Value()); return 0;
    case SCI_INDICATORCLEARRANGE: FillIndicator(w, l, 0); return 0;
    case SCI_INDICATORALLONFOR: return static_cast<LRESULT>(indicators_.AllOnFor(w));
    case SCI_INDICATORVALUEAT: return indicators_.ValueAt(w, l);
    case SCI_INDICATORSTART: return indicators_.RunStart(w, l);
    case SCI_INDICATOREND: return indicators_.RunEnd(w, l);
    case SCI_MARKERDEFINE: if (marker) marker->symbol = l; break;
    case SCI_MARKERSYMBOLDEFINED: return marker ? marker->symbol : 0;
    case SCI_MARKERSETFORE: if (marker) marker->fore = colour; break;
    case SCI_MARKERSETBACK: if (marker) marker->back = colour; break;
    case SCI_MARKERADD: {
      const int handle = markers_.Add(w, l);
      // A refused marker gives -1 and is not announced.
      if (handle > 0) NotifyModified(SC_MOD_CHANGEMARKER, 0, 0, 0, nullptr, w);
      Changed();
      return handle;
    }
    case SCI_MARKERDELETE:
      if (markers_.Delete(w, l)) NotifyModified(SC_MOD_CHANGEMARKER, 0, 0, 0, nullptr, w);
      Changed();
      return 0;
    case SCI_MARKERDELETEALL: markers_.DeleteAll(w); Changed(); return 0;
    case SCI_MARKERGET: return static_cast<LRESULT>(markers_.Get(w));
    case SCI_MARKERNEXT: return markers_.Next(w, static_cast<unsigned>(l));
    case SCI_MARKERPREVIOUS: return markers_.Previous(w, static_cast<unsigned>(l));
    case SCI_SETMARGINMASKN:
      if (look_.ValidMargin(w)) look_.margins[w].mask = static_cast<unsigned>(l);
      break;
    case SCI_GETMARGINMASKN: return look_.ValidMargin(w) ? static_cast<LRESULT>(look_.margins[w].mask) : 0;
    default: return 0;
  }
  Changed();
  return 0;
}

void View::RequestStyling() {
  const long lastVisible = topLine_ + LinesOnScreen();
  const long needed = doc_.LineStart(lastVisible + 1);
  if (doc_.EndStyled() >= needed) return;
  SCNotification scn = {};
  scn.nmhdr.code = SCN_STYLENEEDED;
  scn.position = needed;
  // Keeps StylesChanged from asking for a repaint for each token the parent styles during the
  // notification.
  painting_ = true;
  Notify(scn);
  painting_ = false;
}

HDC View::BackBuffer(HDC target, int width, int height) {
  if (backDc_ && backSize_.cx == width && backSize_.cy == height) return backDc_;
  ReleaseBackBuffer();
  // A DIB section: drawing into it stays in the process, which is much faster than a
  // bitmap of the display.
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run from top to bottom.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  backBitmap_ = CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Paint then draws nothing this time; the members are already null, so the next paint tries
  // again.
  if (!backBitmap_) return nullptr;
  backDc_ = CreateCompatibleDC(target);
  SelectObject(backDc_, backBitmap_);
  // Text is drawn without its own background, so selection and style colours laid down earlier
  // show through.
  SetBkMode(backDc_, TRANSPARENT);
  backSize_ = {width, height};
  return backDc_;
}

void View::ReleaseBackBuffer() {
  // The DC goes first, because a bitmap cannot be deleted while it is selected into one.
  if (backDc_) DeleteDC(backDc_);
  if (backBitmap_) DeleteObject(backBitmap_);
  backDc_ = nullptr;
  backBitmap_ = nullptr;
}

void View::Paint() {
  if (pendingUpdate_) {
    SCNotification scn = {};
    scn.nmhdr.code = SCN_UPDATEUI;
    scn.updated = pendingUpdate_;
    // Cleared before the notification, so that what the parent changes while handling it is kept
    // for the next SCN_UPDATEUI.
    pendingUpdate_ = 0;
    Notify(scn);
  }
  // Runs before anything is drawn, so the lines come out in their final styles at once.
  RequestStyling();
  PAINTSTRUCT ps;
  HDC target = BeginPaint(window_, &ps);
  const RECT rc = Client();
  const int width = rc.right, height = rc.bottom;
  if (HDC dc = width > 0 && height > 0 ? BackBuffer(target, width, height) : nullptr) {
    // Also brings ascent_ up to date, which DrawLine and DrawMargins use for the baseline.
    const int lineHeight = LineHeight();
    const bool focused = GetFocus() == window_;
    HGDIOBJ oldFont = SelectObject(dc, FontOf(kStyleDefault));
    long line = topLine_;
    // Goes on past the last line of the text down to the window's bottom, which clears the area
    // below it.
    for (int y = 0; y < height; y += lineHeight, ++line) {
      DrawLine(dc, line, y, width, lineHeight, focused);
      DrawMargins(dc, line, y, lineHeight);
    }
    // Takes the view's font out of the DC, which outlives this paint.
    SelectObject(dc, oldFont);
    BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  }
  EndPaint(window_, &ps);
  SCNotification painted = {};
  painted.nmhdr.code = SCN_PAINTED;
  Notify(painted);
}

// An opaque ExtTextOut without text fills the rectangle and needs no brush. It leaves the DC's
// background colour changed, so code that depends on that colour sets it again.
void FillRectColour(HDC dc, int left, int top, int right, int bottom, Colour colour) {
  RECT r = {left, top, right, bottom};
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void View::DrawLine(HDC dc, long line, int y, int width, int height, bool focused) {
  const int origin = TextOriginX();
  const RECT area = {MarginsWidth(), y, width, y + height};  // text never spills out of it
  const Colour back = look_.styles[kStyleDefault].back;
  FillRectColour(dc, area.left, y, width, y + height, back);
  if (line >= doc_.LineCount()) return;
  // Lays out as far as the window's right edge, counted from the text origin, so a long line costs
  // no more than its visible part and what is scrolled away to the left.
  LineLayout layout = Layout(dc, line, xOffset_ + width, 0);
  for (size_t i = 0; i < layout.pieces.size(); ++i) {
    const Piece& piece = layout.pieces[i];
    // Up to the next piece rather than to the end of the text, so that a tab, which has no text,
    // gets its style's background too.
    const int pieceEnd = i + 1 < layout.pieces.size() ? layout.pieces[i + 1].x : layout.Width();
    if (look_.styles[piece.style].back != back)
      FillRectColour(dc, std::max<int>(area.left, origin + piece.x), y, origin + pieceEnd, y + height,
                     look_.styles[piece.style].back);
  }
  // The selection lies behind the text; past the line's end it shows as a blank column.
  const long selStart = doc_.SelectionStart(), selEnd = doc_.SelectionEnd();
  const long lineStart = doc_.LineStart(line), lineEnd = doc_.LineEnd(line);
  // Also true for a selection that merely touches the line. One that starts at the line's end
  // still has to show the blank column for the line break.
  const bool selected = selStart < selEnd && selStart <= lineEnd && selEnd >= lineStart;
  int x0 = -1, x1 = layout.Width();
  if (selected) {
    for (size_t i = 0; i < layout.positions.size(); ++i) {
      if (x0 < 0 && layout.positions[i] >= selStart) x0 = layout.xs[i];
      if (layout.positions[i] >= selEnd) {
        x1 = layout.xs[i];
        break;
      }
    }
    // The selection starts beyond the part that was laid out.
    if (x0 < 0) x0 = layout.Width();
    // The selection includes the line break, shown as half a line height of extra width: 8 pixels
    // for a line of 16.
    if (selEnd > lineEnd) x1 = layout.Width() + height / 2;
    if (look_.selectionBackOn)
      FillRectColour(dc, std::max<int>(area.left, origin + x0), y, origin + x1, y + height, look_.selectionBack);
  }
  // Each piece in its style's colour, or in one colour for all.
  auto drawPieces = [&](const Colour* only) {
    for (const Piece& piece : layout.pieces) {
      // Tabs have no text and blanks leave no mark, so both are skipped without selecting a font.
      if (piece.text.find_first_not_of(L' ') == std::wstring::npos) continue;
      SelectObject(dc, FontOf(piece.style));
      SetTextColor(dc, only ? *only : look_.styles[piece.style].fore);
      // All styles share one baseline, whatever their sizes.
      const int top = y + ascent_ - AscentOf(piece.style);
      ExtTextOutW(dc, origin + piece.x, top, ETO_CLIPPED, &area, piece.text.c_str(),
                  static_cast<UINT>(piece.text.size()), nullptr);
    }
  };
  // The order makes the layers: indicators set to lie under, the text, the other indicators, then
  // the recoloured selection and the caret.
  DrawIndicators(dc, layout, line, y, height, true);
  drawPieces(nullptr);
  DrawIndicators(dc, layout, line, y, height, false);
  if (selected && look_.selectionForeOn) {  // the selected part once more, in the selection's colour
    // Saving the DC allows the clipping to be undone afterwards; otherwise the following lines
    // would be cut to this selection.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, std::max<int>(area.left, origin + x0), y, origin + x1, y + height);
    drawPieces(&look_.selectionFore);
    RestoreDC(dc, saved);
  }
  if (focused && doc_.LineFromPosition(doc_.Caret()) == line) {
    int caretX = 0;
    // Ends with the last character start at or before the caret, the same rule as in XOfPosition.
    for (size_t i = 0; i < layout.positions.size(); ++i)
      if (layout.positions[i] <= doc_.Caret()) caretX = layout.xs[i];
    // A caret scrolled off to the left would otherwise be painted where the margins are.
    if (origin + caretX >= area.left)
      FillRectColour(dc, origin + caretX, y, origin + caretX + 1, y + height, look_.caretFore);
  }
}

// A colour laid over another with the alpha (0-255) of the component's translucent drawing.
Colour Blend(Colour under, Colour over, int alpha) {
  // Mixes one 8-bit channel: 255 under 0 with alpha 100 gives 255 * 155 / 255 = 155. Alpha 0 keeps
  // the colour below and 255 replaces it.
  auto channel = [&](int shift) {
    const int a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
    return static_cast<Colour>((a * (255 - alpha) + b * alpha) / 255) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

// DrawLine calls this twice for a line, before and after the text, and each call handles the
// indicators whose under setting matches.
void View::DrawIndicators(HDC dc, const LineLayout& layout, long line, int y, int height, bool under) {
  const long lineStart = doc_.LineStart(line), lineEnd = doc_.LineEnd(line);
  const int origin = TextOriginX(), left = MarginsWidth();
  // The x of the first character start at or after pos, or the layout's width if pos lies beyond
  // it.
  auto xOf = [&](long pos) {
    for (size_t i = 0; i < layout.positions.size(); ++i)
      if (layout.positions[i] >= pos) return layout.xs[i];
    return layout.Width();
  };
  const Colour back = look_.styles[kStyleDefault].back;
  for (int n = 0; n < kIndicatorCount; ++n) {
    const IndicatorLook& look = look_.indicators[n];
    if (look.under != under || !indicators_.Exists(n)) continue;
    // Walks from run to run, including the runs without a value, which are passed over. A run that
    // goes on into the next line is cut at this line's end.
    for (long pos = lineStart; pos < lineEnd;) {
      const long end = std::min(indicators_.RunEnd(n, pos), lineEnd);
      // Without progress the loop would not end.
      if (end <= pos) break;
      if (indicators_.ValueAt(n, pos)) {
        const int x0 = std::max(left, origin + xOf(pos)), x1 = origin + xOf(end);
        const bool box = look.style == INDIC_BOX || look.style == INDIC_ROUNDBOX || look.style == INDIC_STRAIGHTBOX ||
                         look.style == INDIC_FULLBOX;
        if (!box) {
          // Styles that are not boxes are drawn as a line one pixel high, in the second row from
          // the bottom: row 14 of a line of 16.
          FillRectColour(dc, x0, y + height - 2, x1, y + height - 1, look.fore);
        } else if (x1 > x0) {
          // A translucent fill inside an outline, its corners left out when rounded.
          const Colour edge = Blend(back, look.fore, look.style == INDIC_BOX ? 255 : look.outlineAlpha);
          // A full box uses the whole line height; the others leave the top row free, so boxes on
          // neighbouring lines do not touch.
          const int top = look.style == INDIC_FULLBOX ? y : y + 1, bottom = y + height;
          if (look.style != INDIC_BOX)
            FillRectColour(dc, x0 + 1, top + 1, x1 - 1, bottom - 1, Blend(back, look.fore, look.alpha));
          const int cut = look.style == INDIC_ROUNDBOX ? 1 : 0;
          // The outline is four strips one pixel wide; with cut at 1 they stop short of the
          // corners.
          FillRectColour(dc, x0 + cut, top, x1 - cut, top + 1, edge);
          FillRectColour(dc, x0 + cut, bottom - 1, x1 - cut, bottom, edge);
          FillRectColour(dc, x0, top + cut, x0 + 1, bottom - cut, edge);
          FillRectColour(dc, x1 - 1, top + cut, x1, bottom - cut, edge);
        }
      }
      pos = end;
    }
  }
}

void View::DrawMarker(HDC dc, const MarkerLook& marker, const RECT& r) {
  switch (marker.symbol) {
    case SC_MARK_EMPTY: return;
    case SC_MARK_FULLRECT: FillRectColour(dc, r.left, r.top, r.right, r.bottom, marker.back); return;
    case SC_MARK_LEFTRECT: FillRectColour(dc, r.left, r.top, std::min<int>(r.right, r.left + 4), r.bottom, marker.back); return;
    default: {
      // Symbol numbers above the maximum draw nothing.
      if (marker.symbol > SC_MARK_MAX) return;
      // Every other symbol: a box of the back colour in the fore colour, centred.
      const int size = std::max(2, static_cast<int>(std::min(r.right - r.left, r.bottom - r.top)) - 4);
      const int x = (r.left + r.right - size) / 2, y = (r.top + r.bottom - size) / 2;
      // The second, smaller rectangle covers all but a one-pixel frame of the first.
      FillRectColour(dc, x, y, x + size, y + size, marker.fore);
      FillRectColour(dc, x + 1, y + 1, x + size - 1, y + size - 1, marker.back);
    }
  }
}

void View::DrawMargins(HDC dc, long line, int y, int height) {
  int x = 0;
  for (int m = 0; m < kMarginCount; ++m) {
    const int w = std::max(0, look_.margins[m].width);
    if (w == 0) continue;
    // Background and number in one call, clipped to the margin.
    const RECT r = {x, y, x + w, y + height};
    std::wstring number;
    // Lines count from 0 inside and from 1 on display. Below the end of the text the number stays
    // empty and the call just paints the background.
    if (look_.margins[m].type == kMarginNumber && line < doc_.LineCount()) number = std::to_wstring(line + 1);
    SelectObject(dc, FontOf(kStyleLineNumber));
    SetTextColor(dc, look_.styles[kStyleLineNumber].fore);
    SetBkColor(dc, look_.MarginBack(m));
    SetTextAlign(dc, TA_RIGHT | TA_TOP);
    ExtTextOutW(dc, x + w - 3, y + ascent_ - AscentOf(kStyleLineNumber), ETO_OPAQUE | ETO_CLIPPED, &r,
                number.c_str(), static_cast<UINT>(number.size()), nullptr);
    // The back buffer's DC is reused for the text, which is positioned by its left edge.
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    // The line's markers this margin shows, lowest number first, so higher ones lie on top.
    const unsigned shown = markers_.Get(line) & look_.margins[m].mask;
    for (int n = 0; n < kMarkerCount; ++n)
      if (shown & (1u << n)) DrawMarker(dc, look_.markers[n], r);
    x += w;
  }
}

void View::UpdateScrollBars() {
  const RECT rc = Client();
  // The system stops the thumb at maximum - page + 1. With 100 lines and 20 on screen that is 99 -
  // 20 + 1 = 80, the same as MaxTopLine.
  const int ranges[2][2] = {{static_cast<int>(std::max(0L, doc_.LineCount() - 1)), LinesOnScreen()},
                            {kScrollWidth, std::max(1, static_cast<int>(rc.right) - MarginsWidth())}};
  const int positions[2] = {static_cast<int>(topLine_), xOffset_};
  const int bars[2] = {SB_VERT, SB_HORZ};
  for (int i = 0; i < 2; ++i) {
    // Setting a range makes the system lay out the frame again, which is slow; a
    // scroll alone only moves the thumb.
    SCROLLINFO si = {sizeof(si), SIF_POS, 0, ranges[i][0], static_cast<UINT>(ranges[i][1]), positions[i], 0};
    if (ranges[i][0] != barRanges_[i][0] || ranges[i][1] != barRanges_[i][1]) {
      // SIF_DISABLENOSCROLL greys the bar when everything fits instead of removing it, which would
      // change the client area.
      si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
      // Stored before SetScrollInfo, because that call can resize the client area and bring
      // control back here through WM_SIZE; the nested call then finds the range already recorded.
      barRanges_[i][0] = ranges[i][0];
      barRanges_[i][1] = ranges[i][1];
    } else if (positions[i] == barPositions_[i]) {
      continue;
    }
    barPositions_[i] = positions[i];
    SetScrollInfo(window_, bars[i], &si, TRUE);
  }
}

// Limits the line to what can be scrolled to, so callers may pass values such as topLine_ - 1
// unchecked. If nothing changes there is no repaint.
void View::ScrollToLine(long line) {
  line = std::clamp(line, 0L, static_cast<long>(MaxTopLine()));
  if (line == topLine_) return;
  topLine_ = line;
  UpdateScrollBars();
  Changed();
}

// Has a lower limit only: the scroll bar's maximum is applied in OnScroll, so showing a caret far
// to the right can go beyond it.
void View::SetXOffset(int offset) {
  offset = std::max(0, offset);
  if (offset == xOffset_) return;
  xOffset_ = offset;
  UpdateScrollBars();
  Changed();
}

void View::OnScroll(int bar, int request) {
  const bool vertical = bar == SB_VERT;
  const RECT rc = Client();
  const int page = vertical ? LinesOnScreen() : std::max(1, static_cast<int>(rc.right) - MarginsWidth());
  const int step = vertical ? 1 : 20;
  const long current = vertical ? topLine_ : xOffset_;
  const long last = vertical ? MaxTopLine() : kScrollWidth;
  long target = current;
  switch (request) {
    case SB_LINEUP: target -= step; break;
    case SB_LINEDOWN: target += step; break;
    case SB_PAGEUP: target -= page; break;
    case SB_PAGEDOWN: target += page; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = last; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si = {sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(window_, bar, &si);
      target = si.nTrackPos;
      break;
    }
    // Other requests, such as the end of scrolling, move nothing.
    default: return;
  }
  if (vertical)
    ScrollToLine(target);
  else
    SetXOffset(static_cast<int>(std::min(target, last)));
}

// Settles the lines first and then the pixels, each by its own policy. The smallest strict zone is
// one line vertically and two pixels sideways.
void View::EnsureCaretVisible(bool useZone) {
  const long line = doc_.LineFromPosition(doc_.Caret());
  ScrollToLine(ShownStart(line, topLine_, LinesOnScreen(), caretPolicy_[kUpDown], useZone, 1, kUpDown));
  const RECT rc = Client();
  const int textWidth = std::max(1, static_cast<int>(rc.right) - MarginsWidth() - kTextLeftGap);
  const long x = XOfPosition(doc_.Caret());
  SetXOffset(static_cast<int>(ShownStart(x, xOffset_, textWidth, caretPolicy_[kSideways], useZone, 2, kSideways)));
}

// Extending keeps the anchor and moves the caret alone; otherwise both go to pos and the selection
// is empty.
void View::MoveCaret(long pos, bool extend, bool byMouse) {
  doc_.SetSelection(extend ? doc_.Anchor() : pos, pos);
  EnsureCaretVisible(!byMouse);
  Changed();
}

void View::OnKey(WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const long caret = doc_.Caret();
  const long line = doc_.LineFromPosition(caret);
  auto toLine = [&](long target) {
    // The first vertical move records the column in pixels and later ones reuse it, so passing
    // through a short line does not lose it.
    if (desiredX_ < 0) desiredX_ = XOfPosition(caret);
    target = std::clamp(target, 0L, doc_.LineCount() - 1);
    HDC dc = GetDC(window_);
    // Finds the nearest character edge by the same halfway rule as PositionFromPoint, in a line
    // that need not be on screen.
    LineLayout layout = Layout(dc, target, desiredX_ + 1, 0);
    ReleaseDC(window_, dc);
    long pos = layout.positions.back();
    for (size_t i = 0; i + 1 < layout.xs.size(); ++i)
      if (desiredX_ < (layout.xs[i] + layout.xs[i + 1]) / 2) {
        pos = layout.positions[i];
        break;
      }
    const int keep = desiredX_;
    MoveCaret(pos, shift);
    desiredX_ = keep;
  };
  const bool vertical = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
  // Any other key drops the remembered column, so the next vertical move starts from where the
  // caret is then.
  if (!vertical) desiredX_ = -1;
  switch (key) {
    case VK_LEFT:
      // With a selection, a plain arrow key goes to its near end and does not step a character
      // further.
      if (!shift && !ctrl && doc_.Anchor() != caret)
        MoveCaret(doc_.SelectionStart(), false);
      else
        MoveCaret(ctrl ? doc_.WordStartBefore(caret) : doc_.PreviousCharacter(caret), shift);
      break;
    case VK_RIGHT:
      if (!shift && !ctrl && doc_.Anchor() != caret)
        MoveCaret(doc_.SelectionEnd(), false);
      else
        MoveCaret(ctrl ? doc_.WordStartAfter(caret) : doc_.NextCharacter(caret), shift);
      break;
    case VK_UP:
      // With Ctrl the text scrolls and the caret stays where it is, even out of sight.
      if (ctrl)
        ScrollToLine(topLine_ - 1);
      else
        toLine(line - 1);
      break;
    case VK_DOWN:
      if (ctrl)
        ScrollToLine(topLine_ + 1);
      else
        toLine(line + 1);
      break;
    case VK_PRIOR:
      ScrollToLine(topLine_ - LinesOnScreen());
      toLine(line - LinesOnScreen());
      break;
    case VK_NEXT:
      ScrollToLine(topLine_ + LinesOnScreen());
      toLine(line + LinesOnScreen());
      break;
    case VK_HOME: MoveCaret(ctrl ? 0 : doc_.LineStart(line), shift); break;
    case VK_END: MoveCaret(ctrl ? doc_.Length() : doc_.LineEnd(line), shift); break;
    case 'A':
      if (ctrl) {
        doc_.SetSelection(0, doc_.Length());
        Changed();
      }
      break;
    case 'C':
    case VK_INSERT:
      if (ctrl) CopyToClipboard(doc_.SelectionStart(), doc_.SelectionEnd());
      break;
    default: break;
  }
}

void View::CopyToClipboard(long start, long end) {
  start = std::clamp(start, 0L, doc_.Length());
  end = std::clamp(end, 0L, doc_.Length());
  // A reversed range counts as empty. The clipboard is still replaced then, with an empty text.
  if (end < start) end = start;
  CopyBytesToClipboard(doc_.Text().data() + start, end - start);
}

void View::CopyBytesToClipboard(const char* bytes, long length) {
  const std::wstring wide = Widen(bytes, static_cast<int>(length), CodePageOfStyle(kStyleDefault));
  // The clipboard requires movable memory, and CF_UNICODETEXT a terminating zero, hence the extra
  // unit.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  if (!memory) return;
  auto* target = static_cast<wchar_t*>(GlobalLock(memory));
  std::copy(wide.begin(), wide.end(), target);
  target[wide.size()] = 0;
  GlobalUnlock(memory);
  // Another program may hold the clipboard for a moment.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (OpenClipboard(window_)) {
      EmptyClipboard();
      // Once SetClipboardData succeeds the system owns the memory, so it is freed here on failure
      // only.
      if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
      CloseClipboard();
      return;
    }
    Sleep(10);
  }
  // Reached when five attempts, 10 milliseconds apart, could not open the clipboard; the memory
  // still belongs to this function.
  GlobalFree(memory);
}

LRESULT View::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages the parent sends from inside a notification come through here as well. The flags are
  // combined with OR, so a change noticed by both the inner and the outer call does no harm.
  const ViewState before = State();
  const LRESULT result = HandleMessage(message, wParam, lParam);
  const ViewState after = State();
  if (after.anchor != before.anchor || after.caret != before.caret) pendingUpdate_ |= SC_UPDATE_SELECTION;
  if (after.topLine != before.topLine) pendingUpdate_ |= SC_UPDATE_V_SCROLL;
  if (after.xOffset != before.xOffset) pendingUpdate_ |= SC_UPDATE_H_SCROLL;
  return result;
}

LRESULT View::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The narrowing to long turns an unsigned -1 back into -1, which the cases below test for.
  const long w = static_cast<long>(wParam);
  const long l = static_cast<long>(lParam);
  // The measures must be dropped first, because UpdateScrollBars works out the lines on screen
  // from the line height.
  auto styleChanged = [&]() {
    ForgetMeasures();
    UpdateScrollBars();
    Changed();
    return 0;
  };
  switch (message) {
    // Text
    case SCI_GETLENGTH:
    case SCI_GETTEXTLENGTH: return doc_.Length();
    case SCI_SETTEXT: {
      if (!lParam) return 0;
      if (readOnly_) return 1;
      ReplaceText(reinterpret_cast<const char*>(lParam));
      // Set directly, as 0 is valid for any text; the scroll bars and the repaint follow anyway.
      topLine_ = 0;
      UpdateScrollBars();
      Changed();
      return 1;
    }
    case SCI_APPENDTEXT:
      // Every byte of the given length, zeros included; neither the selection nor the view moves.
      if (lParam && !readOnly_) {
        AppendText(reinterpret_cast<const char*>(lParam), w, SC_STARTACTION);
        UpdateScrollBars();
        Changed();
      }
      return 0;
    case SCI_GETTEXT: return doc_.GetText(w, reinterpret_cast<char*>(lParam));
    case SCI_GETTEXTRANGE: {
      auto* range = reinterpret_cast<Sci_TextRange*>(lParam);
      if (!range || !range->lpstrText) return 0;
      return doc_.GetTextRange(range->chrg.cpMin, range->chrg.cpMax, range->lpstrText);
    }
    case SCI_GETCHARAT: return doc_.CharAt(w);
    case SCI_SETREADONLY: readOnly_ = wParam != 0; return 1;
    case SCI_GETREADONLY: return readOnly_;
    case SCI_EMPTYUNDOBUFFER: return 0;  // the stand-in keeps no undo history
    case SCI_SETCODEPAGE:
      if (doc_.SetCodePage(w)) {
        // The folding table is built from the code page in use, so case-insensitive searches would
        // go wrong with the old one.
        UpdateByteFolding();
        Changed();
      }
      return 0;
    case SCI_GETCODEPAGE: return doc_.CodePage();
    case SCI_COPYRANGE: CopyToClipboard(w, l); return 0;
    case SCI_COPY: CopyToClipboard(doc_.SelectionStart(), doc_.SelectionEnd()); return 0;
    case SCI_COPYTEXT:
      if (lParam && w >= 0) CopyBytesToClipboard(reinterpret_cast<const char*>(lParam), w);
      return 0;
    case SCI_FINDTEXT: {
      auto* find = reinterpret_cast<Sci_TextToFind*>(lParam);
      if (!find || !find->lpstrText) return -1;
      long end = 0;
      const long pos = doc_.Find(w, find->chrg.cpMin, find->chrg.cpMax, find->lpstrText, &end);
      // The caller's chrgText is left alone when nothing is found.
      if (pos >= 0) find->chrgText = {pos, end};
      return pos;
    }

    // Lines
    case SCI_GETLINECOUNT: return doc_.LineCount();
    case SCI_LINEFROMPOSITION: return doc_.LineFromPosition(w);
    case SCI_POSITIONFROMLINE: return doc_.PositionFromLine(w);
    case SCI_GETLINEENDPOSITION: return doc_.LineEnd(w);
    case SCI_LINELENGTH:
      // Includes the line break, since it runs to the start of the next line;
      // SCI_GETLINEENDPOSITION stops before it.
      return w < 0 || w >= doc_.LineCount() ? 0 : doc_.LineStart(w + 1) - doc_.LineStart(w);

    // Selection and caret
    case SCI_GETCURRENTPOS: return doc_.Caret();
    case SCI_GETANCHOR: return doc_.Anchor();
    case SCI_GETSELECTIONSTART: return doc_.SelectionStart();
    case SCI_GETSELECTIONEND: return doc_.SelectionEnd();
    // This and the next three set one end of the selection and do not scroll; SCI_SCROLLCARET does
    // that when wanted.
    case SCI_SETSELECTIONSTART: doc_.SetSelectionStart(w); Changed(); return 0;
    case SCI_SETSELECTIONEND: doc_.SetSelectionEnd(w); Changed(); return 0;
    case SCI_SETANCHOR: doc_.SetSelection(w, doc_.Caret()); Changed(); return 0;
    case SCI_SETCURRENTPOS: doc_.SetSelection(doc_.Anchor(), w); Changed(); return 0;
    case SCI_SETSEL:
      // A negative end stands for the end of the text.
      doc_.SetSelection(w, l < 0 ? doc_.Length() : l);
      EnsureCaretVisible();
      Changed();
      return 0;
    case SCI_SELECTALL: doc_.SetSelection(0, doc_.Length()); Changed(); return 0;
    case SCI_GOTOPOS: MoveCaret(doc_.ClampPosition(w), false); return 0;
    case SCI_SCROLLCARET: EnsureCaretVisible(); return 0;
    case SCI_SETXCARETPOLICY: caretPolicy_[kSideways] = {static_cast<int>(wParam), l}; return 0;
    case SCI_SETYCARETPOLICY: caretPolicy_[kUpDown] = {static_cast<int>(wParam), l}; return 0;
    case SCI_SETSELFORE:
      look_.selectionForeOn = wParam != 0;
      look_.selectionFore = static_cast<Colour>(lParam) & 0xFFFFFF;
      Changed();
      return 0;
    case SCI_SETSELBACK:
      look_.selectionBackOn = wParam != 0;
      look_.selectionBack = static_cast<Colour>(lParam) & 0xFFFFFF;
      Changed();
      return 0;
    case SCI_SETCARETFORE: look_.caretFore = static_cast<Colour>(wParam) & 0xFFFFFF; Changed(); return 0;
    case SCI_GETCARETFORE: return look_.caretFore;

    // Styling by the container
    case SCI_GETENDSTYLED: return doc_.EndStyled();
    case SCI_STARTSTYLING: doc_.StartStyling(w, l); return 0;
    case SCI_SETSTYLING: SetStyling(w, static_cast<int>(lParam & 0xFF)); return 0;
    case SCI_SETSTYLINGEX: SetStyles(w, reinterpret_cast<const char*>(lParam)); return 0;
    case SCI_SETMODEVENTMASK: modEventMask_ = static_cast<int>(wParam); return 0;
    case SCI_GETMODEVENTMASK: return modEventMask_;
    case SCI_GETSTYLEAT: return doc_.StyleAt(w);
    case SCI_GETSTATUS: return status_;
    case SCI_SETSTATUS: status_ = static_cast<int>(wParam); return 0;

    // Styles
    case SCI_STYLECLEARALL: look_.ClearAll(); return styleChanged();
    case SCI_STYLERESETDEFAULT:
      look_.styles[kStyleDefault] = TextStyle();
      // The reset may bring back a different character set, and with it another code page for
      // folding.
      UpdateByteFolding();
      return styleChanged();
    case SCI_STYLESETCHARACTERSET:
      if (!look_.ValidStyle(w)) return 0;
      look_.styles[w].characterSet = l;
      if (w == kStyleDefault) UpdateByteFolding();
      return styleChanged();
    case SCI_STYLEGETCHARACTERSET: return look_.ValidStyle(w) ? look_.styles[w].characterSet : 0;
    case SCI_STYLESETFORE:
    case SCI_STYLESETBACK:
    case SCI_STYLESETBOLD:
    case SCI_STYLESETITALIC:
    case SCI_STYLESETSIZE:
    case SCI_STYLESETFONT: {
      if (!look_.ValidStyle(w)) return 0;
      TextStyle& s = look_.styles[w];
      if (message == SCI_STYLESETFORE) s.fore = static_cast<Colour>(lParam) & 0xFFFFFF;
      if (message == SCI_STYLESETBACK) s.back = static_cast<Colour>(lParam) & 0xFFFFFF;
      if (message == SCI_STYLESETBOLD) s.bold = lParam != 0;
      if (message == SCI_STYLESETITALIC) s.italic = lParam != 0;
      // A size of zero or less, like a null font name below, keeps the old value.
      if (message == SCI_STYLESETSIZE && l > 0) s.size = l;
      if (message == SCI_STYLESETFONT && lParam) s.font = reinterpret_cast<const char*>(lParam);
      return styleChanged();
    }
    case SCI_STYLEGETFORE: return look_.ValidStyle(w) ? look_.styles[w].fore : 0;
    case SCI_STYLEGETBACK: return look_.ValidStyle(w) ? look_.styles[w].back : 0;
    case SCI_STYLEGETBOLD: return look_.ValidStyle(w) && look_.styles[w].bold;
    case SCI_STYLEGETITALIC: return look_.ValidStyle(w) && look_.styles[w].italic;
    case SCI_STYLEGETSIZE: return look_.ValidStyle(w) ? look_.styles[w].size : 0;
    case SCI_STYLEGETFONT: {
      if (!look_.ValidStyle(w)) return 0;
      const std::string& font = look_.styles[w].font;
      // A caller can pass 0 to learn the length first; the buffer must then hold one byte more,
      // for the zero.
      if (lParam) memcpy(reinterpret_cast<char*>(lParam), font.c_str(), font.size() + 1);
      return static_cast<LRESULT>(font.size());
    }
    case SCI_TEXTHEIGHT: return LineHeight();
    case SCI_TEXTWIDTH: return look_.ValidStyle(w) && lParam ? TextWidth(w, reinterpret_cast<const char*>(lParam)) : 0;

    // Margins
    case SCI_SETMARGINTYPEN:
      if (look_.ValidMargin(w)) look_.margins[w].type = l;
      Changed();
      return 0;
    case SCI_SETMARGINWIDTHN:
      if (look_.ValidMargin(w)) look_.margins[w].width = std::max(0L, l);
      // The margins take their width from the text, so the sideways page size changes with them.
      UpdateScrollBars();
      Changed();
      return 0;
    case SCI_GETMARGINTYPEN: return look_.ValidMargin(w) ? look_.margins[w].type : 0;
    case SCI_GETMARGINWIDTHN: return look_.ValidMargin(w) ? look_.margins[w].width : 0;

    // Scrolling and geometry
    case SCI_GETFIRSTVISIBLELINE: return topLine_;
    case SCI_SETFIRSTVISIBLELINE: ScrollToLine(w); return 0;
    case SCI_LINESONSCREEN: return LinesOnScreen();
    case SCI_LINESCROLL:
      // wParam counts columns, each as wide as a space in the default style, and lParam counts
      // lines; both may be negative.
      SetXOffset(xOffset_ + w * SpaceWidth());
      ScrollToLine(topLine_ + l);
      return 1;
    case SCI_GETXOFFSET: return xOffset_;
    case SCI_SETXOFFSET: SetXOffset(w); return 0;
    case SCI_POINTXFROMPOSITION: return TextOriginX() + XOfPosition(doc_.ClampPosition(l));
    // Negative for a line above the top one.
    case SCI_POINTYFROMPOSITION: return (doc_.LineFromPosition(l) - topLine_) * LineHeight();
    case SCI_POSITIONFROMPOINT: return PositionFromPoint(w, l);

    case SCI_CLEARALL:
      if (!readOnly_) {
        ReplaceText("");
        UpdateScrollBars();
        Changed();
      }
      return 0;
    case SCI_INDICSETSTYLE: case SCI_INDICGETSTYLE: case SCI_INDICSETFORE: case SCI_INDICGETFORE:
    case SCI_INDICSETUNDER: case SCI_INDICGETUNDER: case SCI_INDICSETALPHA: case SCI_INDICGETALPHA:
    case SCI_INDICSETOUTLINEALPHA: case SCI_INDICGETOUTLINEALPHA: case SCI_SETINDICATORCURRENT:
    case SCI_GETINDICATORCURRENT: case SCI_SETINDICATORVALUE: case SCI_GETINDICATORVALUE:
    case SCI_INDICATORFILLRANGE: case SCI_INDICATORCLEARRANGE: case SCI_INDICATORALLONFOR:
    case SCI_INDICATORVALUEAT: case SCI_INDICATORSTART: case SCI_INDICATOREND: case SCI_MARKERDEFINE:
    case SCI_MARKERSYMBOLDEFINED: case SCI_MARKERSETFORE: case SCI_MARKERSETBACK: case SCI_MARKERADD:
    case SCI_MARKERDELETE: case SCI_MARKERDELETEALL: case SCI_MARKERGET: case SCI_MARKERNEXT:
    case SCI_MARKERPREVIOUS: case SCI_SETMARGINMASKN: case SCI_GETMARGINMASKN:
      return HandleDecoration(message, w, l);

    // Window messages
    case WM_PAINT: Paint(); return 0;
    // Claims the background as erased: Paint covers the whole client area from the back buffer,
    // and erasing first would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: UpdateScrollBars(); ScrollToLine(topLine_); Changed(); return 0;
    case WM_SETFOCUS:
    // The repaint shows or removes the caret, which DrawLine draws only with the focus.
    case WM_KILLFOCUS: Changed(); return 0;
    // Every key is the view's; the dialog manager selects the whole text when Tab brings the
    // focus in (EM_SETSEL 0, -1, or 0 and the length of the window text).
    case WM_GETDLGCODE: return DLGC_HASSETSEL | DLGC_WANTALLKEYS;
    case EM_SETSEL: {
      long start = w, end = l;
      if (start == 0 && end == -1) end = doc_.Length();
      // A start of -1 leaves an empty selection at the end given.
      if (start == -1) start = end;
      doc_.SetSelection(start, end);
      EnsureCaretVisible();
      Changed();
      return 0;
    }
    // Counted in UTF-16 units, so it can be less than the document's length in bytes.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(WindowText().size());
    case WM_GETTEXT: {
      if (!lParam || w <= 0) return 0;
      const std::wstring text = WindowText();
      // Leaves room for the terminating zero: a buffer of 10 units takes at most 9 of text.
      const size_t copied = std::min(text.size(), static_cast<size_t>(w - 1));
      auto* target = reinterpret_cast<wchar_t*>(lParam);
      std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(copied), target);
      target[copied] = L'\0';
      return static_cast<LRESULT>(copied);
    }
    case WM_KEYDOWN: OnKey(wParam); return 0;
    case WM_COPY: CopyToClipboard(doc_.SelectionStart(), doc_.SelectionEnd()); return 0;
    case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(wParam)); return 0;
    case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: {
      wheelDelta_ += GET_WHEEL_DELTA_WPARAM(wParam);
      // The value kept if the system setting cannot be read.
      UINT perNotch = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
      const int notches = wheelDelta_ / WHEEL_DELTA;
      // Keeps the remainder for the next message: three deltas of 40 make one notch, and 150 makes
      // one and leaves 30. Turning the wheel away gives positive notches, hence the subtraction
      // below.
      wheelDelta_ -= notches * WHEEL_DELTA;
      if (perNotch == WHEEL_PAGESCROLL)
        ScrollToLine(topLine_ - notches * LinesOnScreen());
      else
        ScrollToLine(topLine_ - notches * static_cast<long>(perNotch));
      return 0;
    }
    case WM_LBUTTONDOWN: {
      // A child window does not get the focus from a click by itself.
      SetFocus(window_);
      const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      desiredX_ = -1;
      if (x < MarginsWidth()) {
        // A click in the margin selects the whole line.
        const long line = doc_.LineFromPosition(PositionFromPoint(MarginsWidth(), y));
        // Runs to the start of the next line, so the line break is selected as well.
        doc_.SetSelection(doc_.LineStart(line), doc_.LineStart(line + 1));
        Changed();
        return 0;
      }
      MoveCaret(PositionFromPoint(x, y), (wParam & MK_SHIFT) != 0, true);
      dragging_ = true;
      // With the capture, moves and the button release arrive here even when the mouse is outside
      // the window.
      SetCapture(window_);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (dragging_) {
        const RECT rc = Client();
        const int y = GET_Y_LPARAM(lParam);
        // Dragging beyond the top or bottom scrolls one line per mouse message, and the clamp
        // below keeps the selection's end on a line inside the window.
        if (y < 0) ScrollToLine(topLine_ - 1);
        if (y >= rc.bottom) ScrollToLine(topLine_ + 1);
        MoveCaret(PositionFromPoint(GET_X_LPARAM(lParam), std::clamp(y, 0, static_cast<int>(rc.bottom) - 1)), true,
                  true);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (dragging_) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight back to this case;
        // the nested message then finds nothing left to do.
        dragging_ = false;
        if (message == WM_LBUTTONUP) ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK: {
      long start, end;
      doc_.WordAround(PositionFromPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), start, end);
      doc_.SetSelection(start, end);
      Changed();
      return 0;
    }
    case WM_SETCURSOR:
      // Over the scroll bars and borders the default procedure chooses the cursor.
      if (LOWORD(lParam) == HTCLIENT) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(window_, &p);
        SetCursor(LoadCursor(nullptr, p.x < MarginsWidth() ? IDC_ARROW : IDC_IBEAM));
        return TRUE;
      }
      break;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK ScintillaWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The pointer lives in the window's extra bytes, which the class must reserve with cbWndExtra.
  // It is null before WM_NCCREATE and after WM_NCDESTROY, and messages at those times get the
  // default handling.
  auto* view = reinterpret_cast<View*>(GetWindowLongPtrW(window, 0));
  if (message == WM_NCCREATE) {
    view = new View(window);
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(view));
  }
  if (!view) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Cleared before the delete, so a message that arrives during or after it cannot reach the
    // dead object.
    SetWindowLongPtrW(window, 0, 0);
    delete view;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return view->Handle(message, wParam, lParam);
}
