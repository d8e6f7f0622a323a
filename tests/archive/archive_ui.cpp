/*
 * Builds a hidden window holding the controls the archive code expects, so that tests can drive
 * that code and read back what it shows. The constructor registers each control under its number,
 * and the readers look controls up by that number or through the kept tree handle. The code view
 * is a plain window whose procedure notes the texts and code page it is sent in one shared record.
 */
#include "archive_ui.h"

#include <commctrl.h>

#include "archive/template_display.h"
#include "archive/tree_items.h"
#include "platform/controls.h"
#include "platform/scintilla_messages.h"

namespace {

// Shared by the whole process, because the window procedure is given no object: two ArchiveUi
// objects alive together would write into the same record.
ViewRecord Record;

LRESULT CALLBACK RecordingView(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == SCI_SETTEXT) {
    // A null text is kept as an empty string, so it still counts as one entry in texts.
    Record.texts.push_back(lParam ? reinterpret_cast<const char*>(lParam) : "");
    return 1;
  }
  if (message == SCI_SETCODEPAGE) {
    Record.codePage = static_cast<int>(wParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int number) {
  HWND control = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 200, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(number)), GetModuleHandleA(nullptr),
                                 nullptr);
  RegisterControl(number, control);
  return control;
}

}  // namespace

ArchiveUi::ArchiveUi() {
  InitCommonControls();
  WNDCLASSA view{};
  view.lpfnWndProc = RecordingView;
  view.hInstance = GetModuleHandleA(nullptr);
  view.lpszClassName = "QbRecordingCodeView";
  // For a second ArchiveUi in the same process this call fails, as the class still exists; the
  // first registration then serves.
  RegisterClassA(&view);
  window_ = CreateWindowExA(0, "STATIC", "archive test", WS_OVERLAPPEDWINDOW, 0, 0, 600, 500, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  tree = Child(window_, WC_TREEVIEWA, "", TVS_HASLINES | TVS_HASBUTTONS, ArchiveTree);
  results = Child(window_, WC_LISTVIEWA, "", LVS_REPORT, ResultsList);
  Child(window_, "EDIT", "", ES_READONLY, ArchivePathField);
  Child(window_, "BUTTON", "Archive", BS_GROUPBOX, ArchiveFrame);
  Child(window_, "BUTTON", "Code", BS_GROUPBOX, CodeFrame);
  Child(window_, "BUTTON", "Always on top", BS_AUTOCHECKBOX, AlwaysOnTopBox);
  Child(window_, "QbRecordingCodeView", "", 0, CodeView);
  RegisterControl(StatusBar, CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", window_, StatusBar));
  // Drops what an earlier ArchiveUi left in the shared record.
  ClearView();
}

ArchiveUi::~ArchiveUi() { DestroyWindow(window_); }

std::string ArchiveUi::Text(int controlNumber) const {
  // Longer texts are cut to 2047 characters and the terminating zero.
  char buffer[2048] = {};
  GetWindowTextA(Control(controlNumber), buffer, sizeof buffer);
  return buffer;
}

std::string ArchiveUi::Status() const {
  char buffer[2048] = {};
  SendMessageA(Control(StatusBar), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

std::vector<TreeNodePlan> ArchiveUi::Nodes() const {
  std::vector<TreeNodePlan> nodes;
  for (int i = 0; i < TreeItemCount(tree); ++i) {
    HTREEITEM item = TreeItemAt(tree, i);
    nodes.push_back({TreeItemText(tree, item), TreeItemDepth(tree, item)});
  }
  return nodes;
}

// The reference is to the live record, so later messages and ClearView() change what the caller
// sees.
const ViewRecord& ArchiveUi::View() const { return Record; }

void ArchiveUi::ClearView() { Record = ViewRecord(); }

int ArchiveUi::IndexOfPath(const std::string& path) const {
  for (int i = 0; i < TreeItemCount(tree); ++i)
    if (TemplatePathOfItem(tree, i) == path) return i;
  return -1;
}
