// The Scintilla.dll stand-in as a window: its messages, its notification and its input,
// driven the way Quillbox drives it (SendMessageA from a parent window).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "support/system_locales.h"
#include "view_messages.h"

namespace {

// The child window's identifier, which comes back in WM_COMMAND and in the idFrom field of
// notifications. ParentProc accepts a change command only with this number, so another view in the
// same parent needs a different one.
constexpr int kViewId = 77;

// Every notification the parent received, copied whole (100 bytes), and every command.
std::vector<SCNotification> g_notifications;
// The text changes and modifications as they came, one line each: "change" for a command
// (which must come from the view), "modified <type> <position> <length> <lines added>".
std::vector<std::string> g_changes;
// When set, the parent answers SCN_STYLENEEDED by styling up to the requested end.
bool g_styleOnRequest = false;

// The notifications of one code, in the order they came.
std::vector<SCNotification> Received(UINT code) {
  // Copies, so a test can keep the result while further painting adds to g_notifications.
  std::vector<SCNotification> found;
  for (const SCNotification& scn : g_notifications)
    if (scn.nmhdr.code == code) found.push_back(scn);
  return found;
}
std::vector<SCNotification> StyleRequests() { return Received(SCN_STYLENEEDED); }

// The view sends its messages to this procedure on the same thread, so the logs are complete and
// in order as soon as the call that caused them returns. With g_styleOnRequest set it also sends
// messages back to the view from inside a notification, and the styling notices these cause arrive
// here nested.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // Both the number in wParam and the window in lParam have to name the view. Anything else is
    // logged as "command" with its number, which no expected list contains, so a malformed command
    // shows up as a failure.
    const bool fromView = LOWORD(wParam) == kViewId && GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kViewId;
    g_changes.push_back(HIWORD(wParam) == SCEN_CHANGE && fromView ? "change" : "command " + std::to_string(wParam));
  }
  if (message == WM_NOTIFY) {
    SCNotification scn;
    // The structure behind lParam belongs to the sender and is only good during this call, so it
    // is copied. The nested notifications caused by the styling below do not touch this copy.
    std::memcpy(&scn, reinterpret_cast<const void*>(lParam), sizeof(scn));
    g_notifications.push_back(scn);
    if (scn.nmhdr.code == SCN_MODIFIED) {
      char line[96];
      std::snprintf(line, sizeof line, "modified %#x %ld %ld %ld", static_cast<unsigned>(scn.modificationType),
                    static_cast<long>(scn.position), static_cast<long>(scn.length), static_cast<long>(scn.linesAdded));
      g_changes.push_back(line);
    }
    if (g_styleOnRequest && scn.nmhdr.code == SCN_STYLENEEDED) {
      HWND view = scn.nmhdr.hwndFrom;
      // Styles from where styling stopped up to the requested position, all in style 3. That moves
      // the end of the styled text to the position asked for, so the next paint of the same lines
      // sends no request.
      const LRESULT start = SendMessageA(view, SCI_GETENDSTYLED, 0, 0);
      SendMessageA(view, SCI_STARTSTYLING, start, 0x1F);
      SendMessageA(view, SCI_SETSTYLING, scn.position - start, 3);
    }
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class ScintillaView : public ::testing::Test {
 protected:
  // Loading the DLL is what makes the "Scintilla" window class available. This runs once for each
  // suite, so also for OldScintillaView; the second RegisterClassA then finds the class already
  // there, and its result is not needed. The parent window is destroyed after a suite and created
  // anew for the next one.
  static void SetUpTestSuite() {
    library_ = LoadLibraryA((BinFolder() + "Scintilla.dll").c_str());
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ScintillaTestParent";
    RegisterClassA(&wc);
    // One top-level window for the whole suite: Wine takes seconds to map and unmap one.
    parent_ = CreateWindowA("ScintillaTestParent", "view test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  static void TearDownTestSuite() { DestroyWindow(parent_); }

  void SetUp() override {
    ASSERT_TRUE(library_) << "Scintilla.dll not loadable from " << BinFolder();
    view_ = CreateWindowExA(0, "Scintilla", "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, parent_,
                            reinterpret_cast<HMENU>(kViewId), GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(view_);
    // Cleared after the view exists, so whatever it sent while being created is not counted by the
    // tests.
    g_notifications.clear();
    g_changes.clear();
    g_styleOnRequest = false;
  }

  void TearDown() override {
    DestroyWindow(view_);
    // The keyboard state belongs to the thread and not to the window, so a modifier left down
    // would turn the next test's plain keys into shifted ones.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(view_, message, wParam, lParam);
  }
  // The code page goes first so that the bytes are taken in the right encoding from the start. The
  // text ends at its first zero byte; tests that need a zero inside the text use SCI_APPENDTEXT.
  void SetText(const std::string& text, int codePage) {
    Send(SCI_SETCODEPAGE, codePage);
    Send(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  std::string Text() {
    const LRESULT n = Send(SCI_GETLENGTH);
    // One byte more than the text, for the terminator. Passing n + 1 as the size gives the full
    // text whether or not the component counts the terminator in it, so this works for both
    // versions under test.
    std::string buffer(n + 1, '\0');
    Send(SCI_GETTEXT, n + 1, reinterpret_cast<LPARAM>(&buffer[0]));
    buffer.resize(n);
    return buffer;
  }
  // UpdateWindow sends WM_PAINT directly instead of waiting for the message queue, so the
  // notifications of this paint have arrived when the call returns.
  void Paint() {
    InvalidateRect(view_, nullptr, FALSE);
    UpdateWindow(view_);
  }
  // Each line ends in CR LF, so the document has one line more than count, an empty one:
  // Lines(200) makes 201.
  static std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "Line " + std::to_string(i) + " of the test text\r\n";
    return text;
  }
  // Changes the thread's own key table, which GetKeyState reads; 0x80 is the bit for a key that is
  // down. No real key is pressed, so GetAsyncKeyState would not see it.
  void Hold(int key, bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[key] = down ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  // The modifiers must be down before the message is sent, as the view can only learn of them from
  // the key table. WM_KEYDOWN is sent past the message loop, so no WM_CHAR follows from it.
  void Key(int key, bool shift = false, bool ctrl = false) {
    Hold(VK_SHIFT, shift);
    Hold(VK_CONTROL, ctrl);
    Send(WM_KEYDOWN, key, 1);
    Hold(VK_SHIFT, false);
    Hold(VK_CONTROL, false);
  }
  // A client point just inside the character at pos: one pixel right of its left edge and two
  // below the top of its line, so that hit testing does not fall on a border. The position has to
  // be in view for the point to be one a mouse could reach.
  LPARAM PointOf(long pos) {
    const int x = static_cast<int>(Send(SCI_POINTXFROMPOSITION, 0, pos));
    const int y = static_cast<int>(Send(SCI_POINTYFROMPOSITION, 0, pos)) + 2;
    return MAKELPARAM(x + 1, y);
  }
  // The bracketed texts tell a clipboard that could not be opened, or that has no Unicode text,
  // apart from one holding an empty string. The data handle stays the clipboard's own, so it is
  // unlocked but not freed.
  std::wstring ClipboardUnicode() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"<no clipboard>";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      text = static_cast<const wchar_t*>(GlobalLock(data));
      GlobalUnlock(data);
    } else {
      text = L"<no CF_UNICODETEXT>";
    }
    CloseClipboard();
    return text;
  }
  std::string ClipboardAnsi() {
    std::string text;
    if (!OpenClipboard(nullptr)) return "<no clipboard>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      text = static_cast<const char*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  }
  // The memory has to be movable and include the terminating zero. Once SetClipboardData has taken
  // it, it belongs to the system and must not be freed here.
  void PutOnClipboard(const wchar_t* text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text, bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
  }

  static HMODULE library_;
  static HWND parent_;
  HWND view_ = nullptr;
};
HMODULE ScintillaView::library_ = nullptr;
HWND ScintillaView::parent_ = nullptr;

// The class is registered by the DLL but looked up with the program's own module handle. That
// works because of CS_GLOBALCLASS; without it a window created from the program's instance would
// not find the class.
TEST_F(ScintillaView, ClassIsGlobalAndUnicode) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"Scintilla", &wc));
  EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
  EXPECT_TRUE(IsWindowUnicode(view_));
}

struct TextCase {
  const char* name;
  int codePage;
  std::string text;
  const char* pattern;  // found case-insensitively at `found`
  long found;
  long foundEnd;
  long lines;
};

TEST_F(ScintillaView, TextMessagesOnAnsiAndUtf8) {
  // The positions are bytes, not characters. In the ANSI row "CAFÉ" and CR LF take 6 bytes, so the
  // match is 6 to 13; in UTF-8 the É takes two, so it is 7 to 15. The first "CAFÉ" does not match
  // because a line end follows it where the pattern has a blank.
  const TextCase cases[] = {
      {"ANSI", 0, "CAF\xC9\r\ncaf\xE9 au lait", "caf\xE9 AU", 6, 13, 2},
      {"UTF-8", 65001, "CAF\xC3\x89\r\ncaf\xC3\xA9 au lait", "CAF\xC3\x89 au", 7, 15, 2},
      {"UTF-8 Greek", 65001, "\xCE\xB1\xCE\xB2\n\xCE\x91\xCE\x92\xCE\x93", "\xCE\xB1\xCE\xB2\xCE\xB3", 5, 11, 2},
      {"empty", 0, "", "x", -1, 0, 1},
  };
  for (const TextCase& c : cases) {
    SetText(c.text, c.codePage);
    const long length = static_cast<long>(c.text.size());
    EXPECT_EQ(c.codePage, Send(SCI_GETCODEPAGE)) << c.name;
    EXPECT_EQ(length, Send(SCI_GETLENGTH)) << c.name;
    EXPECT_EQ(length, Send(SCI_GETTEXTLENGTH)) << c.name;
    EXPECT_EQ(length, Send(SCI_GETTEXT, 0, 0)) << c.name;  // 5.1.5+: the length, no terminator
    EXPECT_EQ(c.text, Text()) << c.name;
    EXPECT_EQ(c.lines, Send(SCI_GETLINECOUNT)) << c.name;
    EXPECT_EQ(c.lines - 1, Send(SCI_LINEFROMPOSITION, length + 5)) << c.name;
    // The line number just past the last line still gives a position, the end of the text; one
    // further gives -1.
    EXPECT_EQ(length, Send(SCI_POSITIONFROMLINE, c.lines)) << c.name;
    EXPECT_EQ(-1, Send(SCI_POSITIONFROMLINE, c.lines + 1)) << c.name;
    if (length > 0) {
      // The byte comes back sign-extended, hence the cast: the Greek text ends in 0x93, which is
      // returned as -109 and not 147.
      EXPECT_EQ(static_cast<signed char>(c.text[length - 1]), Send(SCI_GETCHARAT, length - 1)) << c.name;
    }
    // The result range starts at -5, a value no search returns, so the checks can see that a
    // failed search leaves it untouched.
    Sci_TextToFind find = {{0, length}, c.pattern, {-5, -5}};
    EXPECT_EQ(c.found, Send(SCI_FINDTEXT, 0, reinterpret_cast<LPARAM>(&find))) << c.name;
    EXPECT_EQ(c.found < 0 ? -5 : c.found, find.chrgText.cpMin) << c.name;
    EXPECT_EQ(c.found < 0 ? -5 : c.foundEnd, find.chrgText.cpMax) << c.name;
    // Each pattern differs from the text in letter case, so the same search with SCFIND_MATCHCASE
    // must find nothing.
    EXPECT_EQ(-1, Send(SCI_FINDTEXT, SCFIND_MATCHCASE, reinterpret_cast<LPARAM>(&find))) << c.name;
  }
}

TEST_F(ScintillaView, GetTextAndTextRangeSizes) {
  SetText("PureBasic", 0);
  char buffer[32];
  // The size counts the text bytes without the terminator: 4 gives "Pure" and writes a fifth byte.
  // A caller's buffer must therefore hold one byte more than the size it passes.
  struct Case {
    WPARAM size;
    LRESULT copied;
    const char* text;
  } cases[] = {{10, 9, "PureBasic"}, {9, 9, "PureBasic"}, {4, 4, "Pure"}, {100, 9, "PureBasic"}};
  for (const Case& c : cases) {
    // Filled with 'x' so that a missing terminator shows: EXPECT_STREQ would read on into the
    // filling.
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(c.copied, Send(SCI_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer))) << c.size;
    EXPECT_STREQ(c.text, buffer) << c.size;
  }
  // An end of -1 means the end of the text, and an end past it is cut: 7 to 50 gives the two bytes
  // "ic". A start after the end gives an empty string that is still terminated.
  struct RangeCase {
    long min, max;
    LRESULT copied;
    const char* text;
  } ranges[] = {{4, 9, 5, "Basic"}, {4, -1, 5, "Basic"}, {0, 4, 4, "Pure"}, {7, 50, 2, "ic"}, {6, 2, 0, ""}};
  for (const RangeCase& r : ranges) {
    std::memset(buffer, 'x', sizeof(buffer));
    Sci_TextRange range = {{r.min, r.max}, buffer};
    EXPECT_EQ(r.copied, Send(SCI_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))) << r.min;
    EXPECT_STREQ(r.text, buffer) << r.min;
  }
  EXPECT_EQ(0, Send(SCI_GETTEXTRANGE, 0, 0));
}

