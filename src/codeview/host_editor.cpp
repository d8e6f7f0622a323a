#include "codeview/host_editor.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <new>

#include "platform/code_view_control.h"
#include "platform/message_box.h"
#include "platform/platform_state.h"
#include "platform/window.h"

namespace {

// The shown text's length bytes and a terminating zero, or nullptr when there is no memory for
// them. Text that leaves Quillbox ends at its first zero for whoever takes it (the clipboard, the
// host editor), so the view's zero bytes become blanks: the rest of the template goes too, with
// its lines and columns where they were.
std::unique_ptr<char[]> TextToHandOn(const CodeViewControl& view, long length) {
  std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<size_t>(length) + 1]());
  if (!text) return nullptr;
  view.GetText(length + 1, text.get());
  text[static_cast<size_t>(length)] = '\0';
  std::replace(text.get(), text.get() + length, '\0', ' ');
  return text;
}

}  // namespace

void CopyCodeToClipboard(CodeViewControl view) {
  if (!view.Handle()) return;
  const long length = view.Length();
  if (std::unique_ptr<char[]> text = TextToHandOn(view, length))
    view.CopyText(length, text.get());
  else
    view.CopyRange(0, length);  // as far as the first zero byte, if any
}

bool IsHostAlive() {
  if (!Env.HostWindow) return false;
  DWORD processId = 0;
  GetWindowThreadProcessId(Env.HostWindow, &processId);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
  if (!process) return false;
  DWORD exitCode = 0;
  bool alive = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
  CloseHandle(process);
  return alive;
}

bool SendTextToHost(CodeViewControl view, unsigned kind) {
  if (!IsHostAlive()) {
    Env.HostWindow = nullptr;
    return false;
  }
  long length = view.Handle() ? view.Length() : 0;
  if (length <= 0) return true;  // an empty view sends nothing
  std::unique_ptr<char[]> text = TextToHandOn(view, length);
  if (!text) {
    ShowMessageBox("ERROR", "Could not allocate memory !", MB_ICONERROR);
    return true;
  }
  COPYDATASTRUCT data;
  data.dwData = kind;
  data.cbData = static_cast<DWORD>(length) + 1;
  data.lpData = text.get();
  // Synchronous: the host has taken its copy when SendMessage returns.
  SendMessageA(Env.HostWindow, WM_COPYDATA, reinterpret_cast<WPARAM>(main_window::Handle), reinterpret_cast<LPARAM>(&data));
  return true;
}

void AnnounceToHost() {
  if (!Env.HostWindow) return;  // a null window would post to Quillbox's own queue
  PostMessageA(Env.HostWindow, PluginStartedMessage, 0, reinterpret_cast<LPARAM>(main_window::Handle));
}

void NotifyHostClosing() {
  if (!Env.HostWindow) return;
  SetFocus(Env.HostWindow);
  SetForegroundWindow(Env.HostWindow);
  PostMessageA(Env.HostWindow, PluginClosingMessage, 0, 0);
}
