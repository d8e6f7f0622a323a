/*
 * Starts Quillbox as a separate process, finds its windows by process id, title or control number,
 * reads its controls through messages and feeds it keyboard input. A test prepares a program
 * folder and perhaps the registry, then starts the process; the main window found at that point is
 * the default for later control lookups, the status bar and closing. Queries that need a pointer
 * place their structure and text in a RemoteBuffer, send the message, and copy the answer back.
 * Since the other process reacts in its own time, window searches and focus changes are polled
 * through WaitFor.
 */
#include "support/e2e_driver.h"

#include <commctrl.h>

#include "platform/code_pages.h"
#include "support/build_paths.h"
#include "support/scoped_registry_value.h"

namespace e2e {

namespace {

const char InstallationKey[] = "Software\\Classes\\PureBasic.exe\\shell\\open\\command";

// Carries the criteria and the result through the single LPARAM that EnumWindows passes on.
struct WindowSearch {
  DWORD processId;
  const std::string* title;
  bool visibleOnly;
  HWND found;
};

// Returning FALSE ends the enumeration, so the first match wins. The process check comes before
// WindowText, which keeps text requests from being sent to windows of other processes.
BOOL CALLBACK MatchTopLevel(HWND window, LPARAM param) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId) return TRUE;
  if (search->visibleOnly && !IsWindowVisible(window)) return TRUE;
  if (WindowText(window) != *search->title) return TRUE;
  search->found = window;
  return FALSE;
}

struct ChildSearch {
  int number;
  HWND found;
};

// EnumChildWindows also visits grandchildren, so a control inside a panel is found from the main
// window.
BOOL CALLBACK MatchChild(HWND window, LPARAM param) {
  ChildSearch* search = reinterpret_cast<ChildSearch*>(param);
  if (GetDlgCtrlID(window) != search->number) return TRUE;
  search->found = window;
  return FALSE;
}

BOOL CALLBACK TakeStaticText(HWND child, LPARAM param) {
  std::string text = WindowText(child);
  if (ClassOf(child) != "Static" || text.empty()) return TRUE;
  *reinterpret_cast<std::string*>(param) = text;
  return FALSE;
}

struct BoxSearch {
  DWORD processId;
  std::string found;
};

// Returns TRUE even after a match so that several boxes are gathered, as in "Quillbox: first text;
// Setup: second text". The class "#32770" belongs to standard dialogs in general, so another
// visible dialog of the process is listed as well.
BOOL CALLBACK CollectMessageBox(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<BoxSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && IsWindowVisible(window) && ClassOf(window) == "#32770")
    search->found += (search->found.empty() ? "" : "; ") + WindowText(window) + ": " + MessageBoxText(window);
  return TRUE;
}

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, 0));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  // These keys share scan codes with the number pad, and the extended flag tells them apart. The
  // range from VK_END to VK_DOWN covers End, Home and the four arrows.
  if (virtualKey == VK_PRIOR || virtualKey == VK_NEXT || (virtualKey >= VK_END && virtualKey <= VK_DOWN) ||
      virtualKey == VK_INSERT || virtualKey == VK_DELETE)
    input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  return input;
}

// Events passed in one SendInput call are inserted as a block, with no other input between them.
void SendKeys(std::initializer_list<INPUT> inputs) {
  std::vector<INPUT> list(inputs);
  SendInput(static_cast<UINT>(list.size()), list.data(), sizeof(INPUT));
}

}  // namespace

void RegisterInstallation(const std::string& installFolder) {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, InstallationKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  std::string command = OpenCommandFor(installFolder);
  // A null value name sets the key's default value. The size of a REG_SZ counts the terminator,
  // hence the extra byte.
  RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                 static_cast<DWORD>(command.size() + 1));
  RegCloseKey(key);
}

void RegisterStandInInstallation() { RegisterInstallation(StandInInstallation()); }

void RemoveInstallationRegistration() { RegDeleteKeyA(HKEY_CURRENT_USER, InstallationKey); }