TEST_F(ScintillaView, SetTextResetsSelectionAndTopLineAndKeepsTheHorizontalOffset) {
  SetText(Lines(300), 0);
  Send(SCI_SETSEL, 100, 120);
  Send(SCI_SETFIRSTVISIBLELINE, 50);
  Send(SCI_SETXOFFSET, 30);
  // 500 bytes are styled first, so the zeros read after the new text show a reset and not just the
  // initial state.
  Send(SCI_STARTSTYLING, 0, 0x1F);
  Send(SCI_SETSTYLING, 500, 4);
  EXPECT_EQ(500, Send(SCI_GETENDSTYLED));
  EXPECT_EQ(1, Send(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("fresh")));
  EXPECT_EQ(0, Send(SCI_GETCURRENTPOS));
  EXPECT_EQ(0, Send(SCI_GETANCHOR));
  EXPECT_EQ(0, Send(SCI_GETFIRSTVISIBLELINE));
  EXPECT_EQ(30, Send(SCI_GETXOFFSET));
  EXPECT_EQ(0, Send(SCI_GETENDSTYLED));
  EXPECT_EQ(0, Send(SCI_GETSTYLEAT, 1));
  // A null pointer is reported as failure with 0 and leaves the text alone; it does not count as
  // an empty text.
  EXPECT_EQ(0, Send(SCI_SETTEXT, 0, 0));  // no text pointer
  EXPECT_EQ("fresh", Text());
}

TEST_F(ScintillaView, ReadOnlyMakesSetTextANoOpThatStillSucceeds) {
  SetText("original", 0);
  EXPECT_EQ(0, Send(SCI_GETREADONLY));
  EXPECT_EQ(1, Send(SCI_SETREADONLY, 1));
  EXPECT_EQ(1, Send(SCI_GETREADONLY));
  // The result is 1 although nothing was replaced, so a caller cannot learn from it whether the
  // text was taken; it has to ask SCI_GETREADONLY.
  EXPECT_EQ(1, Send(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("replaced")));
  EXPECT_EQ("original", Text());
  Key('A', false, true);  // keys never edit
  Send(WM_CHAR, 'z', 1);
  EXPECT_EQ("original", Text());
  Send(SCI_SETREADONLY, 0);
  Send(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("replaced"));
  EXPECT_EQ("replaced", Text());
}

TEST_F(ScintillaView, CodePageTakesOnlyTheListedPages) {
  EXPECT_EQ(65001, Send(SCI_GETCODEPAGE));
  // Page 0 is set first so that an ignored 1252 can be told apart: the answer must be the page set
  // before, not the default 65001.
  Send(SCI_SETCODEPAGE, 0);
  Send(SCI_SETCODEPAGE, 1252);
  EXPECT_EQ(0, Send(SCI_GETCODEPAGE));
  Send(SCI_SETCODEPAGE, 932);
  EXPECT_EQ(932, Send(SCI_GETCODEPAGE));
}

TEST_F(ScintillaView, StylesAndStyleClearAll) {
  const COLORREF face = GetSysColor(COLOR_3DFACE);
  EXPECT_EQ(face, static_cast<COLORREF>(Send(SCI_STYLEGETBACK, kStyleLineNumber)));
  Send(SCI_STYLESETFORE, kStyleDefault, 0x102030);
  Send(SCI_STYLESETBACK, kStyleDefault, 0xFFFFFF);
  Send(SCI_STYLESETFONT, kStyleDefault, reinterpret_cast<LPARAM>("Courier New"));
  Send(SCI_STYLESETSIZE, kStyleDefault, 10);
  // Style 5 gets a colour and bold of its own, and the line-number style a background, only so
  // that SCI_STYLECLEARALL has something to undo. It copies the default style over the others,
  // which is why a container has to call it before it sets up single styles.
  Send(SCI_STYLESETFORE, 5, 0x0000FF);
  Send(SCI_STYLESETBOLD, 5, 1);
  Send(SCI_STYLESETBACK, kStyleLineNumber, 0xD0D0D0);
  Send(SCI_STYLECLEARALL);
  char font[64] = {};
  for (int style : {0, 5, 12, 33, 39, 255}) {
    EXPECT_EQ(0x102030, Send(SCI_STYLEGETFORE, style)) << style;
    EXPECT_EQ(10, Send(SCI_STYLEGETSIZE, style)) << style;
    EXPECT_EQ(0, Send(SCI_STYLEGETBOLD, style)) << style;
    // The result is the length of the name without its terminator, 11 for "Courier New". The same
    // message with a null pointer, as used below, gives only the length.
    EXPECT_EQ(11, Send(SCI_STYLEGETFONT, style, reinterpret_cast<LPARAM>(font))) << style;
    EXPECT_STREQ("Courier New", font);
  }
  EXPECT_EQ(0xFFFFFF, Send(SCI_STYLEGETBACK, 5));
  EXPECT_EQ(face, static_cast<COLORREF>(Send(SCI_STYLEGETBACK, kStyleLineNumber)));  // reset, not copied
  Send(SCI_STYLESETITALIC, 8, 1);
  EXPECT_EQ(1, Send(SCI_STYLEGETITALIC, 8));
  Send(SCI_SETCARETFORE, 0x00AA00);
  EXPECT_EQ(0x00AA00, Send(SCI_GETCARETFORE));
  // A long name is kept; only the font that Windows makes of it is cut.
  const std::string longName(40, 'F');
  Send(SCI_STYLESETFONT, 3, reinterpret_cast<LPARAM>(longName.c_str()));
  EXPECT_EQ(40, Send(SCI_STYLEGETFONT, 3, 0));
  Paint();  // and painting with it is fine
}

