#include "shell/palette_window.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/code_pages.h"
#include "platform/dpi.h"
#include "platform/fonts.h"
#include "platform/list_rows.h"
#include "platform/window.h"

namespace {

const wchar_t PaletteClass[] = L"QuillboxPalette";

constexpr DWORD PaletteStyle = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
constexpr DWORD PaletteExStyle = WS_EX_TOOLWINDOW;

// 96-DPI lengths of the layout: the palette's gap to the owner's edges, the padding around its
// controls, the field's height and the least size a small owner leaves it.
constexpr int OwnerMargin = 8;
constexpr int Padding = 4;
constexpr int FieldHeight = 22;
constexpr int LeastWidth = 200;
constexpr int LeastHeight = 90;

void RegisterPaletteClass(HINSTANCE instance, WNDPROC proc) {
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, PaletteClass, &existing)) return;
  WNDCLASSEXW palette = {};
  palette.cbSize = sizeof palette;
  palette.lpfnWndProc = proc;
  palette.hInstance = instance;
  palette.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  palette.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  palette.lpszClassName = PaletteClass;
  RegisterClassExW(&palette);
}

std::vector<size_t> ItemsOf(const std::vector<FuzzyMatch>& matches) {
  std::vector<size_t> items;
  items.reserve(matches.size());
  for (const FuzzyMatch& match : matches) items.push_back(match.item);
  return items;
}

// "Bounce (Procedure, line 12)"; an enumeration without a name shows only its keyword.
std::string DeclarationRow(const Declaration& declaration) {
  std::string where = std::string(KeywordOf(declaration.kind)) + ", line " + std::to_string(declaration.line);
  std::string name = declaration.module.empty() ? declaration.name : declaration.module + "::" + declaration.name;
  return declaration.name.empty() ? where : name + " (" + where + ")";
}

}  // namespace

PaletteWindow::PaletteWindow(HWND owner, PaletteHost& host) : owner_(owner), host_(host) {}

PaletteWindow::~PaletteWindow() {
  if (window_ && IsWindow(window_)) {
    SetWindowLongPtrW(field_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(fieldProc_));
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

bool PaletteWindow::IsOpen() const { return window_ && IsWindowVisible(window_); }

void PaletteWindow::Create() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterPaletteClass(instance, WindowProc);
  window_ = CreateWindowExW(PaletteExStyle, PaletteClass, L"", PaletteStyle, 0, 0, 0, 0, owner_, nullptr, instance, this);
  if (!window_) return;
  field_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0, window_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(PaletteFieldId)), instance, nullptr);
  // A virtual list that holds one page: it asks for the texts of the rows it draws, so that
  // 20,000 matches cost no more than 20, and it has no scroll bar, whose every update takes Wine
  // 13-20 ms (three times the filtering and ranking). The palette scrolls the page itself.
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                              LVS_NOSCROLL | LVS_OWNERDATA,
                          0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(PaletteListId)), instance,
                          nullptr);
  SetUpSingleColumnList(list_);
  fieldProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(field_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaletteWindow::FieldProc)));
}

// At the top centre of the owner's client area, at the owner's scale.
void PaletteWindow::Place() {
  const int dpi = WindowDpi(owner_);
  RECT area = {};
  GetClientRect(owner_, &area);
  const int clientWidth = static_cast<int>(area.right), clientHeight = static_cast<int>(area.bottom);
  POINT origin = {0, 0};
  ClientToScreen(owner_, &origin);
  const int margin = ScaleToDpi(OwnerMargin, dpi);
  const int width = std::max(ScaleToDpi(LeastWidth, dpi),
                             std::min(ScaleToDpi(PaletteDesignWidth, dpi), clientWidth - 2 * margin));
  const int height = std::max(ScaleToDpi(LeastHeight, dpi),
                              std::min(ScaleToDpi(PaletteDesignHeight, dpi), clientHeight - 2 * margin));
  const SIZE outer = OuterSizeFor(PaletteStyle, PaletteExStyle, width, height, dpi);
  SetWindowPos(window_, HWND_TOP, origin.x + (clientWidth - outer.cx) / 2, origin.y + margin, outer.cx, outer.cy,
               SWP_NOACTIVATE);

  const int pad = ScaleToDpi(Padding, dpi);
  const int fieldBottom = pad + ScaleToDpi(FieldHeight, dpi);
  MoveWindow(field_, pad, pad, width - 2 * pad, fieldBottom - pad, FALSE);
  MoveWindow(list_, pad, fieldBottom + pad, width - 2 * pad, height - fieldBottom - 2 * pad, FALSE);
  Window(field_).SetFont(DialogFont(dpi));
  Window(list_).SetFont(DialogFont(dpi));
  FitListColumn(list_);
}

