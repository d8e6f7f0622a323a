// Colouring end to end inside the process: the editing-component and highlighter stand-ins,
// a parent window that hands the view's notifications to OnCodeViewNotify as MainWindow does.
#include <gtest/gtest.h>

#include <string>

#include "codeview/code_view.h"
#include "platform/controls.h"
#include "platform/platform_state.h"
#include "platform/scintilla_messages.h"
#include "settings/settings.h"
#include "support/build_paths.h"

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

class StandInViewTest : public ::testing::Test {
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
    view_ = CreateWindowExA(WS_EX_CLIENTEDGE, "Scintilla", "", WS_CHILD | WS_VISIBLE, 0, 0, 480, 360, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(CodeView)), GetModuleHandleA(nullptr),
                            nullptr);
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

TEST_F(StandInViewTest, ShownTemplateIsColouredByTokenKind) {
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

TEST_F(StandInViewTest, ColouringOffShowsNewTextInStyleZeroAndKeepsOldColours) {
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

TEST_F(StandInViewTest, Utf8TemplateIsShownInCodePage65001) {
  Show("; caf\xC3\xA9\r\n", true);
  EXPECT_EQ(View(SCI_GETCODEPAGE), 65001);
  Show("; plain\r\n", false);
  EXPECT_EQ(View(SCI_GETCODEPAGE), 0);
}
