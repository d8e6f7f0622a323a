// Colouring end to end inside the process: the editing-component and highlighter stand-ins,
// a parent window that hands the view's notifications to OnCodeViewNotify as MainWindow does.
// Every test runs against both lines of the component: 5.x, and 3.x, which honours the
// styling mask and has the old GETTEXT rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codeview/code_view.h"
#include "codeview/host_editor.h"
#include "codeview/search.h"
#include "platform/code_pages.h"
#include "platform/controls.h"
#include "platform/platform_state.h"
#include "platform/scintilla_messages.h"
#include "settings/settings.h"
#include "support/build_paths.h"
#include "support/system_locales.h"

namespace {

// Messages of the editing component only the test sends, to look inside the view.
constexpr UINT SciGetStyleAt = 2010;
constexpr UINT SciStyleGetFore = 2481;
constexpr UINT SciStyleGetBack = 2482;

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
    RegisterControl(CodeView, view_);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    LoadColorTable();
    ConfigureCodeView();
  }
  void TearDown() override { DestroyWindow(window_); }
  // Shows the text and lets the view paint it, which is when it asks for colouring.
  void Show(const std::string& text, bool utf8 = false) {
    SetCodeViewText(text.c_str(), utf8);
    InvalidateRect(view_, nullptr, TRUE);
    UpdateWindow(view_);
  }
  int StyleAt(long position) const { return static_cast<int>(View(SciGetStyleAt, position)); }
  // The test looks inside the view with the component's own messages.
  static LRESULT View(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(Control(CodeView), message, wParam, lParam);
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
  EXPECT_EQ(static_cast<COLORREF>(View(SciStyleGetFore, 2)), ColorTable[2]);
  EXPECT_EQ(static_cast<COLORREF>(View(SciStyleGetFore, 20)), ColorTable[13]);
  EXPECT_EQ(static_cast<COLORREF>(View(SciStyleGetBack, 20)), ColorTable[14]);
  EXPECT_EQ(static_cast<COLORREF>(View(SciStyleGetBack, STYLE_LINENUMBER)), ColorTable[16]);
}

TEST_P(StandInViewTest, ColouringOffShowsNewTextInStyleZeroAndKeepsOldColours) {
  Show("If a\r\n");
  ASSERT_EQ(StyleAt(0), 1);
  Settings.EnableSyntaxColoring = 0;
  InvalidateRect(Control(CodeView), nullptr, TRUE);
  UpdateWindow(Control(CodeView));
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
  RealHighlighter = SyntaxHighlighter;
  SyntaxHighlighter = &CountingHighlighter;
  HighlighterCalls = 0;
  Show("If a = 1 ; note\r\nEndIf\r\n");
  EXPECT_EQ(HighlighterCalls, 1);
  EXPECT_EQ(StyleAt(0), 1);
  InvalidateRect(Control(CodeView), nullptr, TRUE);
  UpdateWindow(Control(CodeView));  // styled already: no new request
  EXPECT_EQ(HighlighterCalls, 1);
  SyntaxHighlighter = RealHighlighter;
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
  SendTextToHost(CopyIntoHost);
  ASSERT_EQ(HostReceived.size(), 1u);
  EXPECT_EQ(HostReceived[0], text + '\0');
  CopyCodeToClipboard();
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
  EXPECT_EQ(FindInCodeView("\xD1\x91\xD0\x9B\xD0\x9A\xD0\x90", true), 2);  // "ёЛКА" as typed
  EXPECT_EQ(View(SCI_GETCURRENTPOS), 10);
  CopyCodeToClipboard();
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
  CopyCodeToClipboard();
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
  EXPECT_EQ(FindInCodeView("\xD0\xBC\xD0\xB8\xD1\x80", false), 2);  // "мир" finds "Мир": the component folds in 1251
  EXPECT_EQ(View(SCI_GETCURRENTPOS), 5);
  EXPECT_EQ(FindInCodeView("\xD0\xBC\xD0\xB8\xD1\x80", false), 6);
  EXPECT_EQ(FindInCodeView("\xE4\xB8\xAD", true), -1) << "1251 has no 中";
}

// On a double-byte system the view takes the system's code page itself.
TEST_P(StandInViewTest, AnsiTemplateOnAChineseSystem) {
  SKIP_UNLESS_CHINESE_SYSTEM();
  Show("; \xD6\xD0\xCE\xC4 \xB4\xB0\xBF\xDA\r\n");  // "; 中文 窗口" in 936
  EXPECT_EQ(View(SCI_GETCODEPAGE), 936);
  EXPECT_EQ(CopiedText(), "; \xE4\xB8\xAD\xE6\x96\x87 \xE7\xAA\x97\xE5\x8F\xA3\r\n");
  EXPECT_EQ(FindInCodeView("\xE7\xAA\x97\xE5\x8F\xA3", true), 7);  // 窗口
  EXPECT_EQ(View(SCI_GETCURRENTPOS), 11);
  Show("x", true);
  EXPECT_EQ(View(SCI_GETCODEPAGE), 65001) << "a marked template stays UTF-8";
}

INSTANTIATE_TEST_SUITE_P(BothLines, StandInViewTest, ::testing::Values("5.5.2", "3.4.3"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param[0] == '3' ? "Version3" : "Version5");
                         });
