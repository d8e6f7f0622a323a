// Driver for end-to-end tests: runs the real Quillbox.exe in the test's Wine session and
// looks at it from outside, the way a user or a peer program would.
//
//   e2e::RegisterStandInInstallation();              // the registry names the stand-in PureBasic
//   e2e::ProgramFolder folder;                       // scratch folder holding a copy of Quillbox.exe
//   folder.WriteSettings("[Window]\r\nLastWindowX = 40\r\n");
//   e2e::QuillboxProcess app;
//   ASSERT_TRUE(app.Start(folder));                  // starts it and waits for its main window
//   HWND tree = app.Control(ArchiveTree);            // controls by number, inside their panels
//   std::vector<e2e::TreeItem> items = app.TreeItems(tree);
//   e2e::PressShortcutKey(app.MainWindow(), VK_F5);  // SendInput, seen by exactly one key poll
//   e2e::TypeText("OpenWindow");                     // into the focused control
//   ASSERT_TRUE(app.Close());                        // WM_CLOSE, then waits for the process to end
//   std::string ini = folder.ReadSettings();
//
// Every message to the other process goes through SendMessageTimeout, so a hung or busy
// Quillbox fails the test instead of blocking it. Messages whose parameters point to memory
// (tree and list texts, SCI_* calls with pointers) use a RemoteBuffer allocated inside the
// Quillbox process: Windows marshals no pointers of messages from WM_USER upwards.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_folder.h"

namespace e2e {

constexpr DWORD DefaultTimeout = 10000;  // ms

// Writes HKCU\Software\Classes\PureBasic.exe\shell\open\command (default value
// "\"<install>PureBasic.exe\" \"%1\"") naming the stand-in installation, or another folder.
void RegisterStandInInstallation();
void RegisterInstallation(const std::string& installFolder);  // folder ends with '\'
void RemoveInstallationRegistration();

// Settings text whose [Options] group makes Quillbox reopen that archive at start; further
// [Options] keys may be appended directly, other groups after them.
std::string ReopenArchiveSettings(const std::string& archive);

// A program folder: Quillbox.exe copied from BinFolder(), optionally the stand-in DLLs beside it.
class ProgramFolder {
 public:
  // With a name, the folder of that name inside a scratch folder (a path in any script).
  explicit ProgramFolder(bool withLibraries = false, const std::string& name = "");
  const std::string& Path() const { return folder_.Path(); }  // ends with '\'
  std::string ExePath() const { return folder_.Path() + "Quillbox.exe"; }
  std::string SettingsPath() const { return folder_.Path() + "Quillbox.ini"; }
  void WriteSettings(const std::string& bytes) const;
  std::string ReadSettings() const;  // "" when there is none
  // Copies a file of BinFolder() or of the stand-in installation into the folder.
  void CopyIn(const std::string& sourcePath, const std::string& name) const;

 private:
  TestFolder folder_;
};

// Memory inside another process, for message parameters that point somewhere.
class RemoteBuffer {
 public:
  RemoteBuffer(HANDLE process, size_t size);
  ~RemoteBuffer();
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  void* Address() const { return address_; }
  LPARAM Param() const { return reinterpret_cast<LPARAM>(address_); }
  // At an offset into the buffer (for structures that point into the same buffer).
  void* At(size_t offset) const { return static_cast<char*>(address_) + offset; }
  bool Write(const void* bytes, size_t size, size_t offset = 0) const;
  bool Read(void* bytes, size_t size, size_t offset = 0) const;
  std::string ReadString(size_t offset, size_t maxLength) const;  // up to the first NUL
  // UTF-16 text of up to maxLength characters, up to the first NUL, as UTF-8.
  std::string ReadWideString(size_t offset, size_t maxLength) const;

 private:
  HANDLE process_;
  void* address_;
  size_t size_;
};

// Texts of the other process are read with the Unicode messages and given as UTF-8.
struct TreeItem {
  HTREEITEM handle = nullptr;
  std::string text;
  int depth = 0;         // 0 for top-level items
  bool selected = false;
  bool expanded = false;
};

// Quillbox.exe started by a test. The destructor ends a process that is still running.
class QuillboxProcess {
 public:
  QuillboxProcess() = default;
  ~QuillboxProcess();
  QuillboxProcess(const QuillboxProcess&) = delete;
  QuillboxProcess& operator=(const QuillboxProcess&) = delete;

