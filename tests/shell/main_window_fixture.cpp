/*
 * Drives the real main window on the test's own thread, so nothing in it moves unless a helper
 * here handles messages. A test builds the window, then either drains the queue once, pumps until
 * the search state in LiveSearch comes to rest, or runs passes of the program's main loop until a
 * condition holds. Teardown destroys the window through the same global handle that the measuring
 * helpers read. A thread hook separately records z-order requests in one shared list.
 */
#include "main_window_fixture.h"

#include <commctrl.h>

#include "platform/message_pump.h"
#include "platform/platform_state.h"
#include "platform/window.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/main_window_controls.h"
#include "shell/search_session.h"
#include "support/build_paths.h"

std::string CodeViewBytes() {
  HWND view = ChildOfNumber(main_window::Handle, CodeView);
  // One byte more than the text length, for the terminating zero that SCI_GETTEXT writes; it is
  // popped off again below.
  std::string text(static_cast<size_t>(SendMessageA(view, 2183 /* SCI_GETTEXTLENGTH */, 0, 0)) + 1, '\0');
  SendMessageA(view, 2182 /* SCI_GETTEXT */, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  text.pop_back();
  return text;
}

void MainWindowTest::SetUpTestSuite() {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // CodeView's class comes from the editing component, as at start-up.
  static HMODULE editor = LoadLibraryA((StandInInstallation() + "Compilers\\Scintilla.dll").c_str());
  ASSERT_NE(editor, nullptr);
}

void MainWindowTest::TearDown() {
  // Hidden first: under Wine a visible top-level window takes about two seconds to destroy.
  if (main_window::Handle) ShowWindow(main_window::Handle, SW_HIDE), DestroyWindow(main_window::Handle);
  // Drains what the destruction left in the queue, so that the next test does not receive it.
  Settle();
}

void MainWindowTest::Build() {
  BuildMainWindow();
  ASSERT_NE(main_window::Handle, nullptr);
  Settle();
}

void MainWindowTest::Settle() { PumpWaitingMessages(); }

bool MainWindowTest::FinishSearch(DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // A search that has stopped running still counts as unfinished until its first row is no
    // longer wanted and its end was announced or it was cancelled.
    const bool acted = !LiveSearch.wantFirst && (LiveSearch.announced || LiveSearch.Cancelled());
    if (!LiveSearch.textWaiting && (!LiveSearch.Live() || (!LiveSearch.Running() && acted))) return true;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // ms.
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(1);
  }
}

bool MainWindowTest::RunUntil(const std::function<bool()>& done, DWORD timeoutMs, const std::function<void()>& each) {
  UINT_PTR timer = SetTimer(nullptr, 0, 10, nullptr);
  const DWORD start = GetTickCount();
  // Tested before the first pass, so a condition that already holds runs no pass and no each().
  bool held = done();
  while (!held && GetTickCount() - start < timeoutMs && RunMainLoopPass()) {
    if (each) each();
    held = done();
  }
  KillTimer(nullptr, timer);
  return held;
}

SIZE MainWindowTest::InnerSize() {
  RECT r = {};
  GetClientRect(main_window::Handle, &r);
  return {r.right, r.bottom};
}

RECT MainWindowTest::OuterRect() {
  RECT r = {};
  GetWindowRect(main_window::Handle, &r);
  return r;
}

POINT MainWindowTest::CentredPosition() {
  RECT outer = {0, 0, MainWindowDesignWidth, MainWindowDesignHeight};
  // Moves left and top below zero: with 8-pixel side borders a width of 682 becomes -8 to 690, so
  // the outer width is right minus left, 698.
  AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
  return {(GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2,
          (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2};
}

namespace {
LRESULT CALLBACK WatchWindowPos(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGING && call->hwnd == main_window::Handle) {
    const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(call->lParam);
    bool band = pos->hwndInsertAfter == HWND_TOPMOST || pos->hwndInsertAfter == HWND_NOTOPMOST;
    // With SWP_NOZORDER set the system ignores hwndInsertAfter, so such a call is no request.
    if (!(pos->flags & SWP_NOZORDER) && band) ZOrderRequests::Seen().push_back(pos->hwndInsertAfter);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

ZOrderRequests::ZOrderRequests() : hook_(SetWindowsHookExA(WH_CALLWNDPROC, WatchWindowPos, nullptr, GetCurrentThreadId())) {
  Seen().clear();
}

ZOrderRequests::~ZOrderRequests() {
  if (hook_) UnhookWindowsHookEx(hook_);
}

// Static because the hook callback gets no object; the list outlives the recorder and is emptied
// when the next one is constructed.
std::vector<HWND>& ZOrderRequests::Seen() {
  static std::vector<HWND> seen;
  return seen;
}
