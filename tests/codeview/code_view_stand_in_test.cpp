// Colouring end to end inside the process: the editing-component and highlighter stand-ins,
// a parent window that hands the view's notifications to OnCodeViewNotify as MainWindow does.
// Every test runs against both lines of the component: 5.x, and 3.x, which honours the
// styling mask and has the old GETTEXT rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "codeview/code_view.h"
#include "codeview/hit_marks.h"
#include "codeview/hit_navigation.h"
#include "codeview/host_editor.h"
#include "codeview/search.h"
#include "platform/code_pages.h"
#include "shell/main_window_controls.h"
#include "platform/platform_state.h"
#include "platform/scintilla_messages.h"
#include "settings/settings.h"
#include "support/build_paths.h"
#include "support/system_locales.h"

namespace {

HWND TheView = nullptr;  // the view of the running test

// Messages of the editing component only the test sends, to look inside the view.
constexpr UINT SciGetStyleAt = 2010;
constexpr UINT SciStyleGetFore = 2481;
constexpr UINT SciStyleGetBack = 2482;
constexpr UINT SciGetFirstVisibleLine = 2152;
constexpr UINT SciLinesOnScreen = 2370;
constexpr UINT SciPointXFromPosition = 2164;
constexpr UINT SciGetXOffset = 2398;
constexpr UINT SciGetMarginWidthN = 2243;
constexpr UINT SciIndicatorValueAt = 2507;
constexpr UINT SciIndicatorEnd = 2509;
constexpr UINT SciMarkerNext = 2047;
constexpr UINT SciGetSelectionStart = 2143;
constexpr UINT SciGetSelectionEnd = 2145;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->idFrom == static_cast<UINT_PTR>(CodeView))
    return OnCodeViewNotify(CodeView, reinterpret_cast<NMHDR*>(lParam));
  return DefWindowProcA(window, message, wParam, lParam);
}

// Calls of the highlighter, which it then passes on to the real one.
int HighlighterCalls = 0;
SyntaxHighlightFunction RealHighlighter = nullptr;
void __stdcall CountingHighlighter(const char* text, int length, TokenCallback callback, int zero) {
  ++HighlighterCalls;
  RealHighlighter(text, length, callback, zero);
}

// A host editor inside the test process, keeping the bytes of each WM_COPYDATA.
std::vector<std::string> HostReceived;
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    HostReceived.emplace_back(static_cast<const char*>(data->lpData), data->cbData);
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class StandInViewTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    Env.HighlighterPath = StandInInstallation() + "Library SDK\\Syntax Highlighting\\SyntaxHilighting.dll";
    Env.ScintillaPath = StandInInstallation() + "Compilers\\Scintilla.dll";
    Env.LibrariesReady = true;
    InitCodeViewLibraries();
    ASSERT_TRUE(Env.LibrariesReady);
    WNDCLASSA parent = {};
    parent.lpfnWndProc = ParentProc;
    parent.hInstance = GetModuleHandleA(nullptr);
    parent.lpszClassName = "QuillboxTestViewParent";
    RegisterClassA(&parent);
    // A popup: Wine waits for a window manager when a framed window goes, and Xvfb has none.
    window_ = CreateWindowA("QuillboxTestViewParent", "view test", WS_POPUP, 0, 0, 500, 400, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
    SetEnvironmentVariableA("SCINTILLA_STANDIN_VERSION", GetParam());  // read as the view is made
    view_ = CreateWindowExA(WS_EX_CLIENTEDGE, "Scintilla", "", WS_CHILD | WS_VISIBLE, 0, 0, 480, 360, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(CodeView)), GetModuleHandleA(nullptr),
                            nullptr);
    SetEnvironmentVariableA("SCINTILLA_STANDIN_VERSION", nullptr);
    TheView = view_;
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    LoadColorTable();
    ConfigureCodeView(CodeViewControl(TheView));
  }
  void TearDown() override { DestroyWindow(window_); }
  // Shows the text and lets the view paint it, which is when it asks for colouring.
  void Show(const std::string& text, bool utf8 = false) {
    SetCodeViewText(CodeViewControl(TheView), text.data(), text.size(), utf8);
    InvalidateRect(view_, nullptr, TRUE);
    UpdateWindow(view_);
  }
  int StyleAt(long position) const { return static_cast<int>(View(SciGetStyleAt, position)); }
  // The test looks inside the view with the component's own messages.
  static LRESULT View(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(TheView, message, wParam, lParam);
  }

 private:
  HWND window_ = nullptr;
  HWND view_ = nullptr;
};

}  // namespace