ProgramFolder::ProgramFolder(bool withLibraries, const std::string& name) : folder_(name) {
  CopyIn(BinFolder() + "Quillbox.exe", "Quillbox.exe");
  if (withLibraries) {
    CopyIn(StandInInstallation() + "Compilers\\Scintilla.dll", "Scintilla.dll");
    CopyIn(StandInInstallation() + "Library SDK\\Syntax Highlighting\\SyntaxHilighting.dll", "SyntaxHilighting.dll");
  }
}

std::string ReopenArchiveSettings(const std::string& archive) {
  return "[Options]\r\nOption_ReloadLastArchive = 1\r\nLastArchive = " + archive + "\r\n";
}

void ProgramFolder::WriteSettings(const std::string& bytes) const { WriteFileBytes(SettingsPath(), bytes); }

std::string ProgramFolder::ReadSettings() const { return ReadFileBytes(SettingsPath()); }

void ProgramFolder::CopyIn(const std::string& sourcePath, const std::string& name) const {
  CopyFileW(Wide(sourcePath).c_str(), Wide(folder_.Path() + name).c_str(), FALSE);
}

// A failed allocation leaves the address null: Write and Read then return false, and callers check
// Address() before sending a message. The process handle is only borrowed and must stay open until
// the destructor has freed the memory.
RemoteBuffer::RemoteBuffer(HANDLE process, size_t size)
    : process_(process),
      address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)),
      size_(size) {}

