/*
 * Builds a bare, never-shown window with the controls that search and result navigation work on,
 * hands them to a MainWindow object, and lets tests fill and read them. The constructor publishes
 * the object through Current, which both the messages to the view and the progress bar's replaced
 * window procedure depend on, so these follow the instance constructed last. Each position sent to
 * the bar is recorded with the visible state around it before the real control gets it. Result
 * rows live twice, in LiveSearch and in the list control, under the same indexes.
 */
#include "search_ui.h"

#include <commctrl.h>

#include "codeview/code_view.h"
#include "codeview/search.h"
#include "platform/code_pages.h"
#include "shell/main_window_controls.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/scintilla_messages.h"
#include "platform/status_bar.h"
#include "platform/list_rows.h"
#include "platform/tree_items.h"
#include "shell/loop_texts.h"
#include "shell/search_session.h"
#include "shell/template_display.h"
#include "support/build_paths.h"

namespace {

// Messages of the editing component that only the tests send, to look inside the view.
constexpr UINT SciGetSelectionStart = 2143;
constexpr UINT SciGetSelectionEnd = 2145;

SearchUi* Current = nullptr;

// Unicode controls, as Quillbox makes them.
HWND Child(HWND parent, const wchar_t* cls, DWORD style, int number, DWORD exStyle = 0) {
  // For a child window the menu argument carries the control's number, widened to pointer size
  // first.
  return CreateWindowExW(exStyle, cls, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 120, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(number)), GetModuleHandleW(nullptr), nullptr);
}

// The tests look inside the view with the component's own messages.
LRESULT View(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return Current ? SendMessageA(Current->view, message, wParam, lParam) : 0;
}

}  // namespace

SearchUi::SearchUi() {
  InitCommonControls();
  // Loading the DLL registers the Scintilla window class, so it has to come before the view is
  // created; without the class CreateWindowExW would return null.
  LoadLibraryA((StandInInstallation() + "Compilers\\Scintilla.dll").c_str());
  window = CreateWindowExW(0, L"STATIC", L"search test", WS_OVERLAPPEDWINDOW, 0, 0, 700, 600, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  tree = Child(window, WC_TREEVIEWW, TVS_HASLINES | TVS_HASBUTTONS | TVS_SHOWSELALWAYS, ArchiveTree);
  results = Child(window, WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
                  ResultsList);
  // Report style shows rows only once a column exists, and a row's text lands in column 0.
  LVCOLUMNW column = {};
  column.mask = LVCF_WIDTH;
  column.cx = 200;
  SendMessageW(results, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  bar = Child(window, PROGRESS_CLASSW, PBS_SMOOTH, SearchProgressBar);
  ShowWindow(bar, SW_HIDE);
  button = Child(window, L"BUTTON", BS_PUSHBUTTON, SearchButton);
  view = Child(window, L"Scintilla", 0, CodeView, WS_EX_CLIENTEDGE);
  main.archiveTree = TreeView(tree);
  main.resultsList = ListView(results);
  main.searchProgress = ProgressBar(bar);
  main.searchButton = Button(button);
  main.codeView = CodeViewControl(view);
  main.statusBar = StatusBarControl(CreateStatusWindowW(WS_CHILD | WS_VISIBLE, L"", window, StatusBar));
  // RecordingBar reaches the saved procedure through Current, so this is set before the bar's
  // procedure is replaced.
  Current = this;
  barProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SearchUi::RecordingBar)));
  Env.LibrariesReady = true;
}

SearchUi::~SearchUi() {
  // Destroying the window still sends messages to the bar, which RecordingBar passes on through
  // Current->barProc_, so Current is cleared afterwards.
  DestroyWindow(window);
  Current = nullptr;
}

LRESULT CALLBACK SearchUi::RecordingBar(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PBM_SETPOS && Current)
    Current->progress.push_back({static_cast<int>(wParam), Visible(bar), Visible(Current->button), Current->Status()});
  return CallWindowProcW(Current->barProc_, bar, message, wParam, lParam);
}

std::string SearchUi::Status() const { return main.statusBar.PartText(0); }

bool SearchUi::Visible(HWND control) { return (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0; }

void SearchUi::ShowResultRows(const std::vector<EntryRef>& entries) {
  std::vector<SearchHit> hits;
  for (const EntryRef& entry : entries) hits.push_back(SearchHit{entry, 1, 0, {}});
  // Rows of an earlier call go first, so that index i means entries[i] here and in the list alike.
  LiveSearch.Rows().Clear();
  LiveSearch.Rows().Append(std::move(hits));
  SendMessageA(results, LVM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    std::wstring text = Wide(FileNamePart(entries[i].Name));
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = &text[0];
    SendMessageW(results, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
}

void SearchUi::SelectRow(int row) {
  // Row -1 addresses all items at once; with state 0 this clears the whole selection.
  LVITEMA item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = row < 0 ? 0 : LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(results, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int SearchUi::SelectedRow() const {
  // Starting from -1 makes the search include row 0; the answer is -1 when no row is selected.
  return static_cast<int>(SendMessageA(results, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

int SearchUi::TopRow() const { return static_cast<int>(SendMessageA(results, LVM_GETTOPINDEX, 0, 0)); }

std::string SearchUi::SelectedTreePath() const {
  int index = TreeSelectedIndex(tree);
  return index < 0 ? std::string() : TemplatePathOfItem(tree, index);
}

std::string SearchUi::ViewText() const {
  long length = static_cast<long>(View(SCI_GETLENGTH));
  // One byte more than the text, for the closing zero: a text of 5 bytes takes a buffer of 6,
  // trimmed back to 5 below.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  View(SCI_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<size_t>(length));
  return text;
}

long SearchUi::SelectionStart() const { return static_cast<long>(View(SciGetSelectionStart)); }
long SearchUi::SelectionEnd() const { return static_cast<long>(View(SciGetSelectionEnd)); }
long SearchUi::Caret() const { return static_cast<long>(View(SCI_GETCURRENTPOS)); }

void SearchUi::ShowInView(const std::string& text, bool utf8) { SetCodeViewText(main.codeView, text.c_str(), utf8); }