void PaletteWindow::Open(Mode mode) {
  if (!window_) Create();
  if (!window_) return;
  if (!IsOpen()) {
    host_.RememberView();
    declarationsRead_ = false;
    previewed_.clear();
  }
  IndexTemplates();
  Place();
  ShowWindow(window_, SW_SHOW);
  SetFocus(field_);
  const std::string typed = mode == Mode::Declarations ? "@" : "";
  settingText_ = true;  // the same text may raise a change notice or none: the list is filled once here
  Window(field_).SetText(typed);
  settingText_ = false;
  OnTextChanged();
  SendMessageW(field_, EM_SETSEL, typed.size(), typed.size());
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void PaletteWindow::IndexTemplates() {
  const std::vector<std::string>& paths = host_.TemplatePaths();
  if (paths == paths_) return;
  paths_ = paths;
  pathFolds_ = FuzzyIndex(paths_);
  pathIndex_.clear();
  for (size_t i = 0; i < paths_.size(); ++i) pathIndex_.emplace(paths_[i], i);
}

void PaletteWindow::TemplatesChanged() {
  if (!IsOpen() || mode_ != PaletteMode::Templates) return;  // declarations and lines are the view's
  const std::string kept = selected_ >= 0 ? paths_[rows_[static_cast<size_t>(selected_)]] : std::string();
  IndexTemplates();
  OnTextChanged();
  auto found = pathIndex_.find(kept);
  if (found == pathIndex_.end()) return;
  auto row = std::find(rows_.begin(), rows_.end(), found->second);
  if (row == rows_.end()) return;
  // Selected again without being previewed again: the view already shows it.
  selected_ = static_cast<int>(row - rows_.begin());
  ShowPage(selected_ < PageRows() ? 0 : selected_ - PageRows() + 1);
}

void PaletteWindow::IndexDeclarations() {
  if (declarationsRead_) return;
  declarationsRead_ = true;
  declarations_ = ListDeclarations(host_.ShownTemplateBytes());
  std::vector<std::string> names;
  names.reserve(declarations_.size());
  for (const Declaration& declaration : declarations_) names.push_back(declaration.name);
  declarationFolds_ = FuzzyIndex(names);
}

// Typing fills the list anew and selects its first row. A template is previewed only when the
// selection moves (reading one per keystroke would slow typing down); a declaration or a line is
// shown at once.
void PaletteWindow::OnTextChanged() {
  const PaletteQuery query = ReadPaletteQuery(Window(field_).Text());
  mode_ = query.mode;
  std::vector<size_t> rows;
  switch (query.mode) {
    case PaletteMode::Templates: {
      const FuzzyQuery fuzzy(query.text);
      if (fuzzy.Empty()) {
        for (const std::string& path : host_.RecentTemplates()) {
          auto found = pathIndex_.find(path);
          if (found != pathIndex_.end()) rows.push_back(found->second);
        }
      } else {
        rows = ItemsOf(pathFolds_.Rank(fuzzy));
      }
      break;
    }
    case PaletteMode::Declarations:
      IndexDeclarations();
      rows = ItemsOf(declarationFolds_.Rank(FuzzyQuery(query.text), MatchOrder::AsListed));
      break;
    case PaletteMode::Line:
      if (query.line > 0) host_.GoToLine(query.line);
      break;
  }
  FillRows(std::move(rows));
  if (mode_ == PaletteMode::Declarations) ApplySelection();
}

void PaletteWindow::FillRows(std::vector<size_t> rows) {
  rows_ = std::move(rows);
  selected_ = rows_.empty() ? -1 : 0;
  ShowPage(0);
}

int PaletteWindow::PageRows() const {
  return std::max(1, static_cast<int>(SendMessageW(list_, LVM_GETCOUNTPERPAGE, 0, 0)));
}

// The list shows rows_ from top on, as many as fit, the selected one selected when among them.
void PaletteWindow::ShowPage(int top) {
  const int count = static_cast<int>(rows_.size());
  top_ = std::max(0, std::min(top, count - PageRows()));
  Window list(list_);
  list.SetRedraw(false);
  SendMessageW(list_, LVM_SETITEMCOUNT, std::min(PageRows(), count - top_), 0);
  if (selected_ >= top_) SelectListRow(list_, selected_ - top_);
  list.SetRedraw(true);
  list.Invalidate();
}

std::string PaletteWindow::RowText(size_t row) const {
  if (row >= rows_.size()) return "";
  const size_t item = rows_[row];
  if (mode_ == PaletteMode::Declarations) return item < declarations_.size() ? DeclarationRow(declarations_[item]) : "";
  return item < paths_.size() ? paths_[item] : "";
}

void PaletteWindow::MoveSelection(int row) {
  if (rows_.empty()) return;
  row = std::max(0, std::min(row, static_cast<int>(rows_.size()) - 1));
  if (row == selected_) return;
  selected_ = row;
  if (row < top_ || row >= top_ + PageRows())
    ShowPage(row < top_ ? row : row - PageRows() + 1);
  else
    SelectListRow(list_, row - top_);
  ApplySelection();
}

// The view follows the selected row: the template previewed, the declaration scrolled to and
// selected; a line as typed.
void PaletteWindow::ApplySelection() {
  if (mode_ == PaletteMode::Line) {
    const int line = ReadPaletteQuery(Window(field_).Text()).line;
    if (line > 0) host_.GoToLine(line);
    return;
  }
  if (selected_ < 0) return;
  const size_t item = rows_[static_cast<size_t>(selected_)];
  if (mode_ == PaletteMode::Declarations) {
    host_.SelectInView(declarations_[item].start, declarations_[item].length);
    return;
  }
  if (paths_[item] == previewed_) return;
  previewed_ = paths_[item];
  declarationsRead_ = false;  // '@' now asks about the template shown
  host_.PreviewTemplate(previewed_);
}

bool PaletteWindow::OnKey(WPARAM key) {
  const int page = std::max(1, PageRows() - 1);
  switch (key) {
    case VK_UP: MoveSelection(selected_ - 1); return true;
    case VK_DOWN: MoveSelection(selected_ + 1); return true;
    case VK_PRIOR: MoveSelection(selected_ - page); return true;
    case VK_NEXT: MoveSelection(selected_ + page); return true;
    case VK_RETURN: Close(true); return true;
    case VK_ESCAPE: Close(false); return true;
    default: return false;
  }
}

// Enter keeps: the selected template (its tree node selected), or in the '@' and ':' lists the
// template previewed before with the selected declaration or line. Escape and a click outside
// bring back the view from before; so does Enter on an empty template list.
void PaletteWindow::Close(bool keep) {
  if (closing_ || !IsOpen()) return;
  closing_ = true;
  if (!keep || (mode_ == PaletteMode::Templates && selected_ < 0)) {
    host_.RestoreView();
  } else if (mode_ == PaletteMode::Templates) {
    host_.KeepTemplate(paths_[rows_[static_cast<size_t>(selected_)]]);
  } else {
    if (!previewed_.empty()) host_.KeepTemplate(previewed_);
    ApplySelection();
  }
  // The keys go back to the owner. Wine may leave the thread without an active window once the
  // palette is hidden; when another program was clicked, this does not take the foreground from it.
  const bool active = GetActiveWindow() == window_;
  ShowWindow(window_, SW_HIDE);
  if ((active || !GetActiveWindow()) && IsWindow(owner_)) SetActiveWindow(owner_);
  closing_ = false;
}

LRESULT CALLBACK PaletteWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* palette = reinterpret_cast<PaletteWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!palette || palette->window_ != window) return DefWindowProcW(window, message, wParam, lParam);
  return palette->OnMessage(message, wParam, lParam);
}

