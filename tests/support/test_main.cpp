// The main function of every test program: each test starts and ends with the program's state as
// it is at start-up (ResetProgramState), so no test sees what another one left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/message_box.h"
#include "shell/shell_state.h"

namespace {

// A test that hangs would otherwise hold its program until CTest's timeout ends it without a
// word (the brief output names no test that has not ended). The watchdog ends the program
// after QB_TEST_TIME_LIMIT seconds of one test (240 by default), naming the test and the
// windows this program has open, such as a dialog that waits for an answer.
std::atomic<DWORD> TestStartedAt{0};  // GetTickCount() of the running test's start, 0 between tests
std::string RunningTest;              // written before TestStartedAt is set

BOOL CALLBACK ReportWindow(HWND window, LPARAM) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  char name[64] = {}, title[512] = {};
  wchar_t wide[256] = {};
  GetClassNameA(window, name, sizeof name);
  // Its title as the window manager keeps it: asking the window could wait on the hung thread.
  InternalGetWindowText(window, wide, 256);
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, title, sizeof title, nullptr, nullptr);
  std::fprintf(stderr, "    window of class %s titled \"%s\"\n", name, title);
  return TRUE;
}

DWORD WINAPI Watchdog(void* limitSeconds) {
  const DWORD limit = static_cast<DWORD>(reinterpret_cast<uintptr_t>(limitSeconds)) * 1000;
  for (;;) {
    Sleep(1000);
    DWORD started = TestStartedAt.load();
    // Signed: a test that has just started may carry a tick one ahead of the clock (the "| 1"
    // that keeps 0 for "no test"), which unsigned would read as 49 days.
    if (started == 0 || static_cast<LONG>(GetTickCount() - started) < static_cast<LONG>(limit)) continue;
    std::fprintf(stderr, "\n*** %s has run for %lu s: it hangs. This program's windows:\n", RunningTest.c_str(),
                 static_cast<unsigned long>(limit / 1000));
    EnumWindows(ReportWindow, 0);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 4);
  }
}

void StartWatchdog() {
  const char* text = std::getenv("QB_TEST_TIME_LIMIT");
  long seconds = text ? std::strtol(text, nullptr, 10) : 240;
  if (seconds <= 0) return;
  HANDLE thread = CreateThread(nullptr, 0, Watchdog, reinterpret_cast<void*>(static_cast<uintptr_t>(seconds)), 0,
                               nullptr);
  if (thread) CloseHandle(thread);
}

class ProgramStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& test) override {
    RunningTest = std::string(test.test_suite_name()) + "." + test.name();
    TestStartedAt = GetTickCount() | 1;
    ResetProgramState();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    ResetProgramState();
    SetMessageBoxHook(nullptr);  // a hook may still point into the test that set it
    TestStartedAt = 0;
  }
};

// A run-time check that fires (cmake/runtime_checks.cmake) ends the program with a trap
// instruction or abort(), which under Wine looks like any crash. These say which it was and
// where, then end the program at once with a non-zero code.
const char* KindOf(DWORD code) {
  switch (code) {
    case EXCEPTION_ILLEGAL_INSTRUCTION:
      return "a run-time check trapped (illegal instruction: undefined behaviour, or the stack "
             "guard or a fortified string function found an overrun)";
    case EXCEPTION_ACCESS_VIOLATION:
      return "access violation";
    case EXCEPTION_STACK_OVERFLOW:
      return "stack overflow";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      return "integer division by zero";
    default:
      return "unhandled exception";
  }
}

LONG WINAPI ReportUnhandledException(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD& record = *info->ExceptionRecord;
  char module[MAX_PATH] = "?";
  HMODULE base = nullptr;
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCSTR>(record.ExceptionAddress), &base)) {
    GetModuleFileNameA(base, module, sizeof module);
  }
  const auto address = reinterpret_cast<uintptr_t>(record.ExceptionAddress);
  std::fprintf(stderr, "\n*** %s: exception 0x%08lX at 0x%08lX (%s + 0x%lX; addr2line -f -C -e <that file> "
               "<address> names the function)\n", KindOf(record.ExceptionCode),
               static_cast<unsigned long>(record.ExceptionCode), static_cast<unsigned long>(address), module,
               static_cast<unsigned long>(address - reinterpret_cast<uintptr_t>(base)));
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), record.ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

void ReportAbort(int) {
  std::fprintf(stderr, "\n*** a run-time check failed: abort() (a library assertion such as the bounds check "
               "of a standard container; its message is above)\n");
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);  // abort()'s own exit code
}

}  // namespace

int main(int argc, char** argv) {
  SetUnhandledExceptionFilter(ReportUnhandledException);
  std::signal(SIGABRT, ReportAbort);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateReset);
  StartWatchdog();
  return RUN_ALL_TESTS();
}
