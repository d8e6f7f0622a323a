// Stand-in for the host editor Ozmire: a window that starts Quillbox as its plug-in and
// writes down every plug-in message it receives, so tests can check what arrived.
//
//   OzmireHost.exe "<log file>" ["<Quillbox.exe>"]
//
// Without a Quillbox path it only opens its window (for tests that play the plug-in themselves).
// Log lines (one per event, appended and flushed at once):
//   window <own hwnd>
//   started <pid>            | start-failed <error>
//   announce <wParam> <lParam>                                   (0x414)
//   copydata <wParam> <dwData> <cbData> <bytes as hex>           (WM_COPYDATA)
//   closing <wParam> <lParam> focus <0|1> foreground <0|1>       (0x412)
//   exited <exit code>        the plug-in process ended
// WM_CLOSE ends the host.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr UINT PluginStarted = 0x414;
constexpr UINT PluginClosing = 0x412;

std::wstring LogPath;

void Log(const std::string& line) {
  HANDLE file = CreateFileW(LogPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

std::string Number(unsigned long long value) { return std::to_string(value); }

std::string Hex(const unsigned char* bytes, size_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PluginStarted:
      Log("announce " + Number(wParam) + " " + Number(static_cast<ULONG_PTR>(lParam)));
      return 0;
    case PluginClosing:
      Log("closing " + Number(wParam) + " " + Number(static_cast<ULONG_PTR>(lParam)) + " focus " +
          Number(GetFocus() == window) + " foreground " + Number(GetForegroundWindow() == window));
      return 0;
    case WM_COPYDATA: {
      const COPYDATASTRUCT* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (!data) return 0;
      Log("copydata " + Number(wParam) + " " + Number(data->dwData) + " " + Number(data->cbData) + " " +
          Hex(static_cast<const unsigned char*>(data->lpData), data->lpData ? data->cbData : 0));
      return 1;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HANDLE StartPlugin(const std::wstring& exe, HWND host) {
  std::wstring commandLine = L"\"" + exe + L"\" Ozmire " + std::to_wstring(reinterpret_cast<ULONG_PTR>(host));
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back(L'\0');
  if (!CreateProcessW(exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    Log("start-failed " + Number(GetLastError()));
    return nullptr;
  }
  CloseHandle(info.hThread);
  Log("started " + Number(info.dwProcessId));
  return info.hProcess;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments || count < 2) return 2;
  LogPath = arguments[1];
  std::wstring pluginExe = count >= 3 ? arguments[2] : L"";
  LocalFree(arguments);

  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = HostProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"OzmireHost";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowW(L"OzmireHost", L"Ozmire", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 200, nullptr,
                              nullptr, instance, nullptr);
  if (!window) return 1;
  Log("window " + Number(reinterpret_cast<ULONG_PTR>(window)));

  HANDLE plugin = pluginExe.empty() ? nullptr : StartPlugin(pluginExe, window);
  for (;;) {
    DWORD waitCount = plugin ? 1 : 0;
    DWORD woken = MsgWaitForMultipleObjects(waitCount, &plugin, FALSE, INFINITE, QS_ALLINPUT);
    if (plugin && woken == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(plugin, &code);
      Log("exited " + Number(code));
      CloseHandle(plugin);
      plugin = nullptr;
      continue;
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        if (plugin) CloseHandle(plugin);
        return 0;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}