RemoteBuffer::~RemoteBuffer() {
  if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

bool RemoteBuffer::Write(const void* bytes, size_t size, size_t offset) const {
  // A range that does not fit is refused whole, not shortened. A partial transfer also counts as
  // failure.
  if (!address_ || offset + size > size_) return false;
  SIZE_T written = 0;
  return WriteProcessMemory(process_, At(offset), bytes, size, &written) && written == size;
}

bool RemoteBuffer::Read(void* bytes, size_t size, size_t offset) const {
  if (!address_ || offset + size > size_) return false;
  SIZE_T read = 0;
  return ReadProcessMemory(process_, At(offset), bytes, size, &read) && read == size;
}

std::string RemoteBuffer::ReadWideString(size_t offset, size_t maxLength) const {
  if (offset >= size_) return std::string();
  // Shortens the request to what the buffer holds: 1024 characters asked for 100 bytes before the
  // end become 50, at two bytes each. If the text fills that length without a NUL, the local
  // string's own terminator still stops wcslen.
  if (maxLength > (size_ - offset) / sizeof(wchar_t)) maxLength = (size_ - offset) / sizeof(wchar_t);
  std::wstring text(maxLength, L'\0');
  if (!Read(&text[0], maxLength * sizeof(wchar_t), offset)) return std::string();
  return Utf8Of(text.c_str(), wcslen(text.c_str()));
}

std::string RemoteBuffer::ReadString(size_t offset, size_t maxLength) const {
  if (offset >= size_) return std::string();
  if (maxLength > size_ - offset) maxLength = size_ - offset;
  std::string text(maxLength, '\0');
  if (!Read(&text[0], maxLength, offset)) return std::string();
  text.resize(text.find('\0') == std::string::npos ? maxLength : text.find('\0'));
  return text;
}

// TerminateProcess returns before the process has ended, so the wait gives it up to five seconds
// to finish.
QuillboxProcess::~QuillboxProcess() {
  if (!process_) return;
  if (IsRunning()) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

bool QuillboxProcess::Launch(const std::string& exePath, const std::string& arguments) {
  // The quotes keep a path with spaces together as the first argument. CreateProcessW may write
  // into the command line, so it gets a modifiable string of its own.
  std::wstring commandLine = Wide("\"" + exePath + "\"" + (arguments.empty() ? "" : " " + arguments));
  std::wstring folder = Wide(exePath.substr(0, exePath.find_last_of('\\') + 1));
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(Wide(exePath).c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &info))
    return false;
  // The thread handle has no further use. The process handle is kept for waiting, exit codes and
  // remote memory until the destructor closes it.
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  processId_ = info.dwProcessId;
  return true;
}

bool QuillboxProcess::Start(const ProgramFolder& folder, const std::string& arguments, DWORD timeout) {
  // If the window never appears this returns false with the process still held, and the destructor
  // ends it.
  return Launch(folder.ExePath(), arguments) && WaitForMainWindow(timeout) != nullptr;
}

HWND QuillboxProcess::FindWindowTitled(const std::string& title) const {
  WindowSearch search = {processId_, &title, true, nullptr};
  EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string QuillboxProcess::ShownMessageBoxes() const {
  BoxSearch search = {processId_, std::string()};
  EnumWindows(CollectMessageBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND QuillboxProcess::WaitForWindowTitled(const std::string& title, DWORD timeout) const {
  HWND found = nullptr;
  // The lambda stores each attempt in found, so after a timeout the last null is returned.
  WaitFor([&] { return (found = FindWindowTitled(title)) != nullptr; }, timeout);
  return found;
}

HWND QuillboxProcess::WaitForMainWindow(DWORD timeout) {
  mainWindow_ = WaitForWindowTitled("Quillbox", timeout);
  return mainWindow_;
}

HWND QuillboxProcess::Control(int number, HWND top) const {
  ChildSearch search = {number, nullptr};
  HWND in = top ? top : mainWindow_;
  if (!in) return nullptr;
  EnumChildWindows(in, MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND QuillboxProcess::StatusBar() const {
  // Searches by class and among direct children only, unlike Control.
  return mainWindow_ ? FindWindowExW(mainWindow_, nullptr, STATUSCLASSNAMEW, nullptr) : nullptr;
}

bool QuillboxProcess::Close(DWORD timeout) {
  // Posted, not sent, so a dialog opened while closing cannot block the caller. Without a known
  // main window nothing is posted and only the wait remains.
  if (mainWindow_) PostMessageA(mainWindow_, WM_CLOSE, 0, 0);
  return WaitForExit(timeout);
}

bool QuillboxProcess::WaitForExit(DWORD timeout) {
  return process_ && WaitForSingleObject(process_, timeout) == WAIT_OBJECT_0;
}

// With no process launched ExitCode gives 0, which counts as not running.
bool QuillboxProcess::IsRunning() const { return ExitCode() == STILL_ACTIVE; }

DWORD QuillboxProcess::ExitCode() const {
  DWORD code = 0;
  if (!process_ || !GetExitCodeProcess(process_, &code)) return 0;
  return code;
}

std::vector<TreeItem> QuillboxProcess::TreeItems(HWND tree) const {
  std::vector<TreeItem> items;
  const size_t textSize = 1024;
  // One block holds the TVITEMW at offset 0 and the text right behind it. The pszText pointer has
  // to be an address in the other process, because the control there writes through it.
  RemoteBuffer buffer(process_, sizeof(TVITEMW) + textSize * sizeof(wchar_t));
  if (!buffer.Address()) return items;
  HTREEITEM selected = reinterpret_cast<HTREEITEM>(Send(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  // A std::function lets the lambda call itself. The loop follows siblings and the recursion goes
  // into children right after their parent, so A with child B, followed by C, gives A at depth 0,
  // B at 1 and C at 0.
  std::function<void(HTREEITEM, int)> walk = [&](HTREEITEM item, int depth) {
    for (; item; item = reinterpret_cast<HTREEITEM>(Send(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                         reinterpret_cast<LPARAM>(item)))) {
      TVITEMW query = {};
      query.mask = TVIF_TEXT | TVIF_STATE | TVIF_HANDLE;
      query.hItem = item;
      query.stateMask = TVIS_EXPANDED;
      query.pszText = static_cast<wchar_t*>(buffer.At(sizeof(TVITEMW)));
      query.cchTextMax = static_cast<int>(textSize);
      // Written anew for each item because the control fills in the structure and may replace
      // pszText.
      buffer.Write(&query, sizeof query);
      // Empties the text area so that a failed request does not return the previous item's text.
      buffer.Write(L"", sizeof(wchar_t), sizeof(TVITEMW));
      Send(tree, TVM_GETITEMW, 0, buffer.Param());
      TVITEMW answer = {};
      buffer.Read(&answer, sizeof answer);
      TreeItem entry;
      entry.handle = item;
      entry.text = buffer.ReadWideString(sizeof(TVITEMW), textSize);
      entry.depth = depth;
      entry.selected = item == selected;
      entry.expanded = (answer.state & TVIS_EXPANDED) != 0;
      items.push_back(entry);
      walk(reinterpret_cast<HTREEITEM>(Send(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))),
           depth + 1);
    }
  };
  walk(reinterpret_cast<HTREEITEM>(Send(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)), 0);
  return items;
}

int QuillboxProcess::SelectedTreeIndex(HWND tree) const {
  std::vector<TreeItem> items = TreeItems(tree);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].selected) return static_cast<int>(i);
  return -1;
}

std::string QuillboxProcess::SelectedTreePath(HWND tree) const {
  std::vector<TreeItem> items = TreeItems(tree);
  int at = SelectedTreeIndex(tree);
  // SelectedTreeIndex reads the tree again, so its index may not fit the first list if the tree
  // changed in between.
  if (at < 0 || at >= static_cast<int>(items.size())) return std::string();
  std::string path = items[at].text;
  // Steps back through the list to the nearest earlier item of a smaller depth, once per level.
  // With A0, B1, C2, D1, E2 and E selected, the first pass stops at D and the second skips C and B
  // to reach A, giving "A/D/E".
  for (int depth = items[at].depth; depth > 0; --depth) {
    while (items[at].depth >= depth) --at;
    path = items[at].text + "/" + path;
  }
  return path;
}

std::vector<std::string> QuillboxProcess::ListRows(HWND list) const {
  std::vector<std::string> rows;
  const size_t textSize = 1024;
  RemoteBuffer buffer(process_, sizeof(LVITEMW) + textSize * sizeof(wchar_t));
  if (!buffer.Address()) return rows;
  int count = static_cast<int>(Send(list, LVM_GETITEMCOUNT));
  for (int i = 0; i < count; ++i) {
    LVITEMW query = {};
    query.iSubItem = 0;
    query.pszText = static_cast<wchar_t*>(buffer.At(sizeof(LVITEMW)));
    query.cchTextMax = static_cast<int>(textSize);
    buffer.Write(&query, sizeof query);
    buffer.Write(L"", sizeof(wchar_t), sizeof(LVITEMW));
    // The row travels in wParam and the column in iSubItem. The text lies behind the structure, as
    // in TreeItems.
    Send(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), buffer.Param());
    rows.push_back(buffer.ReadWideString(sizeof(LVITEMW), textSize));
  }
  return rows;
}

int QuillboxProcess::SelectedListRow(HWND list) const {
  // Starting at -1 makes the search include the first row.
  return static_cast<int>(Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

LRESULT QuillboxProcess::SciCall(HWND view, UINT message, WPARAM wParam, LPARAM lParam) const {
  return Send(view, message, wParam, lParam);
}

LRESULT QuillboxProcess::SciCallWithBuffer(HWND view, UINT message, WPARAM wParam, const std::string& in,
                                           std::string* out, size_t outSize) const {
  // Sized for the larger direction plus one zero byte, so the input is terminated: 5 bytes in and
  // 20 out allocate 21. The output is copied as raw bytes, zeros included, and stays untouched if
  // the allocation fails.
  size_t size = in.size() > outSize ? in.size() : outSize;
  RemoteBuffer buffer(process_, size + 1);
  if (!buffer.Address()) return 0;
  std::string bytes = in;
  bytes.resize(size + 1, '\0');
  buffer.Write(bytes.data(), bytes.size());
  LRESULT result = Send(view, message, wParam, buffer.Param());
  if (out) {
    out->assign(outSize, '\0');
    if (outSize) buffer.Read(&(*out)[0], outSize);
  }
  return result;
}

std::string QuillboxProcess::CodeViewText(HWND view) const {
  const UINT SciGetLength = 2006, SciGetText = 2182;
  size_t length = static_cast<size_t>(Send(view, SciGetLength));
  std::string text;
  // The extra byte leaves room for the terminator, which the resize below removes. Cutting by the
  // reported length instead of at a NUL keeps zeros within the document.
  SciCallWithBuffer(view, SciGetText, length + 1, std::string(), &text, length + 1);
  text.resize(length);
  return text;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  // A timeout looks the same to the caller as a genuine answer of 0.
  if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result)) return 0;
  return static_cast<LRESULT>(result);
}

std::string WindowText(HWND window) {
  wchar_t text[1024] = {};
  // Cross-process WM_GETTEXT is marshalled; GetWindowText would not ask a window of another process.
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &copied);
  text[1023] = L'\0';
  return Utf8Of(text, wcslen(text));
}

void SetTextOf(HWND window, const std::string& text) {
  std::wstring wide = Wide(text);
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), SMTO_ABORTIFHUNG, 5000, &result);
}

std::string MessageBoxText(HWND box) {
  std::string text;
  EnumChildWindows(box, TakeStaticText, reinterpret_cast<LPARAM>(&text));
  return text;
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

RECT ScreenRectOf(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return r;
}

RECT ClientRectOf(HWND window) {
  RECT r = {};
  GetClientRect(window, &r);
  return r;
}

RECT RectInParent(HWND window) {
  RECT r = ScreenRectOf(window);
  HWND parent = GetAncestor(window, GA_PARENT);
  // The RECT is mapped as two points, its corners. A window at screen 300,200 whose parent's
  // client area starts at 100,50 yields 200,150.
  if (parent && parent != GetDesktopWindow()) MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void ClickButton(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

// SendInput goes to whatever has the keyboard focus, so the target window must be in front first.
void PressKey(WORD virtualKey, DWORD holdMs) {
  SendKeys({KeyInput(virtualKey, false)});
  Sleep(holdMs);
  SendKeys({KeyInput(virtualKey, true)});
  Sleep(30);
}

// The modifier goes down first and up last, so it spans the whole key press: with the default
// hold, at least 30 + 120 + 30 = 180 ms.
void PressKeyWith(WORD modifier, WORD virtualKey, DWORD holdMs) {
  SendKeys({KeyInput(modifier, false)});
  Sleep(30);
  PressKey(virtualKey, holdMs);
  SendKeys({KeyInput(modifier, true)});
  Sleep(30);
}

void PressShortcutKey(HWND window, WORD virtualKey) {
  Sleep(150);                               // quiet, as between two key presses
  PostMessageA(window, WM_NULL, 0, 0);      // a poll just before the press: it must not matter
  Sleep(15);
  SendKeys({KeyInput(virtualKey, false)});  // the key-down message polls at once
  // Above the 50 ms that Wine needs to register a key, yet below the poll's 100 ms interval.
  Sleep(60);
  SendKeys({KeyInput(virtualKey, true)});   // released before the interval is over
  Sleep(150);
}

void PressShortcutKeyWith(HWND window, WORD modifier, WORD virtualKey) {
  SendKeys({KeyInput(modifier, false)});
  PressShortcutKey(window, virtualKey);  // which waits long enough for the modifier to be seen
  SendKeys({KeyInput(modifier, true)});
  Sleep(30);
}

void TypeText(const std::string& text) {
  // Sends one press and release per UTF-16 unit, so a character outside the basic plane takes two
  // pairs. The virtual key stays 0, as KEYEVENTF_UNICODE requires.
  for (wchar_t c : Wide(text)) {
    INPUT down = {};
    down.type = INPUT_KEYBOARD;
    down.ki.wScan = static_cast<WORD>(c);
    down.ki.dwFlags = KEYEVENTF_UNICODE;
    INPUT up = down;
    up.ki.dwFlags |= KEYEVENTF_KEYUP;
    SendKeys({down, up});
    Sleep(10);
  }
}

bool BringToFront(HWND window) {
  SetForegroundWindow(window);
  // The system may refuse or delay the switch, so the actual foreground window decides the result.
  return WaitFor([&] { return GetForegroundWindow() == window; }, 2000);
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeout) {
  DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    // The condition is tried at least once, even with a timeout of 0. Unsigned subtraction stays
    // right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (GetTickCount() - start >= timeout) return false;
    Sleep(20);
  }
}

}  // namespace e2e