TEST_P(StandInViewTest, ShownTemplateIsColouredByTokenKind) {
  const std::string text = "If a = 1 ; note\r\nEndIf\r\n";
  Show(text);
  EXPECT_EQ(StyleAt(0), 1) << "keyword";
  EXPECT_EQ(StyleAt(text.find("; note") + 2), 2) << "comment";
  EXPECT_EQ(StyleAt(text.find('1')), 9) << "number";
  EXPECT_EQ(StyleAt(text.find("EndIf")), 1);
  EXPECT_GE(static_cast<long>(View(SCI_GETENDSTYLED)), static_cast<long>(text.find("EndIf") + 5));
  // Every style looks as ConfigureCodeView set it up.
  EXPECT_EQ(static_cast<COLORREF>(View(SciStyleGetFore, 2)), code_view::ColorTable[2]);
  EXPECT_EQ(static_cast<COLORREF>(View(SciStyleGetFore, 20)), code_view::ColorTable[13]);
  EXPECT_EQ(static_cast<COLORREF>(View(SciStyleGetBack, 20)), code_view::ColorTable[14]);
  EXPECT_EQ(static_cast<COLORREF>(View(SciStyleGetBack, STYLE_LINENUMBER)), code_view::ColorTable[16]);
}

TEST_P(StandInViewTest, ColouringOffShowsNewTextInStyleZeroAndKeepsOldColours) {
  Show("If a\r\n");
  ASSERT_EQ(StyleAt(0), 1);
  Settings.EnableSyntaxColoring = 0;
  InvalidateRect(TheView, nullptr, TRUE);
  UpdateWindow(TheView);
  EXPECT_EQ(StyleAt(0), 1) << "text already coloured stays so";

  const std::string text = "If b = 2 ; plain\r\nEndIf\r\n";
  Show(text);
  for (size_t p = 0; p < text.size(); ++p) ASSERT_EQ(StyleAt(static_cast<long>(p)), 0) << p;
}

TEST_P(StandInViewTest, Utf8TemplateIsShownInCodePage65001) {
  Show("; caf\xC3\xA9\r\n", true);
  EXPECT_EQ(View(SCI_GETCODEPAGE), 65001);
  Show("; plain\r\n", false);
  EXPECT_EQ(View(SCI_GETCODEPAGE), 0);
}

// The editing component asks for styling while it paints, and announces each styling message with
// SCN_MODIFIED, besides SCN_UPDATEUI and SCN_PAINTED: only the request is coloured, once.
TEST_P(StandInViewTest, EachStyleRequestIsColouredOnce) {
  RealHighlighter = code_view::SyntaxHighlighter;
  code_view::SyntaxHighlighter = &CountingHighlighter;
  HighlighterCalls = 0;
  Show("If a = 1 ; note\r\nEndIf\r\n");
  EXPECT_EQ(HighlighterCalls, 1);
  EXPECT_EQ(StyleAt(0), 1);
  InvalidateRect(TheView, nullptr, TRUE);
  UpdateWindow(TheView);  // styled already: no new request
  EXPECT_EQ(HighlighterCalls, 1);
  code_view::SyntaxHighlighter = RealHighlighter;
}

