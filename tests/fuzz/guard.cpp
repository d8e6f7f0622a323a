/*
 * Keeps the name and file pointers of the input being run in shared variables, so that whichever
 * path ends the run can write them out. Exception handlers, the abort signal and a polling thread
 * all lead to SaveAndEnd, which saves the input with a reason and a stack trace and then
 * terminates the process with the matching exit code. BeginInput fills the shared state under the
 * lock and then raises Busy; EndInput and PauseWatchdog lower it. InstallGuard has to run first,
 * because it sets up the lock and the folder.
 */
#include "fuzz/guard.h"

#include <windows.h>

#include <csignal>
#include <cstdio>

#include "platform/files.h"

namespace fuzz {
namespace {

std::string OutFolder;
unsigned WatchdogMs = 2000;
CRITICAL_SECTION Lock;
std::string CurrentName;
InputFiles CurrentFiles;
volatile LONG Busy = 0;
volatile DWORD StartedAt = 0;

std::string Hex(uintptr_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
  return text;
}

// The return addresses on the stack, for addr2line -e qb_fuzz.exe.
std::string Backtrace() {
  void* frames[24];
  USHORT count = RtlCaptureStackBackTrace(2, 24, frames, nullptr);
  std::string text = "stack:";
  for (USHORT i = 0; i < count; ++i) text += " " + Hex(reinterpret_cast<uintptr_t>(frames[i]));
  return text;
}

[[noreturn]] void SaveAndEnd(const std::string& why, ExitCode code) {
  SaveInput(why + "\r\n" + Backtrace());
  std::fprintf(stderr, "fuzz: %s: %s (saved in %s)\n", CurrentName.c_str(), why.c_str(), OutFolder.c_str());
  // TerminateProcess does not flush the C runtime's buffers, so a redirected stderr could lose the
  // message without this.
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), code);
  for (;;) Sleep(INFINITE);
}

bool InProgramImage(const void* address) {
  HMODULE module = nullptr;
  return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module) &&
         module == GetModuleHandleW(nullptr);
}

std::string Describe(const EXCEPTION_RECORD* record) {
  return "exception " + Hex(record->ExceptionCode) + " at " + Hex(reinterpret_cast<uintptr_t>(record->ExceptionAddress));
}

// A trap of the undefined-behaviour checks is an illegal instruction in the program's own code;
// an access violation there is a crash. Both are caught first, before any frame of the system
// (a window procedure's caller, say) could swallow them.
LONG CALLBACK FirstChance(EXCEPTION_POINTERS* info) {
  DWORD code = info->ExceptionRecord->ExceptionCode;
  bool fatal = code == EXCEPTION_ILLEGAL_INSTRUCTION || code == EXCEPTION_STACK_OVERFLOW ||
               code == EXCEPTION_INT_DIVIDE_BY_ZERO || code == EXCEPTION_PRIV_INSTRUCTION ||
               (code == EXCEPTION_ACCESS_VIOLATION && InProgramImage(info->ExceptionRecord->ExceptionAddress));
  // An access violation inside a DLL is not fatal here: it passes on to later handlers and reaches
  // Unhandled only if none of them takes it.
  if (fatal) SaveAndEnd(Describe(info->ExceptionRecord), Crashed);
  return EXCEPTION_CONTINUE_SEARCH;
}

LONG WINAPI Unhandled(EXCEPTION_POINTERS* info) { SaveAndEnd("unhandled " + Describe(info->ExceptionRecord), Crashed); }

void OnAbort(int) { SaveAndEnd("abort (a failed run-time check or assertion)", Crashed); }

HANDLE MainThread = nullptr;

// Where the stopped main thread stands: its instruction and the return addresses of its frames.
std::string MainThreadPlace() {
  CONTEXT context = {};
  context.ContextFlags = CONTEXT_CONTROL;
  if (SuspendThread(MainThread) == static_cast<DWORD>(-1) || !GetThreadContext(MainThread, &context)) return "";
  std::string text = "main thread at " + Hex(context.Eip) + ", frames:";
  auto frame = reinterpret_cast<const uintptr_t*>(context.Ebp);
  // Each frame holds the caller's frame pointer at [0] and the return address at [1]. Callers lie
  // at higher addresses, so a link that does not go up ends the walk instead of looping.
  for (int i = 0; i < 16 && frame && !IsBadReadPtr(frame, 2 * sizeof *frame); ++i) {
    text += " " + Hex(frame[1]);
    if (reinterpret_cast<const uintptr_t*>(frame[0]) <= frame) break;
    frame = reinterpret_cast<const uintptr_t*>(frame[0]);
  }
  return text;
}

DWORD WINAPI Watchdog(void*) {
  for (;;) {
    Sleep(50);
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is
    // 0x200, or 512 ms.
    if (Busy && GetTickCount() - StartedAt > WatchdogMs)
      SaveAndEnd("hang: more than " + std::to_string(WatchdogMs) + " ms; " + MainThreadPlace(), Hung);
  }
}

}  // namespace

void InstallGuard(const std::string& outFolder, unsigned watchdogMs) {
  OutFolder = outFolder;
  WatchdogMs = watchdogMs;
  InitializeCriticalSection(&Lock);
  // GetCurrentThread gives a pseudo handle that means the calling thread wherever it is used, so
  // the watchdog needs a real one. InstallGuard must therefore run on the thread that runs the
  // inputs.
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &MainThread, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  AddVectoredExceptionHandler(1, FirstChance);
  SetUnhandledExceptionFilter(Unhandled);
  std::signal(SIGABRT, OnAbort);
  CloseHandle(CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr));
}

void BeginInput(const std::string& name, const InputFiles& files) {
  EnterCriticalSection(&Lock);
  CurrentName = name;
  CurrentFiles = files;
  LeaveCriticalSection(&Lock);
  // Set before Busy is raised; otherwise the watchdog could measure from the previous input's
  // start and report a hang.
  StartedAt = GetTickCount();
  InterlockedExchange(&Busy, 1);
}

void EndInput() { InterlockedExchange(&Busy, 0); }

PauseWatchdog::PauseWatchdog() { InterlockedExchange(&Busy, 0); }
PauseWatchdog::~PauseWatchdog() {
  // The count starts again from zero, so time spent before the pause is forgotten too.
  StartedAt = GetTickCount();
  InterlockedExchange(&Busy, 1);
}

void SaveInput(const std::string& why) {
  EnterCriticalSection(&Lock);
  MakeFolderPath(OutFolder);
  for (const auto& file : CurrentFiles) WriteWholeFile(OutFolder + CurrentName + file.first, *file.second);
  WriteWholeFile(OutFolder + CurrentName + ".txt", why + "\r\n");
  LeaveCriticalSection(&Lock);
}

}  // namespace fuzz
