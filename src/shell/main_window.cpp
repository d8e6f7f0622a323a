#include "shell/main_window.h"

#include <commctrl.h>

#include <vector>

#include "codeview/code_view.h"
#include "settings/settings.h"
#include "shell/anchoring.h"
#include "shell/control_kinds.h"
#include "shell/list_rows.h"
#include "shell/window_events.h"

HWND MainWindow = nullptr;
HWND StatusBarWindow = nullptr;

namespace {

const char MainWindowClass[] = "QuillboxMainWindow";
constexpr int StatusBarId = 900;

using Kind = ControlKind;

struct ControlSpec {
  int number;
  Kind kind;
  const char* text;
  int wingdingsPoints;  // 0 = the default GUI font
  const char* tooltip;
  int x, y, width, height;
};

// Creation order is Tab order; a panel becomes the parent of the rows after it.
const ControlSpec ControlTable[] = {
    {ArchivePanel, Kind::Panel, "", 0, nullptr, 0, 0, 256, 383},
    {BrowseButton, Kind::Button, "...", 0, "Browse for archives", 223, 19, 23, 20},
    {FavoritesButton, Kind::Button, "\xAD", 10, "Favorite archives", 196, 19, 23, 20},
    {ArchivePathField, Kind::ReadOnlyEdit, "", 0, nullptr, 9, 19, 183, 20},
    {ArchiveTree, Kind::Tree, "", 0, nullptr, 8, 43, 238, 313},
    {ArchiveFrame, Kind::GroupBox, "Archive", 0, nullptr, 2, 3, 250, 379},
    {ExpandTreeButton, Kind::Button, "1", 10, "Expand tree", 8, 358, 25, 20},
    {CollapseTreeButton, Kind::Button, "0", 10, "Collapse tree", 221, 358, 25, 20},
    {SearchPanel, Kind::Panel, "", 0, nullptr, 0, 384, 256, 181},
    {ResultsList, Kind::List, "", 0, nullptr, 7, 88, 239, 84},
    {NextFileButton, Kind::Button, "\xF2", 10, "Next file [PgDown]", 221, 64, 25, 20},
    {PreviousFileButton, Kind::Button, "\xF1", 10, "Previous file [PgUp]", 193, 64, 25, 20},
    {SearchProgressBar, Kind::Progress, "", 0, nullptr, 193, 20, 53, 20},
    {SearchButton, Kind::Button, "Search", 0, nullptr, 193, 20, 53, 20},
    {SearchTextField, Kind::Edit, "", 0, nullptr, 9, 20, 180, 20},
    {SearchFrame, Kind::GroupBox, "Text to find", 0, nullptr, 2, 1, 250, 177},
    {OnlyInFilenameOption, Kind::FirstRadio, "Only in filename", 0, nullptr, 7, 44, 96, 19},
    {InWholeTextOption, Kind::Radio, "In whole text", 0, nullptr, 107, 44, 82, 19},
    {CaseSensitiveBox, Kind::CheckBox, "Case sensitive", 0, nullptr, 8, 64, 173, 20},
    {FindNextButton, Kind::Button, "2", 12, "Find next position in text [F3]", 221, 42, 25, 20},
    {CodePanel, Kind::Panel, "", 0, nullptr, 256, 0, 426, 564},
    {SetupButton, Kind::Button, ":", 10, "Setup", 393, 536, 25, 20},
    {CopyToClipboardButton, Kind::Button, "Copy to clipboard", 0, nullptr, 8, 536, 95, 20},
    {CodeFrame, Kind::GroupBox, "Code", 0, nullptr, 2, 3, 422, 559},
    {CodeView, Kind::Code, "", 0, nullptr, 8, 17, 410, 515},
    {CopyToHostButton, Kind::Button, "Copy to Ozmire", 0, nullptr, 108, 536, 95, 20},
    {NewTabInHostButton, Kind::Button, "New tab in Ozmire", 0, nullptr, 208, 536, 95, 20},
    {CompileRunButton, Kind::Button, "6", 10, "Compile/Run source [F5]", 366, 536, 25, 20},
    {AlwaysOnTopBox, Kind::CheckBox, "Always on top", 0, nullptr, 332, 1, 86, 16},
};

struct AnchorSpec {
  int number;
  int reference;  // a panel's number, or -1 for MainWindow
  int left, top, right, bottom;
};

// Panels come before their children: a pass lays out a container before what it holds.
const AnchorSpec AnchorTable[] = {
    {ArchivePanel, -1, 1, 1, 0, 1},
    {ArchiveTree, ArchivePanel, 1, 1, 0, 1},
    {ArchiveFrame, ArchivePanel, 1, 1, 0, 1},
    {SearchPanel, -1, 1, 0, 0, 1},
    {ResultsList, SearchPanel, 1, 1, 0, 1},
    {SearchFrame, SearchPanel, 1, 1, 0, 1},
    {CodePanel, -1, 1, 1, 1, 1},
    {SetupButton, -1, 0, 0, 1, 1},
    {AlwaysOnTopBox, -1, 0, 1, 1, 0},
    {CopyToClipboardButton, -1, 1, 0, 0, 1},
    {CodeFrame, CodePanel, 1, 1, 1, 1},
    {CodeView, CodePanel, 1, 1, 1, 1},
    {CopyToHostButton, -1, 1, 0, 0, 1},
    {ExpandTreeButton, ArchivePanel, 1, 0, 0, 1},
    {CollapseTreeButton, ArchivePanel, 1, 0, 0, 1},
    {NewTabInHostButton, -1, 1, 0, 0, 1},
    {CompileRunButton, -1, 0, 0, 1, 1},
};

HFONT WingdingsFonts[2] = {};  // 10 and 12 points, for the life of MainWindow
HWND SavedFocus = nullptr;     // focus to give back when MainWindow is activated again

HFONT WingdingsFont(int points) {
  HFONT& font = WingdingsFonts[points == 10 ? 0 : 1];
  if (!font) {
    HDC screen = GetDC(nullptr);
    int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Wingdings");
  }
  return font;
}

void DeleteWingdingsFonts() {
  for (HFONT& font : WingdingsFonts) {
    if (font) DeleteObject(font);
    font = nullptr;
  }
}

ControlEventType TypeOfNotification(const NMHDR* header, bool& known) {
  known = true;
  switch (header->code) {
    case NM_CLICK: return ControlEventType::LeftClick;
    case NM_RCLICK: return ControlEventType::RightClick;
    case NM_DBLCLK: return ControlEventType::LeftDoubleClick;
    case NM_RDBLCLK: return ControlEventType::RightDoubleClick;
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: return ControlEventType::Change;
    case LVN_ITEMCHANGED: {
      const NMLISTVIEW* item = reinterpret_cast<const NMLISTVIEW*>(header);
      known = ((item->uNewState ^ item->uOldState) & LVIS_SELECTED) != 0;
      return ControlEventType::Change;
    }
    case TVN_BEGINDRAGA:
    case TVN_BEGINDRAGW:
    case LVN_BEGINDRAG: return ControlEventType::DragStart;
    default: known = false; return ControlEventType::LeftClick;
  }
}

// Only Quillbox's own numbered controls raise events.
bool IsNumberedControl(int number, HWND source) { return source && Control(number) == source; }

void QueueCommandEvent(WPARAM wParam, LPARAM lParam) {
  int number = LOWORD(wParam);
  if (!IsNumberedControl(number, reinterpret_cast<HWND>(lParam))) return;
  // CodeView's text changes only when Quillbox puts a template in: its change command
  // (SCEN_CHANGE, which has EN_CHANGE's value) is never the user's doing.
  if (number == CodeView) return;
  switch (HIWORD(wParam)) {
    case BN_CLICKED: QueueWindowEvent(ControlEvent(number, ControlEventType::LeftClick)); break;
    case BN_DOUBLECLICKED: QueueWindowEvent(ControlEvent(number, ControlEventType::LeftDoubleClick)); break;
    case EN_CHANGE: QueueWindowEvent(ControlEvent(number, ControlEventType::Change)); break;
    default: break;
  }
}

LRESULT OnNotify(LPARAM lParam) {
  NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return 0;
  int number = static_cast<int>(header->idFrom);
  if (!IsNumberedControl(number, header->hwndFrom)) return 0;
  if (number == CodeView) return OnCodeViewNotify(number, header);
  bool known = false;
  ControlEventType type = TypeOfNotification(header, known);
  if (known) QueueWindowEvent(ControlEvent(number, type));
  return 0;
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: QueueCommandEvent(wParam, lParam); return 0;
    case WM_NOTIFY: return OnNotify(lParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool IsInside(HWND window, HWND top) { return window && (window == top || IsChild(top, window)); }

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE: {
      WindowEvent event;
      event.kind = EventKind::Close;
      event.window = window;
      QueueWindowEvent(event);
      return 0;
    }
    case WM_SIZE:
      if (StatusBarWindow) SendMessageA(StatusBarWindow, WM_SIZE, 0, 0);
      break;
    case WM_COMMAND:
      if (lParam == 0 && HIWORD(wParam) == 0) {
        int item = static_cast<int>(LOWORD(wParam)) - FavoritesMenuFirstId;
        if (item >= 0) {
          WindowEvent event;
          event.kind = EventKind::Menu;
          event.number = item;
          QueueWindowEvent(event);
        }
        return 0;
      }
      QueueCommandEvent(wParam, lParam);
      return 0;
    case WM_NOTIFY: return OnNotify(lParam);
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != window && IsInside(focus, window)) SavedFocus = focus;
      } else if (SavedFocus && IsInside(SavedFocus, window) && IsWindowEnabled(SavedFocus)) {
        SetFocus(SavedFocus);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      if (window == MainWindow) {
        MainWindow = nullptr;
        StatusBarWindow = nullptr;
        SavedFocus = nullptr;
        DeleteWingdingsFonts();
      }
      break;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterWindowClasses(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA main = {};
  main.cbSize = sizeof main;
  main.style = CS_DBLCLKS;
  main.lpfnWndProc = MainWindowProc;
  main.hInstance = instance;
  main.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  main.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  main.lpszClassName = MainWindowClass;
  RegisterClassExA(&main);
  WNDCLASSEXA panel = main;
  panel.style = 0;
  panel.lpfnWndProc = PanelProc;
  panel.hIcon = nullptr;
  panel.lpszClassName = PanelClassName;
  RegisterClassExA(&panel);
  registered = true;
}


void SetCheck(int number, bool checked) { SetControlCheckState(number, checked ? BST_CHECKED : BST_UNCHECKED); }

// The states the table gives each control right after it is created.
void SetInitialState(const ControlSpec& spec, HWND control) {
  switch (spec.number) {
    case ResultsList:
      SetUpSingleColumnList(control);
      EnableWindow(control, FALSE);
      break;
    case SearchProgressBar:
      SendMessageA(control, PBM_SETRANGE32, 0, 100);
      ShowWindow(control, SW_HIDE);
      break;
    case InWholeTextOption:
      SetCheck(OnlyInFilenameOption, Settings.Default_SearchOnlyInFilenames != 0);
      SetCheck(InWholeTextOption, Settings.Default_SearchOnlyInFilenames == 0);
      break;
    case CaseSensitiveBox: SetCheck(CaseSensitiveBox, Settings.Default_SearchCaseSensitive != 0); break;
    case AlwaysOnTopBox:
      SetCheck(AlwaysOnTopBox, Settings.AlwaysOnTop != 0);
      ApplyAlwaysOnTop(Settings.AlwaysOnTop != 0 ? 1 : 0);
      break;
    default: break;
  }
}

// AlwaysOnTopBox sits on the top line of CodeFrame. The frame goes to the bottom of the
// z-order and clips its siblings, so that repainting the frame (its title changes with every
// template shown) can never draw the line over the check box.
void KeepCodeFrameUnderneath() {
  HWND frame = Control(CodeFrame);
  if (!frame) return;
  SetWindowLongA(frame, GWL_STYLE, GetWindowLongA(frame, GWL_STYLE) | WS_CLIPSIBLINGS);
  SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CreateControls() {
  HWND parent = MainWindow;
  for (const ControlSpec& spec : ControlTable) {
    HWND owner = spec.kind == Kind::Panel ? MainWindow : parent;
    HWND control =
        CreateKindControl(owner, spec.number, spec.kind, spec.text, spec.x, spec.y, spec.width, spec.height);
    if (!control) continue;
    if (spec.kind == Kind::Panel) parent = control;
    SetInitialState(spec, control);
  }
}

void AddTooltips() {
  HWND tips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, MainWindow, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  if (!tips) return;
  for (const ControlSpec& spec : ControlTable) {
    HWND control = Control(spec.number);
    if (!spec.tooltip || !control) continue;
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;  // also understood by comctl32 5.x, which Quillbox gets without a manifest
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<char*>(spec.tooltip);
    SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void RegisterAnchors() {
  for (const AnchorSpec& a : AnchorTable) {
    if (a.reference < 0)
      AnchorControl(a.number, a.left, a.top, a.right, a.bottom, nullptr);
    else
      AnchorControlIn(a.number, a.left, a.top, a.right, a.bottom, a.reference);
  }
}

void GiveWingdingsFonts() {
  for (const ControlSpec& spec : ControlTable)
    if (spec.wingdingsPoints)
      if (HWND control = Control(spec.number))
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(WingdingsFont(spec.wingdingsPoints)), FALSE);
}

// Stored position (each coordinate optional) and inner size; the minimum size holds the rest.
void ApplyStoredGeometry() {
  if (Settings.WindowZoomed != 0) {
    ShowWindow(MainWindow, SW_MAXIMIZE);
    return;
  }
  RECT current = {};
  GetWindowRect(MainWindow, &current);
  int x = Settings.LastWindowX == PositionNotSet ? current.left : Settings.LastWindowX;
  int y = Settings.LastWindowY == PositionNotSet ? current.top : Settings.LastWindowY;
  RECT outer = {0, 0, Settings.LastWindowW, Settings.LastWindowH};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(MainWindow, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(MainWindow, GWL_EXSTYLE)));
  SetWindowPos(MainWindow, nullptr, x, y, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOACTIVATE | SWP_NOZORDER);
}

}  // namespace

void BuildMainWindow() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  RegisterWindowClasses(instance);

  RECT outer = {0, 0, MainWindowDesignWidth, MainWindowDesignHeight};
  AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int width = outer.right - outer.left, height = outer.bottom - outer.top;
  if (width > screenWidth) width = screenWidth;
  if (height > screenHeight) height = screenHeight;
  MainWindow = CreateWindowExA(0, MainWindowClass, "Quillbox", WS_OVERLAPPEDWINDOW, (screenWidth - width) / 2,
                               (screenHeight - height) / 2, width, height, nullptr, nullptr, instance, nullptr);
  if (!MainWindow) return;

  StatusBarWindow = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", MainWindow, StatusBarId);
  CreateControls();
  KeepCodeFrameUnderneath();
  AddTooltips();
  RegisterAnchors();
  GiveWingdingsFonts();
  SetMinimumWindowSize(MainWindow, MainWindowDesignWidth, MainWindowDesignHeight);
  ApplyStoredGeometry();
  ShowWindow(MainWindow, IsZoomed(MainWindow) ? SW_SHOWMAXIMIZED : IsIconic(MainWindow) ? SW_SHOWMINIMIZED
                                                                                         : SW_SHOWNORMAL);
  UpdateWindow(MainWindow);
}

void ApplyAlwaysOnTop(int flag) {
  if (!MainWindow) return;
  SetWindowPos(MainWindow, flag == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void ScrollListToItem(HWND list, int index) {
  if (!list || !IsWindow(list)) return;
  RECT item = {};
  item.left = LVIR_BOUNDS;
  if (!SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item))) return;
  int itemHeight = item.bottom - item.top;
  SendMessageA(list, LVM_SCROLL, 0, -ListRowCount(list) * itemHeight);
  SendMessageA(list, LVM_SCROLL, 0, index * itemHeight);
}

namespace {
// Expanding or collapsing while walking the visible items: a collapsed item hides its
// children, so the collapse walk only meets the top level.
void WalkVisibleItems(HWND tree, UINT action) {
  if (!tree || !IsWindow(tree)) return;
  SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
  HTREEITEM root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  for (HTREEITEM item = root; item;
       item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE,
                                                       reinterpret_cast<LPARAM>(item))))
    SendMessageA(tree, TVM_EXPAND, action, reinterpret_cast<LPARAM>(item));
  if (root) SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(root));
  SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(tree, nullptr, TRUE);
}
}  // namespace

void ExpandWholeTree(HWND tree) { WalkVisibleItems(tree, TVE_EXPAND); }

void CollapseTopLevel(HWND tree) { WalkVisibleItems(tree, TVE_COLLAPSE); }

void SetStatusText(const std::string& text) {
  if (StatusBarWindow) SendMessageA(StatusBarWindow, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string StatusText() {
  if (!StatusBarWindow) return std::string();
  int length = LOWORD(SendMessageA(StatusBarWindow, SB_GETTEXTLENGTHA, 0, 0));
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(StatusBarWindow, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(buffer.data()));
  return std::string(buffer.data());
}
