#include "codeview/host_editor.h"

#include <windows.h>

#include <new>

#include "codeview/scintilla_messages.h"
#include "shell/controls.h"
#include "shell/environment.h"
#include "shell/main_window.h"
#include "shell/message_box.h"

namespace {

LRESULT CodeViewLength(HWND view) { return view ? SendMessageA(view, SCI_GETLENGTH, 0, 0) : 0; }

void HideHostButtons() {
  if (HWND b = Control(CopyToHostButton)) ShowWindow(b, SW_HIDE);
  if (HWND b = Control(NewTabInHostButton)) ShowWindow(b, SW_HIDE);
}

}  // namespace

void CopyCodeToClipboard() {
  HWND view = Control(CodeView);
  if (!view) return;
  SendMessageA(view, SCI_COPYRANGE, 0, CodeViewLength(view));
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
    HideHostButtons();
    return;
  }
  HWND view = Control(CodeView);
  LRESULT length = CodeViewLength(view);
  if (length <= 0) return;  // an empty view sends nothing
  char* buffer = new (std::nothrow) char[static_cast<size_t>(length) + 1];
  if (!buffer) {
    ShowMessageBox("ERROR", "Could not allocate memory !", MB_ICONERROR);
    return;
  }
  SendMessageA(view, SCI_GETTEXT, static_cast<WPARAM>(length) + 1, reinterpret_cast<LPARAM>(buffer));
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
