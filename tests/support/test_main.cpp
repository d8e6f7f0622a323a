// The main function of every test program: each test starts and ends with the program's state as
// it is at start-up (ResetProgramState), so no test sees what another one left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <csignal>
#include <cstdio>

#include "platform/message_box.h"
#include "shell/shell_state.h"

namespace {

class ProgramStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetProgramState(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    ResetProgramState();
    SetMessageBoxHook(nullptr);  // a hook may still point into the test that set it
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
  return RUN_ALL_TESTS();
}
