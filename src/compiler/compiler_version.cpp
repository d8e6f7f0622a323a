#include "compiler/compiler_version.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/text.h"

namespace {

constexpr size_t OutputBufferSize = 1024;
constexpr DWORD MaxReadSize = 500;

std::string UpperCase(std::string text) {
  for (char& c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || u >= 0xE0) c = static_cast<char>(u - 0x20);
  }
  return text;
}

void RemoveAll(std::string& text, const std::string& part) {
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p)) text.erase(p, part.size());
}

// Reads the compiler's output, in whatever pieces it comes, until its first line is complete,
// the output ends or the time-out passes (a slow start, or a child process that inherited the
// output and keeps it open). What has been read by then counts. A compiler that has not
// completed its line by the time-out is ended; one that has is left to end by itself (ended
// now, it could be in the middle of starting a process of its own).
std::string ReadFirstLine(HANDLE pipe, HANDLE process) {
  std::vector<char> buffer(OutputBufferSize);
  size_t filled = 0;
  DWORD started = GetTickCount();
  while (filled < buffer.size() && !FirstLineComplete(std::string(buffer.data(), filled))) {
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) break;  // the output has ended
    if (available == 0) {
      if (GetTickCount() - started > VersionCheckTimeoutMs) break;
      Sleep(10);
      continue;
    }
    DWORD wanted = std::min<DWORD>({available, MaxReadSize, static_cast<DWORD>(buffer.size() - filled)});
    DWORD got = 0;
    if (!ReadFile(pipe, buffer.data() + filled, wanted, &got, nullptr)) break;
    filled += got;
  }
  std::string output(buffer.data(), filled);
  if (!FirstLineComplete(output) && WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 1);
  return output;
}

std::string RunVersionCommand(const std::string& compilerPath) {
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return std::string();
  // Only the write end belongs to the compiler.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.wShowWindow = SW_HIDE;
  startup.hStdOutput = writeEnd;
  PROCESS_INFORMATION process = {};
  std::wstring commandLine = Wide("\"" + compilerPath + "\" /VERSION");
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                      &startup, &process)) {
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
    return std::string();
  }
  CloseHandle(writeEnd);  // so that the pipe reports its end when the compiler exits
  std::string version = VersionTextFromOutput(ReadFirstLine(readEnd, process.hProcess));
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(readEnd);
  return version;
}

}  // namespace

bool FirstLineComplete(const std::string& output) { return output.find_first_of(std::string("\r\0", 2)) != std::string::npos; }

std::string VersionTextFromOutput(const std::string& bytes) {
  std::string text = bytes.substr(0, bytes.find('\0'));
  text = UpperCase(text.substr(0, text.find('\r')));
  size_t v = text.find('V');
  if (text.empty() || v == std::string::npos) return text;
  // 1-based positions: p of the 'V', q of the first '(' after it (0 when none).
  long p = static_cast<long>(v) + 1;
  size_t paren = text.find('(', v);
  long q = paren == std::string::npos ? 0 : static_cast<long>(paren) + 1;
  long count = q - p - 2;
  text = count < 1 ? std::string() : text.substr(static_cast<size_t>(p), static_cast<size_t>(count));
  for (const char* part : {"PUREBASIC", "WINDOWS", "X86", "(", ")", "-"}) RemoveAll(text, part);
  return Trim(text);
}

bool IsNewerThan402(const std::string& versionText) {
  const std::string reference = "4.02";
  size_t n = versionText.size() < reference.size() ? versionText.size() : reference.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char a = static_cast<unsigned char>(versionText[i]);
    unsigned char b = static_cast<unsigned char>(reference[i]);
    if (a != b) return a > b;
  }
  return versionText.size() > reference.size();
}

std::string PureBasicPrefsFolder() { return GetSpecialFolder(CsidlAppData) + "\\Purebasic\\"; }

void SetFoldersForVersion(const std::string& versionText, const std::string& compilerPath) {
  if (IsNewerThan402(versionText)) {
    Env.PrefsFolder = PureBasicPrefsFolder();
    Env.TempFolder = SystemTempFolder();
  } else {
    Env.PrefsFolder = Env.PureBasicFolder;
    Env.TempFolder = FolderPart(compilerPath);
  }
}

std::string CheckCompilerVersion(const std::string& compilerPath) {
  std::string version = RunVersionCommand(compilerPath);
  SetFoldersForVersion(version, compilerPath);
  return version;
}