TEST_P(StandInViewTest, HostAndClipboardGetTheWholeText) {
  WNDCLASSA host = {};
  host.lpfnWndProc = HostProc;
  host.hInstance = GetModuleHandleA(nullptr);
  host.lpszClassName = "QuillboxTestHost";
  RegisterClassA(&host);
  Env.HostWindow = CreateWindowA("QuillboxTestHost", "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  HostReceived.clear();
  const std::string text = "Debug \"caf\xE9\"\r\nEnd";
  Show(text);
  SendTextToHost(CodeViewControl(TheView), CopyIntoHost);
  ASSERT_EQ(HostReceived.size(), 1u);
  EXPECT_EQ(HostReceived[0], text + '\0');
  CopyCodeToClipboard(CodeViewControl(TheView));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE ansi = GetClipboardData(CF_TEXT);
  EXPECT_EQ(ansi ? std::string(static_cast<const char*>(GlobalLock(ansi))) : std::string(), text);
  if (ansi) GlobalUnlock(ansi);
  CloseClipboard();
  DestroyWindow(Env.HostWindow);
}

// A UTF-8 template does not depend on the code page the component gives code page 0: the
// search text goes in as UTF-8, the clipboard gets Unicode.
TEST_P(StandInViewTest, Utf8TemplateOnARussianSystem) {
  SKIP_UNLESS_RUSSIAN_SYSTEM();
  const std::string text = "; \xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0\r\n";  // "; Ёлка" in UTF-8
  Show(text, true);
  EXPECT_EQ(FindInCodeView(CodeViewControl(TheView), "\xD1\x91\xD0\x9B\xD0\x9A\xD0\x90", true, false), 2);  // "ёЛКА" as typed
  EXPECT_EQ(View(SCI_GETCURRENTPOS), 10);
  CopyCodeToClipboard(CodeViewControl(TheView));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE wide = GetClipboardData(CF_UNICODETEXT);
  HANDLE ansi = GetClipboardData(CF_TEXT);
  EXPECT_EQ(wide ? std::wstring(static_cast<const wchar_t*>(GlobalLock(wide))) : std::wstring(),
            L"; \u0401\u043b\u043a\u0430\r\n");
  EXPECT_EQ(ansi ? std::string(static_cast<const char*>(GlobalLock(ansi))) : std::string(), "; \xA8\xEB\xEA\xE0\r\n");
  if (wide) GlobalUnlock(wide);
  if (ansi) GlobalUnlock(ansi);
  CloseClipboard();
}

namespace {

// The clipboard's Unicode text after "Copy to clipboard", as UTF-8.
std::string CopiedText() {
  CopyCodeToClipboard(CodeViewControl(TheView));
  if (!OpenClipboard(nullptr)) return "<no clipboard>";
  std::string text;
  if (HANDLE wide = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* chars = static_cast<const wchar_t*>(GlobalLock(wide))) text = Utf8Of(chars, wcslen(chars));
    GlobalUnlock(wide);
  }
  CloseClipboard();
  return text;
}

}  // namespace

// A template without the mark is in the system's ANSI code page; the view shows, copies and
// finds it in that code page, though the component's code page 0 alone would mean windows-1252.
TEST_P(StandInViewTest, AnsiTemplateOnARussianSystem) {
  SKIP_UNLESS_RUSSIAN_SYSTEM();
  Show("; \xCC\xE8\xF0 \xEC\xE8\xF0\r\n");  // "; Мир мир" in 1251
  EXPECT_EQ(View(SCI_GETCODEPAGE), 0);
  EXPECT_EQ(CopiedText(), "; \xD0\x9C\xD0\xB8\xD1\x80 \xD0\xBC\xD0\xB8\xD1\x80\r\n");
  EXPECT_EQ(FindInCodeView(CodeViewControl(TheView), "\xD0\xBC\xD0\xB8\xD1\x80", false, false), 2);  // "мир" finds "Мир": the component folds in 1251
  EXPECT_EQ(View(SCI_GETCURRENTPOS), 5);
  EXPECT_EQ(FindInCodeView(CodeViewControl(TheView), "\xD0\xBC\xD0\xB8\xD1\x80", false, false), 6);
  EXPECT_EQ(FindInCodeView(CodeViewControl(TheView), "\xE4\xB8\xAD", true, false), -1) << "1251 has no 中";
}

