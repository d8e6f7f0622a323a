#include "shell/main_window.h"

#include <commctrl.h>

#include <iterator>
#include <utility>

#include "codeview/code_view.h"
#include "compiler/ide_handoff.h"
#include "platform/anchoring.h"
#include "platform/button.h"
#include "platform/control_kinds.h"
#include "platform/dpi.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/list_rows.h"
#include "platform/message_pump.h"
#include "platform/platform_state.h"
#include "platform/progress_bar.h"
#include "platform/status_bar.h"
#include "platform/tooltips.h"
#include "platform/tree_view.h"
#include "platform/window.h"
#include "settings/settings_state.h"
#include "shell/folder_load.h"
#include "shell/main_loop.h"
#include "shell/results_list.h"
#include "shell/results_list.h"
#include "shell/search_session.h"
#include "shell/shell_state.h"

namespace {

const wchar_t MainWindowClass[] = L"QuillboxMainWindow";

using Kind = ControlKind;

// Creation order is Tab order, and follows the visual order: top to bottom, left to right in
// each panel. A panel becomes the parent of the rows after it; each group box comes after what
// it frames, below it in the z-order. The glyph buttons' Wingdings characters are written as the
// Latin-1 code points of their numbers, which a symbol font maps to its glyphs of that number.
const ControlSpec ControlTable[] = {
    {ArchivePanel, Kind::Panel, "", 0, 0, 256, 383},
    {ArchivePathField, Kind::ReadOnlyEdit, "", 9, 19, 183, 20},
    {FavoritesButton, Kind::Button, "\xC2\xAD", 196, 19, 23, 20},
    {BrowseButton, Kind::Button, "...", 223, 19, 23, 20},
    {ArchiveTree, Kind::Tree, "", 8, 43, 238, 313},
    {ExpandTreeButton, Kind::Button, "1", 8, 358, 25, 20},
    {CollapseTreeButton, Kind::Button, "0", 221, 358, 25, 20},
    {ArchiveFrame, Kind::GroupBox, "Archive", 2, 3, 250, 379},
    {SearchPanel, Kind::Panel, "", 0, 384, 256, 181},
    {SearchTextField, Kind::Edit, "", 9, 20, 180, 20},
    {SearchProgressBar, Kind::Progress, "", 193, 20, 53, 20},
    {SearchButton, Kind::Button, "Search", 193, 20, 53, 20},
    {OnlyInFilenameOption, Kind::FirstRadio, "Only in filename", 7, 44, 106, 19},
    {InWholeTextOption, Kind::Radio, "In whole text", 117, 44, 90, 19},
    {FindNextButton, Kind::Button, "2", 221, 42, 25, 20},
    {CaseSensitiveBox, Kind::CheckBox, "Case sensitive", 8, 64, 92, 20},
    {WholeWordsBox, Kind::CheckBox, "Whole words", 104, 64, 86, 20},
    {PreviousFileButton, Kind::Button, "\xC3\xB1", 193, 64, 25, 20},
    {NextFileButton, Kind::Button, "\xC3\xB2", 221, 64, 25, 20},
    {ResultsList, Kind::VirtualList, "", 7, 88, 239, 84},
    {SearchFrame, Kind::GroupBox, "Text to find", 2, 1, 250, 177},
    {CodePanel, Kind::Panel, "", 256, 0, 426, 564},
    {AlwaysOnTopBox, Kind::CheckBox, "Always on top", 326, 1, 92, 16},
    {CodeView, Kind::Code, "", 8, 17, 410, 515},
    {CopyToClipboardButton, Kind::Button, "Copy to clipboard", 8, 536, 106, 20},
    {CopyToHostButton, Kind::Button, "Copy to Ozmire", 118, 536, 106, 20},
    {NewTabInHostButton, Kind::Button, "New tab in Ozmire", 228, 536, 106, 20},
    {OpenInIdeButton, Kind::Button, "!", 339, 536, 25, 20},
    {CompileRunButton, Kind::Button, "6", 366, 536, 25, 20},
    {SetupButton, Kind::Button, ":", 393, 536, 25, 20},
    {CodeFrame, Kind::GroupBox, "Code", 2, 3, 422, 559},
};

// What buttons have beyond their row of the control table: a tooltip and, for the glyph buttons,
// whose texts are Wingdings characters, the size of that font.
struct ButtonExtra {
  int number;
  int glyphPoints;  // Wingdings of this size; 0 = the dialog font
  const char* tooltip;
};

const ButtonExtra ButtonExtras[] = {
    {BrowseButton, 0, "Open an archive or a folder (right click: a folder)"},
    {FavoritesButton, 10, "Favorite archives"},
    {ExpandTreeButton, 10, "Expand tree"},
    {CollapseTreeButton, 10, "Collapse tree"},
    {NextFileButton, 10, "Next file [PgDown]"},
    {PreviousFileButton, 10, "Previous file [PgUp]"},
    {FindNextButton, 12, "Find next position in text [F3]"},
    {SetupButton, 10, "Setup"},
    {OpenInIdeButton, 10, "Open in PureBasic [Ctrl+E]"},
    {CompileRunButton, 10, "Compile/Run source [F5]"},
};

constexpr int WholeWindow = -1;  // an anchor's reference: MainWindow itself, not a panel

struct AnchorSpec {
  int number;
  int reference;  // a panel's number, or WholeWindow
  int left, top, right, bottom;
};

// Panels come before their children: a pass lays out a container before what it holds. The
// left half's panels keep their width as the window grows, and take what the splitters give
// them: their controls stretch with them or keep to their right edge. The code panel's controls
// keep to its edges, which the upright splitter moves as well as the window's size.
const AnchorSpec AnchorTable[] = {
    {ArchivePanel, WholeWindow, 1, 1, 0, 1},
    {ArchiveTree, ArchivePanel, 1, 1, 1, 1},
    {ArchiveFrame, ArchivePanel, 1, 1, 1, 1},
    {ArchivePathField, ArchivePanel, 1, 1, 1, 0},
    {FavoritesButton, ArchivePanel, 0, 1, 1, 0},
    {BrowseButton, ArchivePanel, 0, 1, 1, 0},
    {SearchPanel, WholeWindow, 1, 0, 0, 1},
    {ResultsList, SearchPanel, 1, 1, 1, 1},
    {SearchFrame, SearchPanel, 1, 1, 1, 1},
    {SearchTextField, SearchPanel, 1, 1, 1, 0},
    {SearchProgressBar, SearchPanel, 0, 1, 1, 0},
    {SearchButton, SearchPanel, 0, 1, 1, 0},
    {FindNextButton, SearchPanel, 0, 1, 1, 0},
    {PreviousFileButton, SearchPanel, 0, 1, 1, 0},
    {NextFileButton, SearchPanel, 0, 1, 1, 0},
    {CodePanel, WholeWindow, 1, 1, 1, 1},
    {SetupButton, CodePanel, 0, 0, 1, 1},
    {AlwaysOnTopBox, CodePanel, 0, 1, 1, 0},
    {CopyToClipboardButton, CodePanel, 1, 0, 0, 1},
    {CodeFrame, CodePanel, 1, 1, 1, 1},
    {CodeView, CodePanel, 1, 1, 1, 1},
    {CopyToHostButton, CodePanel, 1, 0, 0, 1},
    {ExpandTreeButton, ArchivePanel, 1, 0, 0, 1},
    {CollapseTreeButton, ArchivePanel, 0, 0, 1, 1},
    {NewTabInHostButton, CodePanel, 1, 0, 0, 1},
    {OpenInIdeButton, CodePanel, 0, 0, 1, 1},
    {CompileRunButton, CodePanel, 0, 0, 1, 1},
};

ControlEventType TypeOfNotification(const NMHDR& header, LPARAM lParam, bool& known) {
  known = true;
  switch (header.code) {
    case NM_CLICK: return ControlEventType::LeftClick;
    case NM_RCLICK: return ControlEventType::RightClick;
    case NM_DBLCLK: return ControlEventType::LeftDoubleClick;
    case NM_RDBLCLK: return ControlEventType::RightDoubleClick;
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: return ControlEventType::Change;
    case LVN_ITEMCHANGED: {
      // A row that has become selected; the one that lost the selection is no event of its own.
      NMLISTVIEW item = NotificationAs<NMLISTVIEW>(reinterpret_cast<const void*>(lParam));
      known = (item.uNewState & LVIS_SELECTED) && !(item.uOldState & LVIS_SELECTED);
      return ControlEventType::Change;
    }
    case TVN_BEGINDRAGA:
    case TVN_BEGINDRAGW:
    case LVN_BEGINDRAG: return ControlEventType::DragStart;
    default: known = false; return ControlEventType::LeftClick;
  }
}

void LayOutAtDpi(int dpi, const RECT& suggested);

MainWindow Built;  // main_window::Current() while the window exists

// The tooltip of MainWindow's buttons; nullptr before AddTooltips.
HWND ButtonTips = nullptr;

// Posted on every resize and splitter move: by the time it arrives the layout pass has moved the
// controls.
constexpr UINT FollowLayoutMessage = SearchProgressMessage + 1;  // the tip of the IDE button follows the layout

RECT RectInParent(HWND control) {
  RECT rect = {};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The disabled open-in-PureBasic button says why on its place in its parent (the status bar names
// the folder looked in when it is clicked with Ctrl+E; a tip's text is read back only up to 80
// characters).
constexpr char NoIdeTip[] = "Open in PureBasic: no PureBasic.exe was found in the PureBasic folder";

void AddNoIdeTip() {
  HWND button = Built.openInIde.Handle();
  if (!ButtonTips || !button || IsWindowEnabled(button)) return;
  Tooltips(ButtonTips).AddRectTool(GetParent(button), OpenInIdeButton, RectInParent(button), NoIdeTip);
}

void FollowLayout() {
  HWND button = Built.openInIde.Handle();
  if (ButtonTips && button) Tooltips(ButtonTips).SetToolRect(GetParent(button), OpenInIdeButton, RectInParent(button));
}


void TakeControlEvent(int number, ControlEventType type) {
  TakeEvent([number, type](MainWindow& window) { window.OnControl(number, type); });
}

// Only Quillbox's own numbered controls raise events.
bool IsNumberedControl(int number, HWND source) {
  return source && GetDlgCtrlID(source) == number && IsChild(main_window::Handle, source);
}

// A splitter telling its parent that it is being dragged or has been.
bool IsSplitterCommand(WPARAM wParam, LPARAM lParam) {
  const HWND source = reinterpret_cast<HWND>(lParam);
  if (!source || (HIWORD(wParam) != SplitterMoving && HIWORD(wParam) != SplitterMoved)) return false;
  return source == Built.leftRightSplitter.Handle() || source == Built.treeResultsSplitter.Handle();
}

void OnCommand(WPARAM wParam, LPARAM lParam) {
  int number = LOWORD(wParam);
  if (!IsNumberedControl(number, reinterpret_cast<HWND>(lParam))) return;
  // CodeView's text changes only when Quillbox puts a template in: its change command
  // (SCEN_CHANGE, which has EN_CHANGE's value) is never the user's doing.
  if (number == CodeView) return;
  switch (HIWORD(wParam)) {
    case BN_CLICKED: TakeControlEvent(number, ControlEventType::LeftClick); break;
    case BN_DOUBLECLICKED: TakeControlEvent(number, ControlEventType::LeftDoubleClick); break;
    case EN_CHANGE:
      if (number == SearchTextField)
        Built.OnSearchTextChanged();
      else
        TakeControlEvent(number, ControlEventType::Change);
      break;
    default: break;
  }
}

// Every notification is read through copies (NotificationAs): the lists' and trees' key-down
// notifications are packed structures, which Wine puts at addresses an NMHDR may not have.
LRESULT OnNotify(LPARAM lParam) {
  const void* notification = reinterpret_cast<const void*>(lParam);
  if (!notification) return 0;
  const NMHDR header = NotificationAs<NMHDR>(notification);
  int number = static_cast<int>(header.idFrom);
  if (!IsNumberedControl(number, header.hwndFrom)) return 0;
  if (number == CodeView) return OnCodeViewNotify(number, reinterpret_cast<NMHDR*>(lParam));
  if (number == ResultsList) {
    if (AnswerResultText(notification, LiveSearch.Rows())) return 0;
    int column = ClickedColumn(notification);
    if (column >= 0) {
      TakeEvent([column](MainWindow& w) { w.OnResultsHeaderClick(column); });
      return 0;
    }
    // Emptied at once: no LVN_DELETEITEM for each of tens of thousands of rows.
    if (header.code == LVN_DELETEALLITEMS) return TRUE;
    // Typing in the list looks for no row: the rows' texts are Quillbox's, not the list's.
    if (header.code == LVN_ODFINDITEMW || header.code == LVN_ODFINDITEMA) return -1;
  }
  if (number == ResultsList && InfoTipRow(notification) >= 0) {
    std::string tip = ResultTipText(CurrentResultContext(), InfoTipRow(notification));
    if (!tip.empty()) SetInfoTipText(notification, tip);  // else the list's own text stays
    return 0;
  }
  bool known = false;
  ControlEventType type = TypeOfNotification(header, lParam, known);
  if (known) TakeControlEvent(number, type);
  return 0;
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: OnCommand(wParam, lParam); return 0;
    case WM_NOTIFY: return OnNotify(lParam);
    case WM_CONTEXTMENU: {
      // A button has no right-click notification of its own; only the browse button takes one.
      HWND source = reinterpret_cast<HWND>(wParam);
      if (!IsNumberedControl(BrowseButton, source)) return DefWindowProcW(window, message, wParam, lParam);
      TakeControlEvent(BrowseButton, ControlEventType::RightClick);
      return 0;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      if (window == main_window::Handle) TakeEvent([](MainWindow& w) { w.Close(); });
      return 0;
    case WM_SIZE:
      if (window == main_window::Handle) {
        Built.statusBar.Resize();
        PostMessageW(window, FollowLayoutMessage, 0, 0);
      }
      break;
    case FollowLayoutMessage: FollowLayout(); return 0;
    case WM_WINDOWPOSCHANGED:
      if (window == main_window::Handle) {
        // Its default handling sends WM_SIZE, after which the anchors have laid the panels out.
        LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        Built.KeepSplitsInLimits();
        return result;
      }
      break;
    case WM_COMMAND:
      if (IsSplitterCommand(wParam, lParam)) {
        Built.OnSplitterMoving();
        PostMessageW(window, FollowLayoutMessage, 0, 0);
        return 0;
      }
      if (lParam == 0 && HIWORD(wParam) == 0) {
        int item = static_cast<int>(LOWORD(wParam)) - FavoritesMenuFirstId;
        if (item >= 0) TakeEvent([item](MainWindow& w) { w.OnMenu(item); });
        return 0;
      }
      OnCommand(wParam, lParam);
      return 0;
    case WM_NOTIFY: return OnNotify(lParam);
    case SearchProgressMessage:
      if (window == main_window::Handle) Built.OnSearchProgress();
      return 0;
    case FolderPartsMessage:
      if (window == main_window::Handle) TakeFolderParts(Built);
      return 0;
    case WM_TIMER:
      if (window != main_window::Handle) break;
      Built.OnTimer(wParam);
      return 0;
    case WM_DROPFILES: {
      std::vector<std::string> paths = DroppedFilePaths(reinterpret_cast<HDROP>(wParam));
      TakeEvent([&paths](MainWindow& w) { w.OnDrop(paths); });
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != window && IsWithinWindow(focus, window)) main_window::SavedFocus = focus;
      } else if (main_window::SavedFocus && IsWithinWindow(main_window::SavedFocus, window) && IsWindowEnabled(main_window::SavedFocus)) {
        SetFocus(main_window::SavedFocus);
        return 0;
      }
      break;
    case WM_DPICHANGED:
      if (window == main_window::Handle) LayOutAtDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_NCDESTROY:
      if (window == main_window::Handle) {
        main_window::Handle = nullptr;
        main_window::SavedFocus = nullptr;
        ButtonTips = nullptr;
      }
      break;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWindowClasses(HINSTANCE instance) {
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, MainWindowClass, &existing)) return;  // registered by an earlier start
  // Unicode classes: the windows, and the controls in them, take and give any character.
  WNDCLASSEXW main = {};
  main.cbSize = sizeof main;
  main.style = CS_DBLCLKS;
  main.lpfnWndProc = MainWindowProc;
  main.hInstance = instance;
  main.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  main.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  main.lpszClassName = MainWindowClass;
  RegisterClassExW(&main);
  WNDCLASSEXW panel = main;
  panel.style = 0;
  panel.lpfnWndProc = PanelProc;
  panel.hIcon = nullptr;
  panel.lpszClassName = PanelClassName;
  RegisterClassExW(&panel);
}

void SetCheck(const Button& box, bool checked) { box.SetCheckState(checked ? BST_CHECKED : BST_UNCHECKED); }

// The members, each found by its number in the window just built.
void FindControls(HWND window) {
  Built = MainWindow();
  auto child = [window](int number) { return ChildOfNumber(window, number); };
  Built.archivePathField = Window(child(ArchivePathField));
  Built.archiveFrame = Window(child(ArchiveFrame));
  Built.codeFrame = Window(child(CodeFrame));
  Built.searchField = Window(child(SearchTextField));
  Built.archiveTree = TreeView(child(ArchiveTree));
  Built.resultsList = ListView(child(ResultsList));
  Built.searchButton = Button(child(SearchButton));
  Built.onlyInFilename = Button(child(OnlyInFilenameOption));
  Built.inWholeText = Button(child(InWholeTextOption));
  Built.caseSensitive = Button(child(CaseSensitiveBox));
  Built.wholeWords = Button(child(WholeWordsBox));
  Built.alwaysOnTop = Button(child(AlwaysOnTopBox));
  Built.openInIde = Button(child(OpenInIdeButton));
  Built.copyToHost = Button(child(CopyToHostButton));
  Built.newTabInHost = Button(child(NewTabInHostButton));
  Built.searchProgress = ProgressBar(child(SearchProgressBar));
  Built.codeView = CodeViewControl(child(CodeView));
  Built.statusBar = StatusBarControl(child(StatusBar));
  Built.archivePanel = Window(child(ArchivePanel));
  Built.searchPanel = Window(child(SearchPanel));
  Built.codePanel = Window(child(CodePanel));
  Built.leftRightSplitter = Splitter(child(LeftRightSplitter));
  Built.treeResultsSplitter = Splitter(child(TreeResultsSplitter));
}

// The state each control of the table starts in.
void SetInitialState(const ControlSpec& spec, HWND control) {
  switch (spec.number) {
    case ResultsList: Window(control).Enable(false); break;
    case SearchProgressBar:
      ProgressBar(control).SetRange(0, 100);
      ProgressBar(control).Show(false);
      break;
    case CaseSensitiveBox: Built.ShowSearchDefaults(); break;
    case OpenInIdeButton: Window(control).Enable(!IdePath().empty()); break;
    case AlwaysOnTopBox:
      SetCheck(Built.alwaysOnTop, Settings.AlwaysOnTop != 0);
      Built.ApplyAlwaysOnTop(Settings.AlwaysOnTop != 0 ? 1 : 0);
      break;
    default: break;
  }
}

// AlwaysOnTopBox sits on the top line of CodeFrame. The frame goes to the bottom of the
// z-order and clips its siblings, so that repainting the frame (its title changes with every
// template shown) can never draw the line over the check box.
void KeepCodeFrameUnderneath() {
  HWND frame = Built.codeFrame.Handle();
  if (!frame) return;
  SetWindowLongA(frame, GWL_STYLE, GetWindowLongA(frame, GWL_STYLE) | WS_CLIPSIBLINGS);
  SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

SIZE ClientSize() { return Window(main_window::Handle).ClientSize(); }

// The splitters at the layout's own places. They overlap the panels' edges a little, in the gaps
// between the frames, and lie above the panels to take the mouse there.
void PlaceSplittersOnLayout(int dpi) {
  const SIZE client = ClientSize();
  Built.PlaceSplits(
      {LayoutSplitPlace(SplitBar::LeftRight, client, dpi), LayoutSplitPlace(SplitBar::TreeResults, client, dpi)});
}

void CreateSplitters() {
  for (auto [number, axis] :
       {std::pair{LeftRightSplitter, SplitterAxis::Upright}, std::pair{TreeResultsSplitter, SplitterAxis::Lying}}) {
    HWND bar = Splitter::Create(main_window::Handle, number, axis).Handle();
    if (bar) SetWindowPos(bar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void CreateControls(int dpi) {
  CreateControlsFromTable(main_window::Handle, ControlTable, dpi);
  CreateSplitters();
  FindControls(main_window::Handle);
  Built.layoutDpi = dpi;
  PlaceSplittersOnLayout(dpi);
  for (const ControlSpec& spec : ControlTable)
    if (HWND control = ChildOfNumber(main_window::Handle, spec.number)) SetInitialState(spec, control);
  SetUpResultColumns(Built.resultsList.Handle(), dpi);
}

void AddTooltips() {
  HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, main_window::Handle, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  if (!tips) return;
  for (const ButtonExtra& button : ButtonExtras) {
    HWND control = ChildOfNumber(main_window::Handle, button.number);
    if (!control) continue;
    Tooltips(tips).AddTool(GetParent(control), control, button.tooltip);
  }
  ButtonTips = tips;
  AddNoIdeTip();
}

void RegisterAnchors() {
  for (const AnchorSpec& a : AnchorTable) {
    HWND reference = a.reference == WholeWindow ? nullptr : ChildOfNumber(main_window::Handle, a.reference);
    AnchorControl(ChildOfNumber(main_window::Handle, a.number), a.left, a.top, a.right, a.bottom, reference);
  }
  // The upright bar as tall as the code panel, the lying one following the search panel down.
  AnchorControl(Built.leftRightSplitter.Handle(), 1, 1, 0, 1, nullptr);
  AnchorControl(Built.treeResultsSplitter.Handle(), 1, 0, 0, 0, nullptr);
}

// The fonts beyond the table's: the glyph buttons' Wingdings, and the status bar's, whose height
// follows its font.
void GiveOwnFonts(int dpi) {
  for (const ButtonExtra& button : ButtonExtras)
    if (button.glyphPoints)
      if (HWND control = ChildOfNumber(main_window::Handle, button.number))
        Window(control).SetFont(PointFont("Wingdings", button.glyphPoints, dpi));
  if (Built.statusBar.Exists()) {
    Built.statusBar.SetFont(DialogFont(dpi));
    Built.statusBar.Resize();
  }
}

void SetDesignMinimum(int dpi) {
  SetMinimumWindowSize(main_window::Handle, ScaleToDpi(MainWindowDesignWidth, dpi), ScaleToDpi(MainWindowDesignHeight, dpi));
}

// Stored position (each coordinate optional) and inner size; the minimum size holds the rest.
void ApplyStoredGeometry() {
  if (Settings.WindowZoomed != 0) {
    ShowWindow(main_window::Handle, SW_MAXIMIZE);
    return;
  }
  RECT current = {};
  GetWindowRect(main_window::Handle, &current);
  int x = Settings.LastWindowX == PositionNotSet ? current.left : Settings.LastWindowX;
  int y = Settings.LastWindowY == PositionNotSet ? current.top : Settings.LastWindowY;
  SIZE outer = OuterSizeOf(main_window::Handle, Settings.LastWindowW, Settings.LastWindowH);
  SetWindowPos(main_window::Handle, nullptr, x, y, outer.cx, outer.cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

// Moving to a display of another scale: every control back to its row at the new DPI, in a
// window of the design size, anchored there again, and then the window as Windows suggests.
void LayOutAtDpi(int dpi, const RECT& suggested) {
  const SplitPlaces kept = Built.KeptSplits(ClientSize());
  Built.layoutDpi = dpi;
  DropAnchors(main_window::Handle);
  SetDesignMinimum(dpi);
  SIZE design = OuterSizeOf(main_window::Handle, ScaleToDpi(MainWindowDesignWidth, dpi), ScaleToDpi(MainWindowDesignHeight, dpi));
  SetWindowPos(main_window::Handle, nullptr, 0, 0, design.cx, design.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PlaceControlsFromTable(main_window::Handle, ControlTable, dpi);
  PlaceSplittersOnLayout(dpi);
  GiveOwnFonts(dpi);
  SetCodeViewMargins(Built.codeView, dpi);
  RegisterAnchors();
  ScaleResultColumns(Built.resultsList.Handle(), dpi);
  SetWindowPos(main_window::Handle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  Built.RestoreSplits(kept);
  RedrawWindow(main_window::Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace

void BuildMainWindow() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterWindowClasses(instance);

  int dpi = ScreenDpi();
  RECT place = CentredWindowRect(WS_OVERLAPPEDWINDOW, MainWindowDesignWidth, MainWindowDesignHeight, dpi);
  // WS_EX_ACCEPTFILES: an archive dragged from Explorer may be dropped on the window.
  main_window::Handle = CreateWindowExW(WS_EX_ACCEPTFILES, MainWindowClass, L"Quillbox", WS_OVERLAPPEDWINDOW, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, nullptr, nullptr, instance, nullptr);
  if (!main_window::Handle) return;
  dpi = FitToWindowDpi(main_window::Handle, MainWindowDesignWidth, MainWindowDesignHeight, dpi);

  CreateStatusWindowW(WS_CHILD | WS_VISIBLE, L"", main_window::Handle, StatusBar);
  CreateControls(dpi);
  KeepCodeFrameUnderneath();
  AddTooltips();
  RegisterAnchors();
  GiveOwnFonts(dpi);
  SetDesignMinimum(dpi);
  ApplyStoredGeometry();
  Built.RestoreSplits({Settings.Window_SplitLeftRight, Settings.Window_SplitTreeResults});
  ShowWindow(main_window::Handle, IsZoomed(main_window::Handle) ? SW_SHOWMAXIMIZED : IsIconic(main_window::Handle) ? SW_SHOWMINIMIZED
                                                                                         : SW_SHOWNORMAL);
  UpdateWindow(main_window::Handle);
}

const std::vector<ControlSpec>& MainWindowControlRows() {
  static const std::vector<ControlSpec> rows(std::begin(ControlTable), std::end(ControlTable));
  return rows;
}

MainWindow* main_window::Current() { return main_window::Handle ? &Built : nullptr; }

MainWindow& main_window::CurrentOrNone() {
  static MainWindow none;
  MainWindow* window = Current();
  return window ? *window : none;
}

void SetStatusText(const std::string& text) { main_window::CurrentOrNone().statusBar.SetPartText(0, text); }

std::string StatusText() { return main_window::CurrentOrNone().statusBar.PartText(0); }

bool MainWindow::IsBusy() const { return busy_ > 0 || PumpingMessages(); }

void TakeEvent(const std::function<void(MainWindow&)>& handler) {
  MainWindow* window = main_window::Current();
  if (!window || window->IsBusy()) return;
  MainWindow::Busy busy(*window);
  handler(*window);
}

void MainWindow::ShowSearchDefaults() {
  SetCheck(onlyInFilename, Settings.Default_SearchOnlyInFilenames != 0);
  SetCheck(inWholeText, Settings.Default_SearchOnlyInFilenames == 0);
  SetCheck(caseSensitive, Settings.Default_SearchCaseSensitive != 0);
  SetCheck(wholeWords, Settings.Default_WholeWords != 0);
}

bool MainWindow::WholeWordsWanted() const { return wholeWords.CheckState() == BST_CHECKED; }

void MainWindow::ShowHostButtons(bool shown) {
  copyToHost.Show(shown);
  newTabInHost.Show(shown);
}

void MainWindow::ApplyAlwaysOnTop(int flag) {
  if (!main_window::Handle) return;
  SetWindowPos(main_window::Handle, flag == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}


namespace {

bool KeyHeld(int key) { return GetKeyState(key) < 0; }

void FocusSearchField() {
  HWND field = Built.searchField.Handle();
  if (!field || !IsWindowEnabled(field)) return;
  SetFocus(field);
  SendMessageW(field, EM_SETSEL, 0, -1);
}

// Tab into and out of CodeView. The dialog manager would keep Tab in the view, which asks for
// every key, and would select the view's whole text when Tab brings the focus in, so that F3
// would go on from the end instead of from the last find.
bool TabPastCodeView(HWND focus, bool backwards) {
  HWND view = Built.codeView.Handle();
  if (!view || !focus) return false;
  HWND next = GetNextDlgTabItem(main_window::Handle, focus, backwards ? TRUE : FALSE);
  if (!next || (next != view && !IsWithinWindow(focus, view))) return false;
  SetFocus(next);
  // What the dialog manager does for the controls it tabs into itself.
  if (next != view && (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) SendMessageW(next, EM_SETSEL, 0, -1);
  return true;
}

}  // namespace

bool MainWindow::OnKey(const MSG& message) {
  if (!main_window::Handle || message.message != WM_KEYDOWN || !IsWithinWindow(message.hwnd, main_window::Handle)) return false;
  bool control = KeyHeld(VK_CONTROL), alt = KeyHeld(VK_MENU);
  if (message.wParam == 'F' && control && !alt) {
    FocusSearchField();
    return true;
  }
  if (message.wParam == 'E' && control && !alt) {
    OpenShownTemplateInIde();
    return true;
  }
  if (message.wParam == VK_ESCAPE && !control && !alt && CancelRunningSearch()) return true;
  if ((message.wParam == 'P' || message.wParam == 'R') && control && !alt) {
    OpenPalette(message.wParam == 'P' ? PaletteWindow::Mode::Templates : PaletteWindow::Mode::Declarations);
    return true;
  }
  if (message.wParam == VK_TAB && !control && !alt) return TabPastCodeView(GetFocus(), KeyHeld(VK_SHIFT));
  return false;
}
