// Drawing put off while a window changes: nothing drawn meanwhile, everything drawn with the next
// paint afterwards, and a window hidden to begin with left hidden.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/window.h"

namespace {

class DeferredDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW plain = {};
    plain.lpfnWndProc = DefWindowProcW;  // as the editing component and the status bar leave it
    plain.hInstance = GetModuleHandleW(nullptr);
    plain.lpszClassName = L"QuillboxPlainWindow";
    RegisterClassW(&plain);
    // A popup: Wine waits for a window manager when a framed window goes, and Xvfb has none.
    owner_ = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
    ShowWindow(owner_, SW_SHOWNOACTIVATE);
    shown_ = Child(WS_VISIBLE);
    hidden_ = Child(0);
    UpdateWindow(owner_);
    Paint();
  }
  void TearDown() override { DestroyWindow(owner_); }

  HWND Child(DWORD style) {
    return CreateWindowW(L"QuillboxPlainWindow", L"text", WS_CHILD | WS_VSCROLL | style, 10, 10, 200, 100, owner_, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
  }
  static void Paint() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  static bool VisibleStyle(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }
  static bool WaitsForPaint(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

  HWND owner_ = nullptr, shown_ = nullptr, hidden_ = nullptr;
};

}  // namespace

TEST_F(DeferredDrawingTest, NothingIsDrawnMeanwhileAndAllWithTheNextPaint) {
  ASSERT_FALSE(WaitsForPaint(shown_));
  {
    DeferredDrawing later({Window(shown_), Window(hidden_)});
    InvalidateRect(shown_, nullptr, TRUE);  // as a change of its text does
    // Drawing is off: the change asks for no paint, and the window counts as not drawable.
    EXPECT_FALSE(WaitsForPaint(shown_));
    EXPECT_FALSE(IsWindowVisible(shown_));
  }
  EXPECT_TRUE(VisibleStyle(shown_));
  EXPECT_TRUE(WaitsForPaint(shown_)) << "drawn whole with the next paint";
  EXPECT_FALSE(VisibleStyle(hidden_)) << "a hidden window stays hidden";
  Paint();
  EXPECT_FALSE(WaitsForPaint(shown_));
}

TEST_F(DeferredDrawingTest, AWindowGoneMeanwhileIsPassedOver) {
  {
    DeferredDrawing later({Window(shown_), Window(nullptr)});
    DestroyWindow(shown_);
  }
  EXPECT_FALSE(IsWindow(shown_));
  EXPECT_TRUE(IsWindowVisible(owner_));
}