TEST_F(ScintillaView, Margins) {
  // Type and width of margins 0 to 2 in a new view. Margin 1 starts 16 pixels wide, so a test that
  // needs exact horizontal positions has to set it.
  const LRESULT defaults[][2] = {{kMarginNumber, 0}, {kMarginSymbol, 16}, {kMarginSymbol, 0}};
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(defaults[m][0], Send(SCI_GETMARGINTYPEN, m)) << m;
    EXPECT_EQ(defaults[m][1], Send(SCI_GETMARGINWIDTHN, m)) << m;
  }
  Send(SCI_SETMARGINTYPEN, 0, kMarginNumber);
  Send(SCI_SETMARGINWIDTHN, 0, 40);
  Send(SCI_SETMARGINWIDTHN, 1, 10);
  EXPECT_EQ(40, Send(SCI_GETMARGINWIDTHN, 0));
  EXPECT_EQ(10, Send(SCI_GETMARGINWIDTHN, 1));
  SetText("x", 0);
  // The extra 1 is a pixel of space between the last margin and the text; margin 2 still has width
  // 0.
  EXPECT_EQ(40 + 10 + 1, Send(SCI_POINTXFROMPOSITION, 0, 0));  // text starts after both margins
  // Setting a margin that does not exist is passed over without an error, and reading it gives 0.
  Send(SCI_SETMARGINWIDTHN, 9, 50);  // no such margin
  EXPECT_EQ(0, Send(SCI_GETMARGINWIDTHN, 9));
}

TEST_F(ScintillaView, SCNotificationAsTheRealComponentSendsIt) {
  SetText("If a\r\n  b = 1\r\nEndIf\r\n", 0);
  Paint();
  ASSERT_EQ(1u, StyleRequests().size());
  const SCNotification scn = StyleRequests()[0];
  EXPECT_EQ(view_, scn.nmhdr.hwndFrom);
  EXPECT_EQ(static_cast<UINT_PTR>(kViewId), scn.nmhdr.idFrom);
  EXPECT_EQ(static_cast<UINT>(SCN_STYLENEEDED), scn.nmhdr.code);
  // The three lines take 6, 9 and 7 bytes with their line ends, 22 together.
  EXPECT_EQ(22, scn.position);  // all lines visible: the length
  // Everything after `position` is zero.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&scn);
  // In a 32-bit build the header takes 12 bytes and the position 4, so byte 16 is the first one
  // after them. A change to the structure's layout moves this border.
  for (size_t i = 16; i < sizeof(scn); ++i) EXPECT_EQ(0, bytes[i]) << "byte " << i;
  // Unstyled text is asked for again on every paint; styled text no more.
  Paint();
  EXPECT_EQ(2u, StyleRequests().size());
  g_styleOnRequest = true;
  Paint();
  EXPECT_EQ(3u, StyleRequests().size());
  EXPECT_EQ(22, Send(SCI_GETENDSTYLED));
  Paint();
  EXPECT_EQ(3u, StyleRequests().size());
}

TEST_F(ScintillaView, StyleNeededAsksOnlyForTheVisibleLines) {
  SetText(Lines(1000), 0);
  g_styleOnRequest = true;
  Paint();
  ASSERT_EQ(1u, StyleRequests().size());
  const long onScreen = static_cast<long>(Send(SCI_LINESONSCREEN));
  EXPECT_GT(onScreen, 5);
  const long end = static_cast<long>(StyleRequests()[0].position);
  // The request reaches to the start of line onScreen + 1, so it takes in one line more than
  // SCI_LINESONSCREEN counts.
  EXPECT_EQ(Send(SCI_POSITIONFROMLINE, onScreen + 1), end);
  EXPECT_EQ(3, Send(SCI_GETSTYLEAT, end - 1));
  // The position asked for is exclusive: the byte before it has been styled, the byte at it has
  // not.
  EXPECT_EQ(0, Send(SCI_GETSTYLEAT, end));
  // Scrolling down brings unstyled lines into view, and only those are asked for.
  Send(SCI_SETFIRSTVISIBLELINE, 500);
  Paint();
  ASSERT_EQ(2u, StyleRequests().size());
  EXPECT_EQ(Send(SCI_POSITIONFROMLINE, 500 + onScreen + 1), StyleRequests()[1].position);
}

TEST_F(ScintillaView, ContainerStylingIgnoresTheOldMask) {
  SetText("abcdef", 0);
  // Styling starts at byte 1 and each SCI_SETSTYLING goes on from where the last one stopped: 1 +
  // 3 gives 4. Byte 0 keeps style 0, and 0x25 is stored whole, where the older version would keep
  // five bits of it.
  Send(SCI_STARTSTYLING, 1, 0);  // mask 0 changed nothing before 3.4.4; now it is unused
  Send(SCI_SETSTYLING, 3, 0x25);
  EXPECT_EQ(4, Send(SCI_GETENDSTYLED));
  EXPECT_EQ(0, Send(SCI_GETSTYLEAT, 0));
  EXPECT_EQ(0x25, Send(SCI_GETSTYLEAT, 1));
  EXPECT_EQ(0x25, Send(SCI_GETSTYLEAT, 3));
  // The length is not cut to the text: the styled end goes from 4 to 14 although the text has 6
  // bytes, and the status stays 0. A negative length is refused with status 1 and moves nothing.
  Send(SCI_SETSTYLING, 10, 2);
  EXPECT_EQ(14, Send(SCI_GETENDSTYLED));  // past the end of the text
  EXPECT_EQ(0, Send(SCI_GETSTATUS));
  Send(SCI_SETSTYLING, -2, 2);
  EXPECT_EQ(1, Send(SCI_GETSTATUS));
  EXPECT_EQ(14, Send(SCI_GETENDSTYLED));
}

TEST_F(ScintillaView, CopyRangePutsOnlyUnicodeTextOnTheClipboard) {
  struct Case {
    int codePage;
    std::string text;
  } cases[] = {{0, "x caf\xE9 y"}, {65001, "x caf\xC3\xA9 y"}};
  for (const Case& c : cases) {
    // Something else is on the clipboard first, so a copy that did nothing would be noticed.
    PutOnClipboard(L"old");
    SetText(c.text, c.codePage);
    // Leaves out "x " in front and " y" behind. The range is 2 to 6 in the ANSI text and 2 to 7 in
    // UTF-8, where é takes two bytes; both must give the same four characters.
    const long end = static_cast<long>(c.text.size()) - 2;
    EXPECT_EQ(0, Send(SCI_COPYRANGE, 2, end));
    EXPECT_EQ(L"caf\u00e9", ClipboardUnicode()) << c.codePage;
    EXPECT_EQ("caf\xE9", ClipboardAnsi()) << c.codePage;  // synthesised by the system
    ASSERT_TRUE(OpenClipboard(nullptr));
    std::vector<UINT> formats;
    // Formats are listed in the order they were put there, with those the system makes itself
    // after them. The first one therefore shows what the view placed.
    for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) formats.push_back(f);
    CloseClipboard();
    ASSERT_FALSE(formats.empty());
    EXPECT_EQ(static_cast<UINT>(CF_UNICODETEXT), formats[0]) << c.codePage;
  }
  Send(SCI_COPYRANGE, -10, 1000);  // both ends clamped
  EXPECT_EQ(L"x caf\u00e9 y", ClipboardUnicode());
  // The clipboard is still replaced, by an empty string; the text of the copy before does not
  // stay.
  Send(SCI_COPYRANGE, 5, 3);  // start after end: empty text
  EXPECT_EQ(L"", ClipboardUnicode());
}

TEST_F(ScintillaView, GotoPosScrollsTheCaretIntoViewAndSelectionMessagesDoNot) {
  SetText(Lines(400), 0);
  const long line300 = static_cast<long>(Send(SCI_POSITIONFROMLINE, 300));
  Send(SCI_SETSELECTIONSTART, line300);
  Send(SCI_SETSELECTIONEND, line300 + 4);
  EXPECT_EQ(0, Send(SCI_GETFIRSTVISIBLELINE));
  EXPECT_EQ(line300, Send(SCI_GETSELECTIONSTART));
  EXPECT_EQ(line300 + 4, Send(SCI_GETSELECTIONEND));
  Send(SCI_GOTOPOS, line300 + 2);
  const long top = static_cast<long>(Send(SCI_GETFIRSTVISIBLELINE));
  EXPECT_LE(top, 300);
  EXPECT_GT(top + Send(SCI_LINESONSCREEN), 300);
  EXPECT_EQ(line300 + 2, Send(SCI_GETCURRENTPOS));
  EXPECT_EQ(line300 + 2, Send(SCI_GETANCHOR));
  Send(SCI_GOTOPOS, 10);
  EXPECT_EQ(0, Send(SCI_GETFIRSTVISIBLELINE));
  Send(SCI_GOTOPOS, 1 << 30);  // clamped
  EXPECT_EQ(Send(SCI_GETLENGTH), Send(SCI_GETCURRENTPOS));
}

