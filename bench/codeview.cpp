// A 1 MB template in the real MainWindow's CodeView with the stand-in editing component and
// highlighter: the time to set the text, the first paint, and a page-by-page scroll to the end,
// after which the whole text must be styled; how many colouring requests that took and how many
// bytes they covered. The component announces every change (the change command, SCN_MODIFIED
// for each styling message, SCN_UPDATEUI and SCN_PAINTED with each paint) and Quillbox's window
// procedures receive them all; a second pass with the modification events masked off is the
// floor that shows what they cost.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "codeview/code_view.h"
#include "shell/main_window_controls.h"
#include "platform/message_pump.h"
#include "platform/platform_state.h"
#include "platform/scintilla_messages.h"
#include "shell/shell_state.h"
#include "shell/main_window.h"
#include "purebasic_text.h"
#include "settings/settings.h"
#include "support/build_paths.h"

namespace {

// Messages of the editing component only the benchmark sends, to drive and inspect the view.
constexpr UINT SciGetStyleAt = 2010;
constexpr UINT SciGetFirstVisibleLine = 2152;
constexpr UINT SciGetLineCount = 2154;
constexpr UINT SciLineScroll = 2168;
constexpr UINT SciLinesOnScreen = 2370;
constexpr UINT SciSetModEventMask = 2359;
constexpr int AllModificationEvents = 0x7FFFFF;


SyntaxHighlightFunction RealHighlighter = nullptr;
TokenCallback RealCallback = nullptr;
int Requests = 0;
long long BytesHighlighted = 0;
long long Tokens = 0;
double HighlightTime = 0, StylingTime = 0;

int __stdcall CountingCallback(const char* token, int length, int kind) {
  ++Tokens;
  double start = Now();
  int result = RealCallback(token, length, kind);
  StylingTime += Now() - start;
  return result;
}

// Counts what the colouring requests hand over, and splits their time between the
// highlighter and Quillbox's styling of each token.
void __stdcall CountingHighlighter(const char* text, int length, TokenCallback callback, int zero) {
  ++Requests;
  BytesHighlighted += length;
  RealCallback = callback;
  double start = Now();
  RealHighlighter(text, length, CountingCallback, zero);
  HighlightTime += Now() - start;
}


// The benchmark looks inside the view with the component's own messages.
LRESULT View(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(main_window::CurrentOrNone().codeView.Handle(), message, wParam, lParam);
}

struct Pass {
  double setText = 0, firstPaint = 0, scroll = 0, slowestPage = 0;
  int pages = 0;
};

Pass ShowAndScroll(HWND view, const std::string& text) {
  Pass pass;
  double start = Now();
  SetCodeViewText(CodeViewControl(view), text.c_str(), false);
  pass.setText = Now() - start;
  start = Now();
  UpdateWindow(view);
  pass.firstPaint = Now() - start;

  const long lines = static_cast<long>(View(SciGetLineCount));
  const long page = std::max(1L, static_cast<long>(View(SciLinesOnScreen)));
  start = Now();
  while (View(SciGetFirstVisibleLine) + page < lines) {
    double pageStart = Now();
    View(SciLineScroll, 0, page);
    UpdateWindow(view);
    pass.slowestPage = std::max(pass.slowestPage, Now() - pageStart);
    ++pass.pages;
  }
  pass.scroll = Now() - start;
  return pass;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  ResetProgramState();
  Env.HighlighterPath = StandInInstallation() + "Library SDK\\Syntax Highlighting\\SyntaxHilighting.dll";
  Env.ScintillaPath = StandInInstallation() + "Compilers\\Scintilla.dll";
  Env.LibrariesReady = true;
  InitCodeViewLibraries();
  if (!Env.LibrariesReady) {
    std::printf("the stand-in libraries could not be loaded\n");
    return 1;
  }
  RealHighlighter = code_view::SyntaxHighlighter;
  code_view::SyntaxHighlighter = CountingHighlighter;

  BuildMainWindow();
  HWND view = main_window::CurrentOrNone().codeView.Handle();
  if (!view) {
    std::printf("MainWindow has no CodeView\n");
    return 1;
  }
  LoadColorTable();
  ConfigureCodeView(CodeViewControl(view));
  PumpWaitingMessages();

  const std::string text = benchtext::Template(1 << 20);
  std::printf("template: %zu bytes, %ld lines, %ld lines on screen\n", text.size(),
              static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1, 0L + static_cast<long>(View(SciLinesOnScreen)));

  struct Setting {
    const char* name;
    int coloring;
    int modificationEvents;
  } settings[] = {{"colouring on", 1, AllModificationEvents},
                  {"colouring on, no SCN_MODIFIED (the floor)", 1, 0},
                  {"colouring off", 0, AllModificationEvents}};
  ShowAndScroll(view, text);  // a first pass warms fonts, buffers and the component's memory up
  for (const Setting& setting : settings) {
    Settings.EnableSyntaxColoring = setting.coloring;
    View(SciSetModEventMask, static_cast<WPARAM>(setting.modificationEvents));
    Requests = 0;
    BytesHighlighted = Tokens = 0;
    HighlightTime = StylingTime = 0;
    Pass pass = ShowAndScroll(view, text);
    long length = static_cast<long>(View(SCI_GETLENGTH));
    long endStyled = static_cast<long>(View(SCI_GETENDSTYLED));
    long styledBytes = 0, step = 7;
    for (long p = 0; p < length; p += step) styledBytes += View(SciGetStyleAt, p) != 0;
    std::printf("\n%s\n", setting.name);
    std::printf("  set text            %8.1f ms\n", pass.setText);
    std::printf("  first paint         %8.1f ms\n", pass.firstPaint);
    std::printf("  scroll to the end   %8.1f ms  (%d pages, %.2f ms per page, slowest %.1f ms)\n", pass.scroll,
                pass.pages, pass.pages ? pass.scroll / pass.pages : 0.0, pass.slowestPage);
    std::printf("  colouring requests  %8d     (%lld bytes handed to the highlighter, %.2f x the text)\n", Requests,
                BytesHighlighted, static_cast<double>(BytesHighlighted) / static_cast<double>(length));
    std::printf("  inside the requests %8.1f ms  (%lld tokens; styling them %.1f ms, %.1f us per token)\n",
                HighlightTime, Tokens, StylingTime, Tokens ? StylingTime * 1000.0 / static_cast<double>(Tokens) : 0.0);
    // A highlighter need not report blanks and line ends, so styling may stop at the last token.
    long lastToken = static_cast<long>(text.find_last_not_of(" \t\r\n")) + 1;
    std::printf("  styled to           %8ld of %ld bytes%s; %.0f%% of sampled bytes in a style other than 0\n",
                endStyled, length, endStyled >= lastToken ? " (up to the last token)" : "",
                100.0 * static_cast<double>(styledBytes) / static_cast<double>((length + step - 1) / step));
  }
  ShowWindow(main_window::Handle, SW_HIDE);
  DestroyWindow(main_window::Handle);
  return 0;
}