// On a double-byte system the view takes the system's code page itself.
TEST_P(StandInViewTest, AnsiTemplateOnAChineseSystem) {
  SKIP_UNLESS_CHINESE_SYSTEM();
  Show("; \xD6\xD0\xCE\xC4 \xB4\xB0\xBF\xDA\r\n");  // "; 中文 窗口" in 936
  EXPECT_EQ(View(SCI_GETCODEPAGE), 936);
  EXPECT_EQ(CopiedText(), "; \xE4\xB8\xAD\xE6\x96\x87 \xE7\xAA\x97\xE5\x8F\xA3\r\n");
  EXPECT_EQ(FindInCodeView(CodeViewControl(TheView), "\xE7\xAA\x97\xE5\x8F\xA3", true, false), 7);  // 窗口
  EXPECT_EQ(View(SCI_GETCURRENTPOS), 11);
  Show("x", true);
  EXPECT_EQ(View(SCI_GETCODEPAGE), 65001) << "a marked template stays UTF-8";
}

// Turning colouring off in the Options window uncolours the shown template at once, and turning
// it on colours it again: the view's next paint, without another template being shown.
TEST_P(StandInViewTest, ColouringOptionsTakeEffectOnTheShownTemplate) {
  const std::string text = "If a = 1 ; note\r\nEndIf\r\n";
  Show(text);
  ASSERT_EQ(StyleAt(0), 1);
  for (int coloring : {0, 1}) {
    Settings.EnableSyntaxColoring = coloring;
    ApplyColoringOptions(CodeViewControl(TheView));
    UpdateWindow(TheView);
    EXPECT_EQ(StyleAt(0), coloring ? 1 : 0) << "keyword, colouring " << coloring;
    EXPECT_EQ(StyleAt(static_cast<long>(text.find("; note")) + 2), coloring ? 2 : 0) << "comment";
  }
}