TEST_F(ScintillaView, GotoPosScrollsSidewaysToAFarColumn) {
  SetText("short\r\n" + std::string(600, 'w') + "END", 0);
  // "short" and its line end take 7 bytes, so this is the position right after the 600 letters.
  // Going back to 0 must also bring the horizontal offset back to 0, not just far enough to show
  // the caret.
  Send(SCI_GOTOPOS, 7 + 600);
  EXPECT_GT(Send(SCI_GETXOFFSET), 0);
  RECT rc;
  GetClientRect(view_, &rc);
  const long x = static_cast<long>(Send(SCI_POINTXFROMPOSITION, 0, 7 + 600));
  EXPECT_GT(x, 0);
  EXPECT_LT(x, rc.right);
  Send(SCI_GOTOPOS, 0);
  EXPECT_EQ(0, Send(SCI_GETXOFFSET));
}

// SCI_APPENDTEXT takes every byte of its length; the selection, the view and the styles of
// the text before stay as they were, and a CR that ended the text and an appended LF are one
// line end.
TEST_F(ScintillaView, AppendTextAddsEveryByteAndMovesNothing) {
  SetText(Lines(100), 0);
  const long length = static_cast<long>(Send(SCI_GETLENGTH));
  Send(SCI_STARTSTYLING, 0, 0x1F);
  Send(SCI_SETSTYLING, 10, 3);
  Send(SCI_SETSEL, 20, 25);
  Send(SCI_SETFIRSTVISIBLELINE, 40);
  // The length, not a terminator, ends the appended bytes, so the zero in the middle goes in with
  // the rest. The text had 101 lines counting the empty last one; the appended CR LF makes it 102.
  Send(SCI_APPENDTEXT, 5, reinterpret_cast<LPARAM>("x\0y\r\n"));
  EXPECT_EQ(length + 5, Send(SCI_GETLENGTH));
  EXPECT_EQ(0, Send(SCI_GETCHARAT, length + 1));
  EXPECT_EQ('y', Send(SCI_GETCHARAT, length + 2));
  EXPECT_EQ(102, Send(SCI_GETLINECOUNT));
  EXPECT_EQ(20, Send(SCI_GETANCHOR));
  EXPECT_EQ(25, Send(SCI_GETCURRENTPOS));
  EXPECT_EQ(40, Send(SCI_GETFIRSTVISIBLELINE));
  EXPECT_EQ(10, Send(SCI_GETENDSTYLED));
  EXPECT_EQ(3, Send(SCI_GETSTYLEAT, 9));

  // The CR alone already ends a line. The LF that follows must join it and not end another one, so
  // there are still two lines and the second starts at byte 3.
  SetText("a\r", 0);
  Send(SCI_APPENDTEXT, 2, reinterpret_cast<LPARAM>("\nb"));
  EXPECT_EQ(2, Send(SCI_GETLINECOUNT));
  EXPECT_EQ(3, Send(SCI_POSITIONFROMLINE, 1));
  Send(SCI_APPENDTEXT, 0, reinterpret_cast<LPARAM>("zzz"));
  EXPECT_EQ("a\r\nb", Text());
}

// SCI_TEXTWIDTH measures in the style's font; SCI_COPYTEXT copies just the given bytes as
// Unicode text, converted as SCI_COPYRANGE converts the document.
TEST_F(ScintillaView, TextWidthAndCopyText) {
  const LPARAM digits = reinterpret_cast<LPARAM>("99999");
  const LRESULT width = Send(SCI_TEXTWIDTH, kStyleLineNumber, digits);
  EXPECT_GT(width, Send(SCI_TEXTWIDTH, kStyleLineNumber, reinterpret_cast<LPARAM>("99")));
  EXPECT_EQ(0, Send(SCI_TEXTWIDTH, kStyleLineNumber, reinterpret_cast<LPARAM>("")));
  Send(SCI_STYLESETSIZE, kStyleLineNumber, 30);
  EXPECT_GT(Send(SCI_TEXTWIDTH, kStyleLineNumber, digits), 2 * width) << "a larger font measures wider";

  SetText("", 65001);
  // Five bytes are exactly "café" in UTF-8. A length counted in characters would cut the é in
  // half.
  Send(SCI_COPYTEXT, 5, reinterpret_cast<LPARAM>("caf\xC3\xA9 and more"));
  EXPECT_EQ(L"caf\u00E9", ClipboardUnicode());
  Send(SCI_COPYTEXT, 0, reinterpret_cast<LPARAM>("x"));
  EXPECT_EQ(L"", ClipboardUnicode());
}

// How far the view scrolls to the caret, by the caret policy (lines up and down): the default
// moves just enough; a strict zone of three lines keeps three lines between the caret and
// either edge, except where the mouse put it; without strictness the zone counts only once
// the caret has left the view; strict without a zone centres the caret.
TEST_F(ScintillaView, VerticalCaretPolicy) {
  SetText(Lines(400), 0);
  // The expected values are all worked out from the number of lines in view, because it depends on
  // the font and the window.
  const long n = static_cast<long>(Send(SCI_LINESONSCREEN));
  ASSERT_GT(n, 10);
  struct Case {
    const char* name;
    int policy, slop;
    long fromTop, toLine, top;
  } cases[] = {
      {"default, below", -1, 0, 0, 300, 300 - n + 1},
      {"default, above", -1, 0, 300, 250, 250},
      {"default, in view", -1, 0, 100, 100 + n - 1, 100},
      {"strict zone, last line in view", CARET_SLOP | CARET_STRICT | CARET_EVEN, 3, 100, 100 + n - 1, 100 + 3},
      {"strict zone, below", CARET_SLOP | CARET_STRICT | CARET_EVEN, 3, 0, 300, 300 - n + 1 + 3},
      {"strict zone, second line in view", CARET_SLOP | CARET_STRICT | CARET_EVEN, 3, 100, 101, 101 - 3},
      {"strict zone, near the top of the text", CARET_SLOP | CARET_STRICT | CARET_EVEN, 3, 100, 1, 0},
      {"zone, last line in view", CARET_SLOP | CARET_EVEN, 3, 100, 100 + n - 1, 100},
      {"zone, below", CARET_SLOP | CARET_EVEN, 3, 0, 300, 300 - n + 1 + 3},
      {"centred", CARET_STRICT | CARET_EVEN, 0, 0, 200, 200 - (n - 1) / 2},
  };
  for (const Case& c : cases) {
    // A policy of -1 sends nothing and so tests the view's initial policy. Those rows must stay
    // first, because a policy once set holds for all the rows after it.
    if (c.policy >= 0) Send(SCI_SETYCARETPOLICY, c.policy, c.slop);
    Send(SCI_SETFIRSTVISIBLELINE, c.fromTop);
    Send(SCI_GOTOPOS, Send(SCI_POSITIONFROMLINE, c.toLine));
    EXPECT_EQ(c.top, Send(SCI_GETFIRSTVISIBLELINE)) << c.name;
  }
  // A click on the last line in view leaves the view where it is, whatever the zone.
  Send(SCI_SETYCARETPOLICY, CARET_SLOP | CARET_STRICT | CARET_EVEN, 3);
  Send(SCI_SETFIRSTVISIBLELINE, 100);
  const long lastInView = static_cast<long>(Send(SCI_POSITIONFROMLINE, 100 + n - 1));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, PointOf(lastInView));
  Send(WM_LBUTTONUP, 0, PointOf(lastInView));
  EXPECT_EQ(lastInView, Send(SCI_GETCURRENTPOS));
  EXPECT_EQ(100, Send(SCI_GETFIRSTVISIBLELINE));
  // SCI_SCROLLCARET applies the policy to a caret the selection messages moved.
  Send(SCI_SETSELECTIONEND, Send(SCI_POSITIONFROMLINE, 300));
  EXPECT_EQ(100, Send(SCI_GETFIRSTVISIBLELINE));
  Send(SCI_SCROLLCARET);
  EXPECT_EQ(300 - n + 1 + 3, Send(SCI_GETFIRSTVISIBLELINE));
}

// Sideways the zone is in pixels: the default keeps 50 of them once the caret leaves the view; a
// strict zone keeps its pixels between the caret and either edge.
TEST_F(ScintillaView, HorizontalCaretPolicy) {
  SetText(std::string(600, 'w') + "\r\n", 0);
  RECT rc;
  GetClientRect(view_, &rc);
  // Where the text area begins; the left zone is measured from here and not from the window's
  // edge.
  const int textLeft = static_cast<int>(Send(SCI_GETMARGINWIDTHN, 0) + Send(SCI_GETMARGINWIDTHN, 1));
  auto xOf = [&](long pos) { return static_cast<int>(Send(SCI_POINTXFROMPOSITION, 0, pos)); };
  Send(SCI_GOTOPOS, 300);
  EXPECT_NEAR(xOf(300), rc.right - 50, 2) << "default: 50 pixels short of the right edge";
  Send(SCI_SETXCARETPOLICY, CARET_SLOP | CARET_STRICT | CARET_EVEN, 80);
  // The offset is put back so that the result does not build on the default policy's. The caret is
  // already at 300, so this also shows that SCI_GOTOPOS scrolls when the position does not change.
  Send(SCI_SETXOFFSET, 0);
  Send(SCI_GOTOPOS, 300);
  EXPECT_NEAR(xOf(300), rc.right - 80, 2) << "strict: at the zone's border";
  const int offset = static_cast<int>(Send(SCI_GETXOFFSET));
  // One character further left is in view and more than 80 pixels from the right edge, so nothing
  // may move.
  Send(SCI_GOTOPOS, 299);
  EXPECT_EQ(offset, Send(SCI_GETXOFFSET)) << "out of the zone: not moved";
  // Looks for a character about 40 pixels into the text area, half of the 80-pixel zone. It is
  // visible, so only a strict zone has a reason to scroll for it; doing so moves it to 80 pixels
  // and makes the offset smaller.
  long left = 0;
  while (xOf(left) < textLeft + 40) ++left;  // the first character inside the left zone's half
  Send(SCI_GOTOPOS, left);
  EXPECT_NEAR(xOf(left), textLeft + 80, 3) << "strict on the left too";
  EXPECT_LT(Send(SCI_GETXOFFSET), offset);
}

