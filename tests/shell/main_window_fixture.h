// The real MainWindow built in-process from Settings, and torn down again after each test.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "settings/settings.h"

// The topmost and not-topmost requests MainWindow receives (WINDOWPOS::hwndInsertAfter of
// WM_WINDOWPOSCHANGING).
// What Wine then makes of them is not always what Windows does: a window that owns popups (the
// tree's and the list's tooltips) does not become topmost there, so tests look at the request.
class ZOrderRequests {
 public:
  ZOrderRequests();
  ~ZOrderRequests();
  ZOrderRequests(const ZOrderRequests&) = delete;
  ZOrderRequests& operator=(const ZOrderRequests&) = delete;
  static std::vector<HWND>& Seen();

 private:
  HHOOK hook_;
};

class MainWindowTest : public ::testing::Test {
 protected:
  // Each test starts from the program's start-up state (tests/support/test_main.cpp).
  static void SetUpTestSuite();
  void TearDown() override;
  // Builds MainWindow from the current Settings and lets it settle.
  void Build();
  static void Settle();  // handles the waiting messages, dropping their events
  // Handles messages as the main loop does until the window's search has ended and the window
  // has shown what it asked for (the first row, the end in the status bar); false on timeout.
  static bool FinishSearch(DWORD timeoutMs = 10000);
  // Runs the window's main loop until done() holds, at most timeoutMs; a timer keeps the loop from
  // waiting for a message that never comes. each() after every pass.
  static bool RunUntil(const std::function<bool()>& done, DWORD timeoutMs = 30000,
                       const std::function<void()>& each = nullptr);
  static SIZE InnerSize();
  static RECT OuterRect();
  // Where the window is created before the stored geometry applies: the design size, centred.
  static POINT CentredPosition();
};

// The bytes the built window's code view holds.
std::string CodeViewBytes();