// A template holds every byte it has, a zero among them; copied, the zero is a blank (clipboard
// text ends at a zero) and the text after it is there too.
TEST_P(StandInViewTest, ZeroByteIsShownAndCopiedAsABlank) {
  const char bytes[] = "Debug 1\r\n\0; after the zero\r\nEnd";
  const std::string text(bytes, sizeof bytes - 1);
  Show(text);
  ASSERT_EQ(View(SCI_GETLENGTH), static_cast<LRESULT>(text.size()));
  std::string buffer(text.size() + 1, 'x');
  Sci_TextRange range = {{0, static_cast<long>(text.size())}, &buffer[0]};
  View(SCI_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(buffer.substr(0, text.size()), text);
  std::string copied = text;
  copied[9] = ' ';
  EXPECT_EQ(CopiedText(), copied);
}

// F3 and the first find in a shown template follow "Case sensitive", in UTF-8 and ANSI views.
TEST_P(StandInViewTest, FindFollowsCaseSensitive) {
  struct Case {
    const char* text;
    const char* find;
    bool caseSensitive;
    int position;
  } cases[] = {
      {"; \xC3\x9C" "ber und \xC3\xBC" "ber", "\xC3\xBC" "ber", true, 12},  // Über und über / über
      {"; \xC3\x9C" "ber und \xC3\xBC" "ber", "\xC3\xBC" "ber", false, 2},
      {"; \xC3\x9C" "ber", "\xC3\xBC" "ber", true, -1},
      {"; Window window", "window", true, 9},
      {"; Window window", "window", false, 2},
  };
  for (const Case& c : cases)
    for (bool utf8 : {true, false}) {
      const std::string text = utf8 ? c.text : ExactlyInCodePage(c.text, CP_ACP);
      if (text.empty()) continue;  // the system's code page lacks the letters
      Show(text, utf8);
      // In the ANSI view, the position of the same characters there.
      const int expected = c.position < 0 || utf8 ? c.position
                                                  : static_cast<int>(ExactlyInCodePage(std::string(c.text, c.position), CP_ACP).size());
      EXPECT_EQ(FindInCodeView(CodeViewControl(TheView), c.find, true, c.caseSensitive), expected)
          << c.text << " / " << c.find << (c.caseSensitive ? " (case sensitive)" : "") << (utf8 ? " UTF-8" : " ANSI");
    }
}

// A hit found by a search or F3 is scrolled into view with a few lines above and below it and a
// few characters on either side, wherever it lies: on the last line in view, below it, beyond
// the right edge, above and left of the view after that, and on the last line of all.
TEST_P(StandInViewTest, FoundTextIsShownWithRoomAroundIt) {
  const long linesOnScreen = static_cast<long>(View(SciLinesOnScreen));
  ASSERT_GT(linesOnScreen, 8);
  const std::vector<std::pair<long, std::string>> marks = {
      {linesOnScreen - 1, "Alpha"}, {120, "Beta"}, {150, std::string(300, ' ') + "FarRight"}, {3, "Gamma"}, {199, "Omega"}};
  std::vector<std::string> lines(200, "; line");
  for (const auto& [line, mark] : marks) lines[line] += " " + mark;
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  Show(text);
  RECT client;
  GetClientRect(TheView, &client);
  const int textLeft = static_cast<int>(View(SciGetMarginWidthN, 0) + View(SciGetMarginWidthN, 1));
  const int room = static_cast<int>(View(SCI_TEXTWIDTH, STYLE_DEFAULT, reinterpret_cast<LPARAM>("12345")));
  const long lastLine = static_cast<long>(View(SCI_GETLINECOUNT)) - 1;
  for (const char* word : {"Alpha", "Beta", "FarRight", "Gamma", "Omega"}) {
    const int p = FindInCodeView(CodeViewControl(TheView), word, true, true);
    ASSERT_GE(p, 0) << word;
    const long line = static_cast<long>(View(SCI_LINEFROMPOSITION, p));
    const long first = static_cast<long>(View(SciGetFirstVisibleLine));
    EXPECT_GE(line - first, std::min(3L, line)) << word << ": lines above it";
    EXPECT_GE(first + linesOnScreen - 1 - line, std::min(3L, lastLine - line)) << word << ": lines below it";
    const int startX = static_cast<int>(View(SciPointXFromPosition, 0, p));
    const int endX = static_cast<int>(View(SciPointXFromPosition, 0, p + static_cast<long>(strlen(word))));
    const int column = startX - textLeft + static_cast<int>(View(SciGetXOffset));  // x in the unscrolled line
    EXPECT_GE(startX - textLeft, std::min(room, column - room)) << word << ": characters before it";
    EXPECT_LE(endX, client.right - room) << word << ": characters after it";
  }
}

// The hit ranges the view shows, walked with the component's own queries, and the lines with
// a hit marker.
std::vector<std::pair<long, long>> MarkedRanges(int indicator = HitIndicator) {
  std::vector<std::pair<long, long>> ranges;
  const long length = static_cast<long>(SendMessageA(TheView, SCI_GETLENGTH, 0, 0));
  for (long pos = 0; pos < length;) {
    const long end = static_cast<long>(SendMessageA(TheView, SciIndicatorEnd, indicator, pos));
    if (end <= pos) break;
    if (SendMessageA(TheView, SciIndicatorValueAt, indicator, pos)) ranges.emplace_back(pos, end);
    pos = end;
  }
  return ranges;
}
std::vector<long> MarkedLines() {
  std::vector<long> lines;
  for (long line = 0;; ++line) {
    line = static_cast<long>(SendMessageA(TheView, SciMarkerNext, line, 1 << HitMarker));
    if (line < 0) return lines;
    lines.push_back(line);
  }
}
using Ranges = std::vector<std::pair<long, long>>;

TEST_P(StandInViewTest, EveryHitInTheTextIsMarkedAndItsLineToo) {
  const std::string text = "aaaaaa\r\nx = aaa\r\n\r\nlast aaa";  // 27 bytes, 4 lines
  Show(text);
  CodeViewControl view(TheView);
  const std::vector<HitRange> hits = {{0, 3}, {3, 3}, {12, 3}, {24, 3},  // two side by side
                                      {25, 3}, {static_cast<size_t>(-1), 2}, {5, 0}};  // past the end, wrapped, empty
  EXPECT_EQ(MarkHits(view, hits), 4);
  EXPECT_EQ(MarkedRanges(), (Ranges{{0, 3}, {3, 6}, {12, 15}, {24, 27}}));
  EXPECT_EQ(MarkedLines(), (std::vector<long>{0, 1, 3}));
  // Marked again with fewer hits: only those.
  EXPECT_EQ(MarkHits(view, {{12, 3}}), 1);
  EXPECT_EQ(MarkedRanges(), (Ranges{{12, 15}}));
  EXPECT_EQ(MarkedLines(), (std::vector<long>{1}));
  ClearHitMarks(view);
  EXPECT_TRUE(MarkedRanges().empty());
  EXPECT_TRUE(MarkedLines().empty());
}

// The component takes the boxes with the text it replaces but keeps the markers: a new
// template shows none of the old one's marks.
TEST_P(StandInViewTest, ANewTextShowsNoOldHitMarks) {
  Show("Window\r\nOpenWindow\r\nend\r\n");
  CodeViewControl view(TheView);
  ASSERT_EQ(MarkHits(view, {{0, 6}, {12, 6}}), 2);
  Show("one\r\ntwo\r\nthree\r\nfour");
  EXPECT_TRUE(MarkedRanges().empty());
  EXPECT_TRUE(MarkedLines().empty());
}

TEST_P(StandInViewTest, SelectHitSelectsItAndScrollsItIntoView) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + (i == 150 ? " CreateImage" : "") + "\r\n";
  Show(text);
  CodeViewControl view(TheView);
  const long at = static_cast<long>(text.find("CreateImage"));
  const std::vector<HitRange> hits = {{3, 2}, {static_cast<size_t>(at), 11}, {text.size(), 4}};
  EXPECT_TRUE(SelectHit(view, hits, 1));
  EXPECT_EQ(View(SciGetSelectionStart), at);
  EXPECT_EQ(View(SciGetSelectionEnd), at + 11);
  const long top = static_cast<long>(View(SciGetFirstVisibleLine));
  const long shown = static_cast<long>(View(SciLinesOnScreen));
  EXPECT_GT(150, top);  // with room above and below
  EXPECT_LT(150, top + shown - 1);
  for (int k : {2, 3, -1}) EXPECT_FALSE(SelectHit(view, hits, k)) << k;
  EXPECT_EQ(View(SciGetSelectionStart), at) << "a hit the text lacks moves nothing";
}