TEST_F(ScintillaView, Scrolling) {
  SetText(Lines(200), 0);
  const long onScreen = static_cast<long>(Send(SCI_LINESONSCREEN));
  // A negative wheel turn scrolls towards the end of the text. The expected distance is read from
  // the system's setting, with 3 standing in if the query fails.
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  UINT perNotch = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
  EXPECT_EQ(static_cast<LRESULT>(perNotch), Send(SCI_GETFIRSTVISIBLELINE));
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(0, Send(SCI_GETFIRSTVISIBLELINE));
  Send(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(onScreen, Send(SCI_GETFIRSTVISIBLELINE));
  Send(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(onScreen - 1, Send(SCI_GETFIRSTVISIBLELINE));
  EXPECT_EQ(onScreen - 1, GetScrollPos(view_, SB_VERT));
  Send(WM_VSCROLL, SB_BOTTOM, 0);
  // The last page stays full: the greatest first line is the line count less the lines in view,
  // and a far larger request, such as the 5000 below, is cut to the same value.
  EXPECT_EQ(200 + 1 - onScreen, Send(SCI_GETFIRSTVISIBLELINE));  // 201 lines: the last one is empty
  Send(SCI_SETFIRSTVISIBLELINE, 5000);
  EXPECT_EQ(200 + 1 - onScreen, Send(SCI_GETFIRSTVISIBLELINE));
  // The first parameter counts columns and the second lines, each relative to the present place.
  // Columns become pixels in the horizontal offset, so that check only asks for more than 0.
  Send(SCI_LINESCROLL, 0, -10);
  EXPECT_EQ(200 + 1 - onScreen - 10, Send(SCI_GETFIRSTVISIBLELINE));
  Send(SCI_LINESCROLL, 3, 0);
  EXPECT_GT(Send(SCI_GETXOFFSET), 0);
  // SB_TOP has the same value as SB_LEFT, so on the horizontal bar it means the left end.
  Send(WM_HSCROLL, SB_TOP, 0);
  EXPECT_EQ(0, Send(SCI_GETXOFFSET));
  Send(SCI_GOTOPOS, 0);
  Key(VK_NEXT);  // Page Down moves the caret and the view by a page
  EXPECT_EQ(onScreen, Send(SCI_GETFIRSTVISIBLELINE));
  EXPECT_EQ(onScreen, Send(SCI_LINEFROMPOSITION, Send(SCI_GETCURRENTPOS)));
}

TEST_F(ScintillaView, KeyboardSelection) {
  // The lines start at 0, 12 and 25 and the text ends at 30; the expected positions below follow
  // from that.
  SetText("First line\r\nSecond line\r\nThird", 0);
  SetFocus(view_);
  Key(VK_END);
  EXPECT_EQ(10, Send(SCI_GETCURRENTPOS));
  Key(VK_HOME, true);
  EXPECT_EQ(10, Send(SCI_GETANCHOR));
  EXPECT_EQ(0, Send(SCI_GETCURRENTPOS));
  // The selection runs from 10 back to 0 with the caret at 0, so Down starts in column 0 and
  // reaches 12. Without Shift it drops the selection, and the anchor follows the caret.
  Key(VK_DOWN);
  EXPECT_EQ(12, Send(SCI_GETCURRENTPOS));
  EXPECT_EQ(12, Send(SCI_GETANCHOR));
  Key(VK_RIGHT, true);
  Key(VK_RIGHT, true);
  EXPECT_EQ(12, Send(SCI_GETSELECTIONSTART));
  EXPECT_EQ(14, Send(SCI_GETSELECTIONEND));
  Key(VK_LEFT);  // collapses to the selection's start
  EXPECT_EQ(12, Send(SCI_GETCURRENTPOS));
  EXPECT_EQ(12, Send(SCI_GETANCHOR));
  // Goes past "Second" and the blank after it, from 12 to 19, the first letter of "line".
  Key(VK_RIGHT, false, true);  // Ctrl+Right: the next word
  EXPECT_EQ(19, Send(SCI_GETCURRENTPOS));
  Key(VK_END, true, true);
  EXPECT_EQ(19, Send(SCI_GETANCHOR));
  EXPECT_EQ(30, Send(SCI_GETCURRENTPOS));
  Key(VK_HOME, false, true);
  EXPECT_EQ(0, Send(SCI_GETCURRENTPOS));
  Key('A', false, true);
  EXPECT_EQ(0, Send(SCI_GETSELECTIONSTART));
  EXPECT_EQ(30, Send(SCI_GETSELECTIONEND));
  PutOnClipboard(L"old");
  Key('C', false, true);
  EXPECT_EQ(L"First line\r\nSecond line\r\nThird", ClipboardUnicode());
}

TEST_F(ScintillaView, UpAndDownKeepTheColumnOverShortLines) {
  SetText("abcdefgh\r\nab\r\nabcdefgh", 0);
  Send(SCI_STYLESETFONT, kStyleDefault, reinterpret_cast<LPARAM>("Courier New"));
  Send(SCI_STYLECLEARALL);
  // Column 6 stays the aim of both moves. The second line starts at 10 and has two letters, so the
  // caret stops at 12, but the next Down goes to 14 + 6 and not to column 2.
  Send(SCI_GOTOPOS, 6);
  Key(VK_DOWN);
  EXPECT_EQ(12, Send(SCI_GETCURRENTPOS));  // end of the short line
  Key(VK_DOWN);
  EXPECT_EQ(14 + 6, Send(SCI_GETCURRENTPOS));  // back in column 6
}

TEST_F(ScintillaView, MouseSelection) {
  // The second line starts at 19 and its word "ProcedureReturn" covers 21 to 36; the third line
  // starts at 40. The points used below are chosen by these positions.
  SetText("Procedure Demo(x)\r\n  ProcedureReturn x\r\nEndProcedure", 0);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, PointOf(10));
  EXPECT_EQ(10, Send(SCI_GETCURRENTPOS));
  EXPECT_EQ(10, Send(SCI_GETANCHOR));
  EXPECT_EQ(view_, GetFocus());
  Send(WM_MOUSEMOVE, MK_LBUTTON, PointOf(21));  // drag into the next line
  Send(WM_LBUTTONUP, 0, PointOf(21));
  EXPECT_EQ(10, Send(SCI_GETANCHOR));
  EXPECT_EQ(21, Send(SCI_GETCURRENTPOS));
  Send(WM_MOUSEMOVE, 0, PointOf(3));  // no button: nothing changes
  EXPECT_EQ(21, Send(SCI_GETCURRENTPOS));
  // Shift keeps the anchor at 10 from the earlier drag and moves only the caret. The view reads
  // Shift here from the message's own flags, as the key table says it is up.
  Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, PointOf(40));  // shift-click extends
  Send(WM_LBUTTONUP, 0, PointOf(40));
  EXPECT_EQ(10, Send(SCI_GETANCHOR));
  EXPECT_EQ(40, Send(SCI_GETCURRENTPOS));
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, PointOf(24));  // inside "ProcedureReturn"
  Send(WM_LBUTTONUP, 0, PointOf(24));
  EXPECT_EQ(21, Send(SCI_GETSELECTIONSTART));
  EXPECT_EQ(36, Send(SCI_GETSELECTIONEND));
}

TEST_F(ScintillaView, PaintsMarginsBackgroundsAndSelection) {
  // Colours are in COLORREF order, with red in the lowest byte: 0x0000FF is red and 0xFF0000 is
  // blue.
  Send(SCI_STYLESETBACK, kStyleDefault, 0x00FF00);
  Send(SCI_STYLECLEARALL);
  // The backgrounds of single styles come after SCI_STYLECLEARALL, which would otherwise replace
  // them with the default's.
  Send(SCI_STYLESETBACK, kStyleLineNumber, 0x0000FF);
  Send(SCI_STYLESETBACK, 4, 0xFF0000);
  Send(SCI_SETMARGINWIDTHN, 0, 40);
  Send(SCI_SETMARGINWIDTHN, 1, 0);
  SetText("styled text here\r\nplain", 0);
  Send(SCI_STARTSTYLING, 0, 0x1F);
  Send(SCI_SETSTYLING, 6, 4);  // "styled" on blue
  Send(SCI_SETSEL, 6, 11);    // " text" selected
  Paint();
  HDC dc = GetDC(view_);
  const int y0 = static_cast<int>(Send(SCI_POINTYFROMPOSITION, 0, 0)) + 1;
  const int xStyled = static_cast<int>(Send(SCI_POINTXFROMPOSITION, 0, 0)) + 1;
  // Position 6 is the blank before "text", so the pixel shows the selection's background with no
  // part of a letter on it.
  const int xSelected = static_cast<int>(Send(SCI_POINTXFROMPOSITION, 0, 6)) + 2;  // on the space
  EXPECT_EQ(0x0000FFu, GetPixel(dc, 2, y0) & 0xFFFFFF);     // line-number margin in style 33
  EXPECT_EQ(0xFF0000u, GetPixel(dc, xStyled, y0) & 0xFFFFFF);  // style 4's background
  EXPECT_EQ(0xC0C0C0u, GetPixel(dc, xSelected, y0) & 0xFFFFFF);  // the selection
  EXPECT_EQ(0x00FF00u, GetPixel(dc, 500, 300) & 0xFFFFFF);  // the default background past the text
  ReleaseDC(view_, dc);
}