  // Starts the exe (working folder: its own) and waits for the main window.
  bool Start(const ProgramFolder& folder, const std::string& arguments = "", DWORD timeout = DefaultTimeout);
  // Starts without waiting for a window (for start-ups that end without one).
  bool Launch(const std::string& exePath, const std::string& arguments = "");
  // The visible top-level window titled "Quillbox" of this process; nullptr after the timeout.
  HWND WaitForMainWindow(DWORD timeout = DefaultTimeout);
  HWND MainWindow() const { return mainWindow_; }
  // A top-level window of this process with that title (message boxes, Setup window), or nullptr.
  HWND FindWindowTitled(const std::string& title) const;
  // "caption: text" of each message box this process shows, for the report of a failed wait.
  std::string ShownMessageBoxes() const;
  HWND WaitForWindowTitled(const std::string& title, DWORD timeout = DefaultTimeout) const;

  // The control with that number (Win32 id) anywhere inside a window (default: the main window).
  HWND Control(int number, HWND top = nullptr) const;
  // The main window's status bar (nullptr before the main window is known).
  HWND StatusBar() const;

  // WM_CLOSE to the main window, then waits for the process to end.
  bool Close(DWORD timeout = DefaultTimeout);
  bool WaitForExit(DWORD timeout = DefaultTimeout);
  bool IsRunning() const;
  DWORD ExitCode() const;  // STILL_ACTIVE while it runs
  HANDLE Process() const { return process_; }
  DWORD ProcessId() const { return processId_; }

  // Trees and lists of the other process.
  std::vector<TreeItem> TreeItems(HWND tree) const;  // every item in tree order
  int SelectedTreeIndex(HWND tree) const;            // index into TreeItems, -1 when none
  // The texts of the selected node and its ancestors, joined by '/' ("" when none is selected).
  std::string SelectedTreePath(HWND tree) const;
  std::vector<std::string> ListRows(HWND list) const;  // texts of column 0
  int SelectedListRow(HWND list) const;              // -1 when none

  // The editing component: its text, and any call with a pointer (the buffer holds `in`
  // on the way in; its bytes after the call go to `out`).
  std::string CodeViewText(HWND view) const;
  LRESULT SciCall(HWND view, UINT message, WPARAM wParam, LPARAM lParam) const;
  LRESULT SciCallWithBuffer(HWND view, UINT message, WPARAM wParam, const std::string& in,
                            std::string* out = nullptr, size_t outSize = 0) const;

 private:
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  HWND mainWindow_ = nullptr;
};

// SendMessageTimeout with the driver's timeout; 0 when the call timed out or failed.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
std::string WindowText(HWND window);               // UTF-8, read with WM_GETTEXT as a Unicode window
void SetTextOf(HWND window, const std::string& text);  // UTF-8, sent as a Unicode WM_SETTEXT
std::string ClassOf(HWND window);
// The text of a message box: its static control that carries text (the other one is the icon).
std::string MessageBoxText(HWND box);
// The window's rectangle in its parent's client coordinates (screen for top-level windows).
RECT RectInParent(HWND window);
RECT ClientRectOf(HWND window);
RECT ScreenRectOf(HWND window);

// Clicks a button (posted BM_CLICK, so a modal dialog the click opens cannot block the driver).
void ClickButton(HWND button);
// A key pressed through SendInput and held (Wine needs > 50 ms for GetAsyncKeyState to see it).
void PressKey(WORD virtualKey, DWORD holdMs = 120);
void PressKeyWith(WORD modifier, WORD virtualKey, DWORD holdMs = 120);
// A shortcut key as a user taps it: a short press, after a quiet moment, released before the
// key poll's 100 ms interval is over, so that its key-down message is the one poll that sees it
// (a press held past the interval repeats, as a held key does). `window` is Quillbox's.
void PressShortcutKey(HWND window, WORD virtualKey);
// The same tap with a modifier (VK_SHIFT, VK_CONTROL) held around it.
void PressShortcutKeyWith(HWND window, WORD modifier, WORD virtualKey);
void TypeText(const std::string& text);  // a key press per character (UTF-8 text, any script)
// Makes a window the foreground window; true when it is.
bool BringToFront(HWND window);
// Polls the condition every 20 ms until it holds or the timeout passes.
bool WaitFor(const std::function<bool()>& condition, DWORD timeout = DefaultTimeout);

}  // namespace e2e