// The current hit's own box moves from hit to hit, over the hit's box, which stays; a hit the
// text lacks takes it away, and so do clearing the marks and a new text.
TEST_P(StandInViewTest, TheCurrentHitHasItsOwnMarkThatMovesWithIt) {
  Show("Box(1)\r\nBoxBox\r\n; Box");
  CodeViewControl view(TheView);
  const std::vector<HitRange> hits = {{0, 3}, {8, 3}, {11, 3}, {18, 3}};
  ASSERT_EQ(MarkHits(view, hits), 4);
  EXPECT_TRUE(MarkedRanges(CurrentHitIndicator).empty()) << "marking the hits picks none";
  const struct {
    int k;
    Ranges current;
  } steps[] = {{0, {{0, 3}}}, {2, {{11, 14}}}, {1, {{8, 11}}}, {3, {{18, 21}}}, {4, {}}, {1, {{8, 11}}}, {-1, {}}};
  for (const auto& step : steps) {
    MarkCurrentHit(view, hits, step.k);
    EXPECT_EQ(MarkedRanges(CurrentHitIndicator), step.current) << "hit " << step.k;
    EXPECT_EQ(MarkedRanges().size(), 4u) << "hit " << step.k;
  }
  MarkCurrentHit(view, hits, 1);
  MarkHits(view, {{0, 3}});
  EXPECT_TRUE(MarkedRanges(CurrentHitIndicator).empty()) << "hits marked anew";
  MarkCurrentHit(view, hits, 2);
  ClearHitMarks(view);
  EXPECT_TRUE(MarkedRanges(CurrentHitIndicator).empty()) << "marks cleared";
  MarkCurrentHit(view, hits, 2);
  Show("another text of some length");
  EXPECT_TRUE(MarkedRanges(CurrentHitIndicator).empty()) << "a new text";
}