// The selection's colours as the container sets them: behind the text and for the selected
// text itself; with the background turned off the selection is not seen at all.
TEST_F(ScintillaView, PaintsTheSelectionInTheColoursGiven) {
  Send(SCI_STYLESETBACK, kStyleDefault, 0x00FF00);
  Send(SCI_STYLESETFORE, kStyleDefault, 0x000000);
  Send(SCI_STYLECLEARALL);
  Send(SCI_SETMARGINWIDTHN, 0, 0);
  Send(SCI_SETMARGINWIDTHN, 1, 0);
  SetText("MMMM MMMM", 0);
  Send(SCI_SETSEL, 0, 9);
  // back is one background pixel on the blank between the words; ink and blackInk count purely
  // white and purely black pixels in the first word.
  struct Seen { int back, ink, blackInk; };
  auto look = [this] {
    Paint();
    HDC dc = GetDC(view_);
    const int y0 = static_cast<int>(Send(SCI_POINTYFROMPOSITION, 0, 0));
    const int x0 = static_cast<int>(Send(SCI_POINTXFROMPOSITION, 0, 0));
    const int x1 = static_cast<int>(Send(SCI_POINTXFROMPOSITION, 0, 4));
    Seen seen{static_cast<int>(GetPixel(dc, x1 + 2, y0 + 1) & 0xFFFFFF), 0, 0};  // on the space
    // Only exact colours are counted. Smoothed edges of letters have colours in between and fall
    // out, so the tests ask for more than 10 pixels and not for a set number.
    for (int y = y0; y < y0 + 14; ++y)
      for (int x = x0; x < x1; ++x) {
        COLORREF pixel = GetPixel(dc, x, y) & 0xFFFFFF;
        seen.ink += pixel == 0xFFFFFF;
        seen.blackInk += pixel == 0x000000;
      }
    ReleaseDC(view_, dc);
    return seen;
  };
  Send(SCI_SETSELBACK, 1, 0x784F26);
  Send(SCI_SETSELFORE, 1, 0xFFFFFF);
  Seen given = look();
  EXPECT_EQ(given.back, 0x784F26);
  EXPECT_GT(given.ink, 10);
  EXPECT_EQ(given.blackInk, 0);
  // Turned off, the colours passed along have no effect. The range is still selected, but its text
  // and background show in the style's own black and green.
  Send(SCI_SETSELBACK, 0, 0x784F26);
  Send(SCI_SETSELFORE, 0, 0xFFFFFF);
  Seen off = look();
  EXPECT_EQ(off.back, 0x00FF00);
  EXPECT_EQ(off.ink, 0);
  EXPECT_GT(off.blackInk, 10);
}

TEST_F(ScintillaView, PaintsALargeTextWithoutTrouble) {
  std::string text;
  while (text.size() < (1u << 20)) text += "Procedure.l Demo(*p.Point, a$) ; comment \xC3\xA9\r\n\tx = $FF + %101\r\n";
  SetText(text, 65001);
  g_styleOnRequest = true;
  Send(SCI_SETFIRSTVISIBLELINE, 20000);
  Paint();
  ASSERT_FALSE(StyleRequests().empty());
  const long end = static_cast<long>(StyleRequests().back().position);
  EXPECT_GT(end, static_cast<long>(Send(SCI_POSITIONFROMLINE, 20000)));
  EXPECT_LT(end, static_cast<long>(text.size()));
  EXPECT_EQ(static_cast<long>(text.size()), Send(SCI_GETLENGTH));
}

// Indicators and markers as the real component keeps them: fills that run past the end do
// nothing, numbers past the last indicator or marker are passed over, each change is announced,
// and a replaced text takes the indicators but keeps the markers, moved to its last line.
TEST_F(ScintillaView, IndicatorsAndMarkersKeepTheComponentsRules) {
  SetText("one\r\ntwo\r\nthree", 0);
  Send(SCI_INDICSETSTYLE, 36, INDIC_ROUNDBOX);
  EXPECT_EQ(0, Send(SCI_INDICGETSTYLE, 36));
  Send(SCI_INDICSETALPHA, 8, 300);  // out of 0-255: kept at the default
  EXPECT_EQ(30, Send(SCI_INDICGETALPHA, 8));
  Send(SCI_SETINDICATORCURRENT, 8);
  // The log is cleared so that it holds nothing but what the two fills announce. The second one
  // would end at 16 in a text of 15 bytes, so it must add no line.
  g_changes.clear();
  Send(SCI_INDICATORFILLRANGE, 5, 3);
  Send(SCI_INDICATORFILLRANGE, 12, 4);  // ends past the text (length 15)
  EXPECT_EQ(g_changes, std::vector<std::string>{"modified 0x4010 5 3 0"});
  EXPECT_EQ(1, Send(SCI_INDICATORVALUEAT, 8, 6));
  EXPECT_EQ(0, Send(SCI_INDICATORVALUEAT, 8, 12));
  EXPECT_EQ(1 << 8, Send(SCI_INDICATORALLONFOR, 7));
  EXPECT_EQ(5, Send(SCI_INDICATORSTART, 8, 6));
  EXPECT_EQ(8, Send(SCI_INDICATOREND, 8, 6));
  EXPECT_EQ(0, Send(SCI_INDICATOREND, 9, 6));  // an indicator never filled
  EXPECT_GT(Send(SCI_MARKERADD, 0, 4), 0);
  EXPECT_GT(Send(SCI_MARKERADD, 2, 4), 0);
  EXPECT_EQ(-1, Send(SCI_MARKERADD, 3, 4));   // no line 3
  EXPECT_EQ(-1, Send(SCI_MARKERADD, 1, 32));  // no marker 32
  EXPECT_EQ(2, Send(SCI_MARKERNEXT, 1, 1 << 4));
  EXPECT_EQ(1 << 4, Send(SCI_MARKERGET, 0));

  SetText("a\nb\nc\nd", 0);
  EXPECT_EQ(0, Send(SCI_INDICATORVALUEAT, 8, 6));
  EXPECT_EQ(0, Send(SCI_INDICATOREND, 8, 0));
  EXPECT_EQ(3, Send(SCI_MARKERNEXT, 0, 1 << 4));  // the old markers, merged on the last line
  Send(SCI_CLEARALL);
  EXPECT_EQ(0, Send(SCI_MARKERNEXT, 0, 1 << 4));
  Send(SCI_MARKERDELETEALL, static_cast<WPARAM>(-1));
  EXPECT_EQ(-1, Send(SCI_MARKERNEXT, 0, -1));
}

// A rounded box under the text: its translucent fill over the background, its stronger
// outline; a full-rectangle marker fills the symbol margin on its line, and only there.
TEST_F(ScintillaView, PaintsIndicatorsAndMarkers) {
  Send(SCI_STYLESETBACK, kStyleDefault, 0xFFFFFF);
  Send(SCI_STYLECLEARALL);
  Send(SCI_SETMARGINWIDTHN, 0, 0);
  Send(SCI_SETMARGINWIDTHN, 1, 12);
  // Six blanks, at 4 to 10, lie between the words. Position 6 is inside the filled range and
  // position 12, in "here", is outside it.
  SetText("find      here\r\nnothing\r\n", 0);
  Send(SCI_INDICSETSTYLE, 8, INDIC_ROUNDBOX);
  Send(SCI_INDICSETFORE, 8, 0x0000FF);
  Send(SCI_INDICSETALPHA, 8, 255);
  Send(SCI_INDICSETUNDER, 8, 1);
  Send(SCI_SETINDICATORCURRENT, 8);
  Send(SCI_INDICATORFILLRANGE, 4, 6);  // the blanks: the fill shows without text over it
  Send(SCI_MARKERDEFINE, 3, SC_MARK_FULLRECT);
  Send(SCI_MARKERSETBACK, 3, 0x00FF00);
  // A margin shows only the markers whose bit is in its mask; without bit 3 the marker would be
  // kept but not drawn here.
  Send(SCI_SETMARGINMASKN, 1, 1 << 3);
  Send(SCI_MARKERADD, 0, 3);
  Paint();
  HDC dc = GetDC(view_);
  const int y = static_cast<int>(Send(SCI_POINTYFROMPOSITION, 0, 0));
  const int lineHeight = static_cast<int>(Send(SCI_TEXTHEIGHT, 0));
  const int xIn = static_cast<int>(Send(SCI_POINTXFROMPOSITION, 0, 6));
  const int xOut = static_cast<int>(Send(SCI_POINTXFROMPOSITION, 0, 12));
  EXPECT_EQ(0x0000FFu, GetPixel(dc, xIn, y + lineHeight / 2) & 0xFFFFFF);
  EXPECT_EQ(0xFFFFFFu, GetPixel(dc, xOut, y + lineHeight / 2) & 0xFFFFFF);
  EXPECT_EQ(0x00FF00u, GetPixel(dc, 5, y + lineHeight / 2) & 0xFFFFFF);
  // The middle of the next line in the same margin: the marker's colour must not run on below its
  // own line.
  EXPECT_NE(0x00FF00u, GetPixel(dc, 5, y + lineHeight + lineHeight / 2) & 0xFFFFFF);
  ReleaseDC(view_, dc);
  // Half translucent: the fill is the mixture of the two colours.
  Send(SCI_INDICSETALPHA, 8, 128);
  Paint();
  dc = GetDC(view_);
  const COLORREF mixed = GetPixel(dc, xIn, y + lineHeight / 2) & 0xFFFFFF;
  EXPECT_NEAR(static_cast<int>(GetRValue(mixed)), 255, 1);
  EXPECT_NEAR(static_cast<int>(GetGValue(mixed)), 127, 2);
  EXPECT_NEAR(static_cast<int>(GetBValue(mixed)), 127, 2);
  ReleaseDC(view_, dc);
}

