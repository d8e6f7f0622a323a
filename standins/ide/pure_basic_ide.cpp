// Stand-in for the PureBasic IDE (PureBasic.exe) of the stand-in installation: it writes down how
// it was started, so that tests can check what a program handed to the IDE, and ends.
//
//   PureBasic.exe <arguments as the real IDE takes them: the source files to open>
//
// The log file is named by the environment variable QB_IDE_LOG (the starting program's
// environment is inherited); without it the stand-in does nothing. Lines, UTF-8, appended:
//   start <argument count>
//   arg <n> <argument>               each argument as CommandLineToArgvW splits the command line
//   file <n> <size in bytes>         for an argument that names an existing file, its size
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return std::string();
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &bytes[0], length, nullptr, nullptr);
  bytes.resize(static_cast<size_t>(length - 1));
  return bytes;
}

void Append(const wchar_t* logPath, const std::string& text) {
  HANDLE file = CreateFileW(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  wchar_t logPath[1024] = {};
  DWORD length = GetEnvironmentVariableW(L"QB_IDE_LOG", logPath, sizeof logPath / sizeof logPath[0]);
  if (length == 0 || length >= sizeof logPath / sizeof logPath[0]) return 0;
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return 1;
  std::string log = "start " + std::to_string(count - 1) + "\n";
  for (int n = 1; n < count; ++n) {
    log += "arg " + std::to_string(n) + " " + Utf8(arguments[n]) + "\n";
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (GetFileAttributesExW(arguments[n], GetFileExInfoStandard, &data) &&
        !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      log += "file " + std::to_string(n) + " " +
             std::to_string((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) + "\n";
  }
  LocalFree(arguments);
  Append(logPath, log);
  return 0;
}
