/*
 * Builds real Win32 controls under one hidden parent window and hands them to a MainWindow, so
 * that archive code can drive them and a test can read back the result. The constructor creates
 * everything, the accessors then query the live controls, and destroying the parent destroys its
 * children too. Text sent to the code view ends up in a single record shared by the whole process,
 * so two objects alive at once would mix their texts.
 */
#include "support/archive_ui.h"

#include <commctrl.h>

#include "platform/code_pages.h"
#include "shell/main_window_controls.h"
#include "platform/scintilla_messages.h"
#include "platform/tree_items.h"
#include "platform/window.h"
#include "shell/template_display.h"

namespace {

// Held at file level because the window procedure receives no object to store into.
ViewRecord Record;

LRESULT CALLBACK RecordingView(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == SCI_SETTEXT) {
    Record.texts.push_back(lParam ? reinterpret_cast<const char*>(lParam) : "");
    return 1;
  }
  // An append extends the latest entry instead of adding one: setting "ab" and appending "cd" with
  // length 2 leaves the single entry "abcd". Before the first SCI_SETTEXT there is nothing to
  // extend, so the message goes to DefWindowProcA unrecorded.
  if (message == SCI_APPENDTEXT && lParam && !Record.texts.empty()) {
    Record.texts.back().append(reinterpret_cast<const char*>(lParam), wParam);  // zeros included
    return 0;
  }
  if (message == SCI_SETCODEPAGE) {
    Record.codePage = static_cast<int>(wParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Unicode controls, as Quillbox makes them.
HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int number) {
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 200, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(number)), GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

ArchiveUi::ArchiveUi() {
  InitCommonControls();
  WNDCLASSA view{};
  view.lpfnWndProc = RecordingView;
  view.hInstance = GetModuleHandleA(nullptr);
  view.lpszClassName = "QbRecordingCodeView";
  // From the second object on, this call fails because the name is taken. The result is ignored
  // since the first registration still serves.
  RegisterClassA(&view);
  window_ = CreateWindowExW(0, L"STATIC", L"archive test", WS_OVERLAPPEDWINDOW, 0, 0, 600, 500, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  tree = Child(window_, WC_TREEVIEWW, L"", TVS_HASLINES | TVS_HASBUTTONS, ArchiveTree);
  results = Child(window_, WC_LISTVIEWW, L"", LVS_REPORT, ResultsList);
  window.archiveTree = TreeView(tree);
  window.resultsList = ListView(results);
  window.archivePathField = Window(Child(window_, L"EDIT", L"", ES_READONLY, ArchivePathField));
  window.archiveFrame = Window(Child(window_, L"BUTTON", L"Archive", BS_GROUPBOX, ArchiveFrame));
  window.codeFrame = Window(Child(window_, L"BUTTON", L"Code", BS_GROUPBOX, CodeFrame));
  window.alwaysOnTop = Button(Child(window_, L"BUTTON", L"Always on top", BS_AUTOCHECKBOX, AlwaysOnTopBox));
  window.codeView = CodeViewControl(Child(window_, L"QbRecordingCodeView", L"", 0, CodeView));
  window.statusBar = StatusBarControl(CreateStatusWindowW(WS_CHILD | WS_VISIBLE, L"", window_, StatusBar));
  // Drops what an earlier object in the same process left in the shared record.
  ClearView();
}

ArchiveUi::~ArchiveUi() { DestroyWindow(window_); }

std::string ArchiveUi::Text(int controlNumber) const {
  wchar_t buffer[2048] = {};
  GetWindowTextW(ChildOfNumber(window_, controlNumber), buffer, 2048);
  return Utf8Of(buffer, wcslen(buffer));
}

std::string ArchiveUi::Status() const {
  // SB_GETTEXTW is given no buffer size, so the buffer itself must have room for the longest
  // status text plus its terminator.
  wchar_t buffer[2048] = {};
  SendMessageW(window.statusBar.Handle(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(buffer));
  return Utf8Of(buffer, wcslen(buffer));
}

std::vector<TreeNodePlan> ArchiveUi::Nodes() const {
  std::vector<TreeNodePlan> nodes;
  for (int i = 0; i < TreeItemCount(tree); ++i) {
    HTREEITEM item = TreeItemAt(tree, i);
    nodes.push_back({TreeItemText(tree, item), TreeItemDepth(tree, item)});
  }
  return nodes;
}

const ViewRecord& ArchiveUi::View() const { return Record; }

void ArchiveUi::ClearView() { Record = ViewRecord(); }

int ArchiveUi::IndexOfPath(const std::string& path) const {
  // Indexes are the same ones Nodes uses. With duplicate paths the first in that order wins.
  for (int i = 0; i < TreeItemCount(tree); ++i)
    if (TemplatePathOfItem(tree, i) == path) return i;
  return -1;
}