// The cases build on each other: each one starts from the text and settings the case before it
// left. An inserted text is announced before the change with 0 lines added, then comes the
// command, then a notice with the lines really added. A replacement goes through this twice, first
// for deleting and then for inserting.
TEST_F(ScintillaView, EveryModificationIsAnnouncedAsTheRealComponentDoes) {
  using Log = std::vector<std::string>;
  // Six bytes with one line end, which is why replacing it reports 6 bytes and -1 lines.
  const std::string two = "ab\r\ncd";
  struct Case {
    const char* name;
    std::function<void()> action;
    Log expected;
  } cases[] = {
      {"new text into the empty view", [&] { Send(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>(two.c_str())); },
       {"modified 0x2410 0 6 0", "change", "modified 0x2011 0 6 1"}},
      {"text replaced: deleted, then inserted",
       [&] { Send(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("x")); },
       {"modified 0x2810 0 6 0", "change", "modified 0x2012 0 6 -1", "modified 0x410 0 1 0", "change",
        "modified 0x11 0 1 0"}},
      {"each styling run", [&] {
         Send(SCI_STARTSTYLING, 0, 0x1F);
         // The two runs are announced one by one, each from where the last stopped: 0 with length
         // 1, then 1 with length 3. The second goes past the one-byte text and is still reported
         // with its full length.
         Send(SCI_SETSTYLING, 1, 0);
         Send(SCI_SETSTYLING, 3, 4);
       },
       {"modified 0x14 0 1 0", "modified 0x14 1 3 0"}},
      {"styles from a buffer, in one", [&] {
         Send(SCI_STARTSTYLING, 0, 0x1F);
         Send(SCI_SETSTYLINGEX, 1, reinterpret_cast<LPARAM>("\3"));
       },
       {"modified 0x14 0 1 0"}},
      {"read-only: no change at all", [&] {
         Send(SCI_SETREADONLY, 1);
         Send(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("y"));
         // Switched back at once because the cases that follow have to change the text again.
         Send(SCI_SETREADONLY, 0);
       },
       {}},
      {"emptied", [&] { Send(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("")); },
       {"modified 0x2810 0 1 0", "change", "modified 0x2012 0 1 0"}},
      {"the event mask filters the notifications, never the change command", [&] {
         // Only the notice after the insertion gets through; the one before it and the one for
         // styling are held back. The full mask is set again at the end of the case, or the later
         // cases would miss notices.
         Send(SCI_SETMODEVENTMASK, SC_MOD_INSERTTEXT);
         Send(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("z"));
         Send(SCI_SETSTYLING, 1, 2);
         Send(SCI_SETMODEVENTMASK, SC_MODEVENTMASKALL);
       },
       {"change", "modified 0x2011 0 1 0"}},
      {"bytes appended, a zero among them: inserted at the end", [&] {
         // The text is "z" by now, so the four bytes go in at position 1. The zero byte counts
         // like any other, and the CR LF among them gives the one added line.
         Send(SCI_APPENDTEXT, 4, reinterpret_cast<LPARAM>("\0\r\nw"));
       },
       {"modified 0x2410 1 4 0", "change", "modified 0x2011 1 4 1"}},
      {"nothing appended to a read-only view", [&] {
         Send(SCI_SETREADONLY, 1);
         Send(SCI_APPENDTEXT, 1, reinterpret_cast<LPARAM>("y"));
         Send(SCI_SETREADONLY, 0);
       },
       {}},
  };
  EXPECT_EQ(SC_MODEVENTMASKALL, Send(SCI_GETMODEVENTMASK));
  for (const Case& c : cases) {
    g_changes.clear();
    c.action();
    EXPECT_EQ(c.expected, g_changes) << c.name;
  }
}

TEST_F(ScintillaView, UpdateUiAndPaintedFollowPainting) {
  SetText(Lines(300), 0);
  // Each case names what changed since the paint before it, so the order matters: the view gathers
  // changes and reports them together with the next paint. Setting the selection to what it
  // already is must report nothing.
  struct Case {
    const char* name;
    std::function<void()> action;
    int updated;  // 0: no SCN_UPDATEUI
  } cases[] = {
      {"new text", [] {}, SC_UPDATE_CONTENT},
      {"nothing changed", [] {}, 0},
      {"caret moved", [&] { Send(SCI_SETSELECTIONEND, 5); }, SC_UPDATE_SELECTION},
      {"caret moved out of view", [&] { Send(SCI_GOTOPOS, Send(SCI_POSITIONFROMLINE, 200)); },
       SC_UPDATE_SELECTION | SC_UPDATE_V_SCROLL},
      {"scrolled sideways", [&] { Send(SCI_SETXOFFSET, 40); }, SC_UPDATE_H_SCROLL},
      {"the same selection again", [&] { Send(SCI_SETSELECTIONSTART, Send(SCI_GETANCHOR)); }, 0},
  };
  for (const Case& c : cases) {
    c.action();
    // Cleared after the action, so only what the paint itself sends is compared. The order is
    // fixed: SCN_UPDATEUI if there is anything to tell, then the style request, then SCN_PAINTED.
    g_notifications.clear();
    Paint();
    std::vector<UINT> codes;
    for (const SCNotification& scn : g_notifications) codes.push_back(scn.nmhdr.code);
    std::vector<UINT> expected;
    if (c.updated) expected.push_back(SCN_UPDATEUI);
    expected.push_back(SCN_STYLENEEDED);  // nobody styles here, so the view asks every time
    expected.push_back(SCN_PAINTED);
    EXPECT_EQ(expected, codes) << c.name;
    if (c.updated) {
      EXPECT_EQ(c.updated, Received(SCN_UPDATEUI)[0].updated) << c.name;
    }
    for (const SCNotification& scn : g_notifications) EXPECT_EQ(view_, scn.nmhdr.hwndFrom) << c.name;
  }
}

TEST_F(ScintillaView, DialogCodeAndEditSelection) {
  // The first flag makes the dialog manager select the whole text when Tab brings the focus here;
  // the second has the view receive all keys itself, Tab among them.
  EXPECT_EQ(DLGC_HASSETSEL | DLGC_WANTALLKEYS, Send(WM_GETDLGCODE));
  SetText(Lines(100), 0);
  const long length = static_cast<long>(Send(SCI_GETLENGTH));
  // The start becomes the anchor and the end the caret, even when they run backwards as in 9, 3.
  // An end of -1 means the end of the text, a start of -1 means no selection, with both at the
  // given end, and an end past the text is cut to its length.
  struct Case {
    WPARAM start;
    LPARAM end;
    long anchor, caret;
  } cases[] = {{0, -1, 0, length}, {2, 5, 2, 5}, {9, 3, 9, 3}, {static_cast<WPARAM>(-1), 7, 7, 7},
               {4, 1 << 30, 4, length}};
  for (const Case& c : cases) {
    Send(EM_SETSEL, c.start, c.end);
    EXPECT_EQ(c.anchor, Send(SCI_GETANCHOR)) << c.start << ", " << c.end;
    EXPECT_EQ(c.caret, Send(SCI_GETCURRENTPOS)) << c.start << ", " << c.end;
  }
  Send(EM_SETSEL, 0, -1);  // the caret at the end is scrolled into view
  EXPECT_GT(Send(SCI_GETFIRSTVISIBLELINE), 50);
}