LRESULT PaletteWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == PaletteFieldId && HIWORD(wParam) == EN_CHANGE && IsOpen() && !settingText_)
        OnTextChanged();
      return 0;
    case WM_NOTIFY:
      if (lParam) return OnNotify(NotificationAs<NMHDR>(reinterpret_cast<const void*>(lParam)), lParam);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) Close(false);  // a click outside
      return 0;
    case WM_CLOSE: Close(false); return 0;
    case WM_MOUSEWHEEL:  // from the field, which has the focus, or the list, which has no scroll bar
      ShowPage(top_ - 3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
      return 0;
    default: return DefWindowProcW(window_, message, wParam, lParam);
  }
}

LRESULT PaletteWindow::OnNotify(const NMHDR& header, LPARAM lParam) {
  if (header.hwndFrom != list_) return 0;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      // The list copies the text before it asks again, so one buffer serves every row.
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
      if (!(info->item.mask & LVIF_TEXT) || info->item.iItem < 0) return 0;
      rowText_ = Wide(RowText(static_cast<size_t>(top_ + info->item.iItem)));
      info->item.pszText = const_cast<wchar_t*>(rowText_.c_str());
      return 0;
    }
    case NM_CUSTOMDRAW: {
      // The focus stays in the field, where a list draws its selection in grey: the selected row
      // is drawn as a focused list draws it.
      auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
      if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && top_ + static_cast<int>(draw->nmcd.dwItemSpec) == selected_) {
        draw->nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);
        draw->clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
        draw->clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
      }
      return CDRF_DODEFAULT;
    }
    case NM_CLICK:
    case NM_DBLCLK: {
      const int shown = SelectedListRow(list_);
      const int row = shown < 0 ? -1 : top_ + shown;
      if (row >= 0) MoveSelection(row);
      SetFocus(field_);  // the keys stay with the field
      if (header.code == NM_DBLCLK && row >= 0) Close(true);
      return 0;
    }
    default: return 0;
  }
}

LRESULT CALLBACK PaletteWindow::FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* palette = reinterpret_cast<PaletteWindow*>(GetWindowLongPtrW(GetParent(field), GWLP_USERDATA));
  if (!palette) return DefWindowProcW(field, message, wParam, lParam);
  if (message == WM_KEYDOWN && palette->OnKey(wParam)) return 0;
  // Enter and Escape would also arrive as characters, which a single-line field answers with a beep.
  if (message == WM_CHAR && (wParam == '\r' || wParam == 0x1B)) return 0;
  // The wheel turns the focus's window, the field: it scrolls the list, three rows a notch.
  if (message == WM_MOUSEWHEEL) return palette->OnMessage(message, wParam, lParam);
  return CallWindowProcW(palette->fieldProc_, field, message, wParam, lParam);
}
