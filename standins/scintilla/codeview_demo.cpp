// Shows the stand-in view with PureBasic text coloured through the highlighter stand-in,
// the way a host program drives them: by messages and SCN_STYLENEEDED. For looking at
// the view on a display: `CodeViewDemo [file] [/close=<ms>]`.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "view_messages.h"

namespace {

using TokenCallback = int(__stdcall*)(const char* token, int length, int kind);
using SyntaxHighlightFunction = void(__stdcall*)(const char* text, int length, TokenCallback callback, int zero);

SyntaxHighlightFunction g_highlight = nullptr;
HWND g_view = nullptr;
// Where the text handed to g_highlight begins, in the document and in memory. StyleOneToken needs
// both to turn a token's pointer into a document position.
long g_requestStart = 0;
const char* g_requestBuffer = nullptr;

const char kSample[] =
    "; Quillbox stand-in view: PureBasic colouring\r\n"
    "EnableExplicit\r\n"
    "\r\n"
    "Structure Point\r\n"
    "  x.l\r\n"
    "  y.l\r\n"
    "EndStructure\r\n"
    "\r\n"
    "#Width = 320 : #Height = $F0\r\n"
    "\r\n"
    "Procedure.i Distance(*a.Point, *b.Point)\r\n"
    "  Protected dx.d = *a\\x - *b\\x, dy.d = *a\\y - *b\\y\r\n"
    "  ProcedureReturn Sqr(dx * dx + dy * dy)\r\n"
    "EndProcedure\r\n"
    "\r\n"
    "If OpenWindow(0, 100, 100, #Width, #Height, \"Demo; not a comment\", #PB_Window_SystemMenu)\r\n"
    "  Define mask = %1010 | 1.5e3\r\n"
    "  Repeat\r\n"
    "    Select WaitWindowEvent()\r\n"
    "      Case #PB_Event_CloseWindow\r\n"
    "        Break\r\n"
    "    EndSelect\r\n"
    "  ForEver\r\n"
    "EndIf\r\n"
    "\r\n"
    "Finish:\r\n"
    "  ! mov eax, 1\r\n"
    "  MessageRequester(\"Done\", Str(mask))\r\n"
    "End\r\n";

// kind n -> style n
const COLORREF kKindColours[13] = {0x000000, 0x8C0000, 0x000080, 0x8000FF, 0x408000, 0x0000FF, 0x400080,
                                   0xFF0000, 0x8C0000, 0x0000FF, 0x8C0000, 0x000000, 0xFF0000};

LRESULT Sci(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(g_view, message, wParam, lParam);
}

// The highlighter reports a token as a pointer into the buffer it was given. With a request that
// starts at 120, a token 5 bytes into the buffer is styled from position 125.
int __stdcall StyleOneToken(const char* token, int length, int kind) {
  Sci(SCI_STARTSTYLING, g_requestStart + (token - g_requestBuffer), 0x1F);
  Sci(SCI_SETSTYLING, length, kind);
  return 0;
}

// Restarts at the beginning of the line that holds the first unstyled byte, so the highlighter
// does not begin in the middle of a token. SCN_STYLENEEDED gives the end.
void StyleUpTo(long end) {
  const long start = static_cast<long>(Sci(SCI_POSITIONFROMLINE, Sci(SCI_LINEFROMPOSITION, Sci(SCI_GETENDSTYLED))));
  if (end <= start) return;
  // One byte more than the text, for the zero that SCI_GETTEXTRANGE writes after it.
  std::string buffer(end - start + 1, '\0');
  Sci_TextRange range = {{start, end}, &buffer[0]};
  Sci(SCI_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  // Both must be set before the highlighter runs, since it calls StyleOneToken during the call.
  // The buffer dies with this function, so the pointer has no meaning afterwards.
  g_requestStart = start;
  g_requestBuffer = buffer.c_str();
  g_highlight(buffer.c_str(), static_cast<int>(end - start), StyleOneToken, 0);
}

void Configure() {
  Sci(SCI_STYLESETFORE, kStyleDefault, 0x000000);
  Sci(SCI_STYLESETBACK, kStyleDefault, 0xFFFFFF);
  Sci(SCI_STYLESETFONT, kStyleDefault, reinterpret_cast<LPARAM>("Courier New"));
  Sci(SCI_STYLESETSIZE, kStyleDefault, 10);
  Sci(SCI_SETCARETFORE, 0x000000);
  // Copies the default style to the other styles, so the default has to be complete before it and
  // the individual colours, bold and italic have to come after it.
  Sci(SCI_STYLECLEARALL);
  Sci(SCI_STYLESETFORE, kStyleLineNumber, 0x000000);
  Sci(SCI_STYLESETBACK, kStyleLineNumber, 0xD0D0D0);
  for (int kind = 0; kind < 13; ++kind) Sci(SCI_STYLESETFORE, kind, kKindColours[kind]);
  Sci(SCI_STYLESETBOLD, 1, 1);
  Sci(SCI_STYLESETITALIC, 8, 1);
  Sci(SCI_STYLESETITALIC, 12, 1);
  Sci(SCI_SETMARGINTYPEN, 0, kMarginNumber);
  Sci(SCI_SETMARGINWIDTHN, 0, 40);
  Sci(SCI_SETMARGINWIDTHN, 1, 10);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: {
      const auto* scn = reinterpret_cast<const SCNotification*>(lParam);
      if (scn->nmhdr.code == SCN_STYLENEEDED) StyleUpTo(static_cast<long>(scn->position));
      return 0;
    }
    case WM_SIZE:
      MoveWindow(g_view, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    // The /close timer ends the program the same way as the user closing the frame.
    case WM_TIMER:
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

std::string ProgramFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, n);
  // Keeps the trailing backslash, so a file name can be appended directly. Without a backslash
  // npos + 1 wraps to 0 and the folder is empty.
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string ReadWholeFile(const char* path) {
  std::string bytes;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof(chunk), &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::string folder = ProgramFolder();
  HMODULE highlighter = LoadLibraryA((folder + "SyntaxHilighting.dll").c_str());
  if (highlighter)
    g_highlight = reinterpret_cast<SyntaxHighlightFunction>(
        reinterpret_cast<void*>(GetProcAddress(highlighter, "SyntaxHighlight")));
  // Loading Scintilla.dll is what registers the "Scintilla" window class, so it must succeed
  // before the view is created below.
  if (!g_highlight || !LoadLibraryA((folder + "Scintilla.dll").c_str())) {
    MessageBoxA(nullptr, "Scintilla.dll or SyntaxHilighting.dll is missing.", "CodeViewDemo", MB_ICONERROR);
    return 1;
  }
  std::string text = kSample;
  // Selects the 8 letters of the sample's first "Distance"; a file given on the command line
  // resets the selection to the start.
  long selectFrom = static_cast<long>(std::strstr(kSample, "Distance") - kSample), selectTo = selectFrom + 8;
  int closeAfter = 0;
  for (int i = 1; i < __argc; ++i) {
    if (std::strncmp(__argv[i], "/close=", 7) == 0)
      closeAfter = std::atoi(__argv[i] + 7);
    else
      text = ReadWholeFile(__argv[i]), selectFrom = selectTo = 0;
  }
  // A UTF-8 byte order mark decides the code page sent below, and is cut off so that it does not
  // show up as text.
  const bool utf8 = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
  if (utf8) text.erase(0, 3);

  WNDCLASSA wc = {};
  wc.lpfnWndProc = FrameProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "CodeViewDemoFrame";
  RegisterClassA(&wc);
  HWND frame = CreateWindowA("CodeViewDemoFrame", "Scintilla stand-in", WS_OVERLAPPEDWINDOW, 10, 10, 760, 540,
                             nullptr, nullptr, instance, nullptr);
  // The 100 by 100 size is provisional: FrameProc fits the view to the frame on WM_SIZE.
  g_view = CreateWindowExA(WS_EX_CLIENTEDGE, "Scintilla", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0,
                           0, 100, 100, frame, reinterpret_cast<HMENU>(1), instance, nullptr);
  Configure();
  Sci(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  Sci(SCI_SETCODEPAGE, utf8 ? 65001 : 0);
  // Has to follow SCI_SETTEXT, which a read-only view refuses.
  Sci(SCI_SETREADONLY, 1);
  Sci(SCI_SETSELECTIONSTART, selectFrom);  // a selection, to show how it looks
  Sci(SCI_SETSELECTIONEND, selectTo);
  ShowWindow(frame, SW_SHOW);
  SetFocus(g_view);
  if (closeAfter > 0) SetTimer(frame, 1, closeAfter, nullptr);
  MSG msg;
  // GetMessage gives 0 for WM_QUIT and -1 for an error; the comparison ends the loop on both.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
