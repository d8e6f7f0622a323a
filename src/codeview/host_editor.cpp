#include "codeview/host_editor.h"

#include <windows.h>

#include <new>

#include "platform/code_view_control.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/platform_state.h"
#include "platform/window.h"

void ShowHostButtons(bool shown) {
  for (int button : {CopyToHostButton, NewTabInHostButton})
    if (HWND b = Control(button)) Window(b).Show(shown);
}

void CopyCodeToClipboard() {
  CodeViewControl view(Control(CodeView));
  if (!view.Handle()) return;
  view.CopyRange(0, view.Length());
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

void SendTextToHost(unsigned kind) {
  if (!IsHostAlive()) {
    Env.HostWindow = nullptr;
    ShowHostButtons(false);
    return;
  }
  CodeViewControl view(Control(CodeView));
  long length = view.Handle() ? view.Length() : 0;
  if (length <= 0) return;  // an empty view sends nothing
  char* buffer = new (std::nothrow) char[static_cast<size_t>(length) + 1];
  if (!buffer) {
    ShowMessageBox("ERROR", "Could not allocate memory !", MB_ICONERROR);
    return;
  }
  view.GetText(length + 1, buffer);
  buffer[length] = '\0';
  COPYDATASTRUCT data;
  data.dwData = kind;
  data.cbData = static_cast<DWORD>(length) + 1;
  data.lpData = buffer;
  // Synchronous: the host has taken its copy when SendMessage returns.
  SendMessageA(Env.HostWindow, WM_COPYDATA, reinterpret_cast<WPARAM>(MainWindow), reinterpret_cast<LPARAM>(&data));
  delete[] buffer;
}

void AnnounceToHost() {
  if (!Env.HostWindow) return;  // a null window would post to Quillbox's own queue
  PostMessageA(Env.HostWindow, PluginStartedMessage, 0, reinterpret_cast<LPARAM>(MainWindow));
}

void NotifyHostClosing() {
  if (!Env.HostWindow) return;
  SetFocus(Env.HostWindow);
  SetForegroundWindow(Env.HostWindow);
  PostMessageA(Env.HostWindow, PluginClosingMessage, 0, 0);
}