TEST_F(ScintillaView, TabIntoTheViewSelectsTheWholeText) {
  // The button is created first so that it comes before the view in tab order. The fixture's own
  // view_ has no WS_TABSTOP and is left out, so this test makes a second view that has it.
  HWND before = CreateWindowA("BUTTON", "before", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 420, 80, 20, parent_,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND view = CreateWindowExA(0, "Scintilla", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 100, 410, 200, 60, parent_,
                              reinterpret_cast<HMENU>(kViewId + 1), GetModuleHandleA(nullptr), nullptr);
  const std::string text = "If x\r\n  y = 1\r\nEndIf";
  SendMessageA(view, SCI_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // The caret starts at 3 with nothing selected, so a selection from 0 to the end can only come
  // from the Tab.
  SendMessageA(view, SCI_GOTOPOS, 3, 0);
  SetFocus(before);
  ASSERT_EQ(before, GetFocus());
  // IsDialogMessageA does what a dialog's message loop would do: it asks the focused control for
  // its dialog code and then moves the focus or passes the key on. The parent does not have to be
  // a real dialog for that.
  auto tab = [&](HWND from) {
    MSG message = {from, WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
    return IsDialogMessageA(parent_, &message);
  };
  EXPECT_TRUE(tab(before));
  EXPECT_EQ(view, GetFocus());
  EXPECT_EQ(0, SendMessageA(view, SCI_GETANCHOR, 0, 0));
  EXPECT_EQ(static_cast<LRESULT>(text.size()), SendMessageA(view, SCI_GETCURRENTPOS, 0, 0));
  // Inside the view Tab is one of its keys: the focus stays.
  tab(view);
  EXPECT_EQ(view, GetFocus());
  DestroyWindow(view);
  DestroyWindow(before);
}

TEST_F(ScintillaView, WindowTextIsTheDocumentInItsCodePage) {
  SetText("caf\xE9\r\nx", 0);
  // Asked through SendMessageW because the window is a Unicode one; the A call would have the
  // system convert the text on the way and hide what the view itself returns.
  EXPECT_EQ(7, SendMessageW(view_, WM_GETTEXTLENGTH, 0, 0));
  wchar_t wide[16];
  EXPECT_EQ(7, SendMessageW(view_, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(wide)));
  EXPECT_EQ(std::wstring(L"caf\u00e9\r\nx"), wide);
  // WM_GETTEXT counts the terminator in the size, so 4 gives three characters, whereas the newer
  // SCI_GETTEXT gives four bytes for the same size.
  EXPECT_EQ(3, SendMessageW(view_, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(wide)));
  EXPECT_EQ(std::wstring(L"caf"), wide);
  SetText("\xD0\x96!", 65001);
  EXPECT_EQ(2, SendMessageW(view_, WM_GETTEXTLENGTH, 0, 0));  // UTF-16 units, not bytes
  SendMessageW(view_, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(wide));
  EXPECT_EQ(std::wstring(L"\u0416!"), wide);
}

TEST_F(ScintillaView, CodePageZeroIsWindows1252UnlessTheDefaultStyleHasACharacterSet) {
  struct Case {
    const char* name;
    int characterSet;  // of style 32; -1: never set
    std::string text;
    const wchar_t* unicode;  // what the clipboard gets
    const char* lower;       // found case-insensitively at 0 ("" when the text has no case)
  } cases[] = {
      {"never set", -1, "\xC0\xA8", L"\u00c0\u00a8", "\xE0\xA8"},
      {"default set", 1, "\xC0\xA8", L"\u00c0\u00a8", "\xE0\xA8"},
      {"Russian", 204, "\xC0\xA8", L"\u0410\u0401", "\xE0\xB8"},
      {"Greek", 161, "\xC1\xD3", L"\u0391\u03a3", "\xE1\xF3"},
      {"East Europe", 238, "\xA5\x8C", L"\u0104\u015a", "\xB9\x9C"},
      {"Turkish", 162, "\xDD", L"\u0130", ""},
      {"Hebrew", 177, "\xE0", L"\u05d0", ""},
      {"Arabic", 178, "\xC7", L"\u0627", ""},
      {"Baltic", 186, "\xC0", L"\u0104", "\xE0"},
      {"Vietnamese", 163, "\xC3", L"\u0102", "\xE3"},
      {"Thai", 222, "\xA1", L"\u0e01", ""},
      {"Shift-JIS", 128, "\x82\xA0", L"\u3042", ""},
      {"GB 2312", 134, "\xC4\xE3", L"\u4f60", ""},
      {"Hangul", 129, "\xB0\xA1", L"\uac00", ""},
      {"Big5", 136, "\xA4\x40", L"\u4e00", ""},
  };
  for (const Case& c : cases) {
    // The first row needs a view whose character set has not been touched, so it has to stay
    // first; each later row replaces the set of the one before.
    if (c.characterSet >= 0) Send(SCI_STYLESETCHARACTERSET, kStyleDefault, c.characterSet);
    SetText(c.text, 0);
    // The clipboard shows the view's own conversion to Unicode, and the search below shows its
    // case folding. Both have to follow the same character set.
    Send(SCI_COPYRANGE, 0, static_cast<LPARAM>(c.text.size()));
    EXPECT_EQ(std::wstring(c.unicode), ClipboardUnicode()) << c.name;
    if (*c.lower) {
      Sci_TextToFind find = {{0, static_cast<long>(c.text.size())}, c.lower, {0, 0}};
      EXPECT_EQ(0, Send(SCI_FINDTEXT, 0, reinterpret_cast<LPARAM>(&find))) << c.name;
    }
  }
  // The 1252 folding again once the set is the default one.
  Send(SCI_STYLESETCHARACTERSET, kStyleDefault, 1);
  // Under the Russian set 0xA8 and 0xB8 were one letter in two cases. Finding nothing here shows
  // that the folding went back with the set.
  SetText("\xA8", 0);
  Sci_TextToFind find = {{0, 1}, "\xB8", {0, 0}};
  EXPECT_EQ(-1, Send(SCI_FINDTEXT, 0, reinterpret_cast<LPARAM>(&find)));
  // STYLECLEARALL hands the set on to every style; UTF-8 text ignores it.
  Send(SCI_STYLESETCHARACTERSET, kStyleDefault, 204);
  Send(SCI_STYLECLEARALL);
  EXPECT_EQ(204, Send(SCI_STYLEGETCHARACTERSET, 5));
  SetText("\xD0\x96", 65001);
  Send(SCI_COPYRANGE, 0, 2);
  EXPECT_EQ(std::wstring(L"\u0416"), ClipboardUnicode());
}

// Code page 0 is windows-1252 whatever the system's code page: in 1251 0xA8 and 0xB8 are
// the letters Yo and yo, in 1252 a diaeresis and a cedilla without case.
TEST_F(ScintillaView, CodePageZeroIsWindows1252OnARussianSystem) {
  SKIP_UNLESS_RUSSIAN_SYSTEM();
  SetText("\xA8", 0);
  Send(SCI_COPYRANGE, 0, 1);
  EXPECT_EQ(std::wstring(L"\u00a8"), ClipboardUnicode());
  Sci_TextToFind find = {{0, 1}, "\xB8", {0, 0}};
  EXPECT_EQ(-1, Send(SCI_FINDTEXT, 0, reinterpret_cast<LPARAM>(&find)));
  // The text is not set again: the same stored byte is converted by the character set in force
  // when it is copied or searched.
  Send(SCI_STYLESETCHARACTERSET, kStyleDefault, RUSSIAN_CHARSET);  // what the system's text needs
  Send(SCI_COPYRANGE, 0, 1);
  EXPECT_EQ(std::wstring(L"\u0401"), ClipboardUnicode());
  EXPECT_EQ("\xA8", ClipboardAnsi());  // the system's own conversion
  EXPECT_EQ(0, Send(SCI_FINDTEXT, 0, reinterpret_cast<LPARAM>(&find)));
}

// The 3.x components, chosen for views created while the variable is set.
class OldScintillaView : public ScintillaView {
 protected:
  void SetUp() override {
    // Must be set before the base SetUp, which creates the view. It is removed right afterwards so
    // that views of later tests get the usual version, and that also happens when an assertion in
    // the base SetUp ends it early.
    SetEnvironmentVariableA("SCINTILLA_STANDIN_VERSION", "3.4.3");
    ScintillaView::SetUp();
    SetEnvironmentVariableA("SCINTILLA_STANDIN_VERSION", nullptr);
  }
};

TEST_F(OldScintillaView, HonoursTheStylingMaskAndTheOldGetTextRules) {
  EXPECT_EQ(0, Send(SCI_GETCODEPAGE));  // the default before 4.0
  Send(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("abcdef"));
  Send(SCI_STARTSTYLING, 0, 0x1F);
  // The mask 0x1F keeps the low five bits: 0x25 & 0x1F is 0x05. With mask 0 the style bytes stay
  // as they are, yet the styled end still moves on from 2 to 4.
  Send(SCI_SETSTYLING, 2, 0x25);
  Send(SCI_STARTSTYLING, 2, 0);
  Send(SCI_SETSTYLING, 2, 0x07);
  EXPECT_EQ(0x05, Send(SCI_GETSTYLEAT, 0));  // only the five style bits
  EXPECT_EQ(0, Send(SCI_GETSTYLEAT, 2));     // mask 0: nothing
  EXPECT_EQ(4, Send(SCI_GETENDSTYLED));
  // Without a buffer the old version gives the size needed, terminator included: 6 + 1. Sizes
  // passed in count the terminator too, so 7 returns all six bytes and 4 returns only "abc".
  EXPECT_EQ(7, Send(SCI_GETTEXT, 0, 0));
  char buffer[8];
  EXPECT_EQ(6, Send(SCI_GETTEXT, 7, reinterpret_cast<LPARAM>(buffer)));
  EXPECT_STREQ("abcdef", buffer);
  EXPECT_EQ(3, Send(SCI_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)));
  EXPECT_STREQ("abc", buffer);
}

}  // namespace