// F3 through three results as the main window is to drive it: each result shown, its hits marked
// and the step's hit selected; every hit of every result is selected once, in order, with as
// many boxes in the view as the shown template has hits, and Shift+F3 comes back the same way.
TEST_P(StandInViewTest, StepsThroughEveryHitOfEveryResultWithItsMarks) {
  const std::vector<std::string> results = {"Box(1)\r\nBox(2)\r\n", "; no box here\r\n", "BoxBox\r\n; Box"};
  auto hitsOf = [](const std::string& text) {
    std::vector<HitRange> hits;
    for (size_t p = text.find("Box"); p != std::string::npos; p = text.find("Box", p + 3))
      hits.push_back({p, 3});
    return hits;
  };
  CodeViewControl view(TheView);
  std::vector<HitRange> hits;
  auto show = [&](int result, int hit) {
    Show(results[result]);
    hits = hitsOf(results[result]);
    EXPECT_EQ(MarkHits(view, hits), static_cast<int>(hits.size()));
    const HitPosition at{result, ResolveHit(hit, static_cast<int>(hits.size()))};
    if (at.hit >= 0) {
      EXPECT_TRUE(SelectHit(view, hits, at.hit));
    }
    return at;
  };
  for (bool forward : {true, false}) {
    HitPosition at = show(0, 0);
    std::vector<std::pair<int, long>> selected;
    for (int step = 0; step < 6; ++step) {
      const HitPosition next = StepHit(at, static_cast<int>(hits.size()), 3, forward);
      if (next.result != at.result) {
        at = show(next.result, next.hit);
      } else {
        at.hit = ResolveHit(next.hit, static_cast<int>(hits.size()));
        SelectHit(view, hits, at.hit);
      }
      EXPECT_EQ(MarkedRanges().size(), hits.size()) << "step " << step;
      selected.emplace_back(at.result, at.hit < 0 ? -1L : static_cast<long>(View(SciGetSelectionStart)));
    }
    const std::vector<std::pair<int, long>> inOrder = {{0, 8}, {1, -1}, {2, 0}, {2, 3}, {2, 10}, {0, 0}};
    const std::vector<std::pair<int, long>> reversed = {{2, 10}, {2, 3}, {2, 0}, {1, -1}, {0, 8}, {0, 0}};
    EXPECT_EQ(selected, forward ? inOrder : reversed);
  }
}

INSTANTIATE_TEST_SUITE_P(BothLines, StandInViewTest, ::testing::Values("5.5.2", "3.4.3"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param[0] == '3' ? "Version3" : "Version5");
                         });

namespace {

// The hit colour stands apart from the background and the selection, on light and dark
// schemes alike.
TEST(HitMarkColor, StandsApartFromBackgroundAndSelection) {
  const COLORREF amber = RGB(255, 160, 0), cyan = RGB(0, 200, 255);
  struct Case {
    COLORREF background, selection, expected;
  } cases[] = {
      {RGB(255, 255, 222), RGB(192, 192, 192), amber},  // PureBasic's own colours
      {RGB(255, 255, 255), RGB(51, 153, 255), amber},
      {RGB(30, 30, 30), RGB(38, 79, 120), amber},        // a dark scheme
      {RGB(250, 170, 20), RGB(192, 192, 192), cyan},     // an amber background
      {RGB(0, 0, 0), RGB(255, 150, 0), cyan},            // an amber selection
  };
  for (const Case& c : cases) EXPECT_EQ(HitMarkColor(c.background, c.selection), c.expected) << std::hex << c.background;
}

// The current hit's colour stands apart from the other hits' as well, on the same schemes.
TEST(HitMarkColor, TheCurrentHitsColourStandsApartFromTheHitsToo) {
  const COLORREF cyan = RGB(0, 200, 255), green = RGB(40, 200, 40);
  struct Case {
    COLORREF background, selection, expected;
  } cases[] = {
      {RGB(255, 255, 222), RGB(192, 192, 192), cyan},   // hits amber
      {RGB(255, 255, 255), RGB(51, 153, 255), green},   // cyan would look like the blue selection
      {RGB(30, 30, 30), RGB(38, 79, 120), cyan},        // a dark scheme, hits amber
      {RGB(250, 170, 20), RGB(192, 192, 192), green},   // hits cyan
      {RGB(0, 0, 0), RGB(255, 150, 0), green},          // hits cyan
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CurrentHitColor(c.background, c.selection), c.expected) << std::hex << c.background;
    EXPECT_NE(CurrentHitColor(c.background, c.selection), HitMarkColor(c.background, c.selection));
  }
}

}  // namespace
