// What keeps a fuzz run honest: the input on hand is saved when the process crashes, a run-time
// check traps or aborts, or one input takes longer than the watchdog allows; the process then
// ends with its own exit code.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

enum ExitCode { Clean = 0, FaultFound = 1, Crashed = 3, Hung = 4, MemoryExceeded = 5, BadArguments = 6 };

// The files that make up one input: a file-name suffix (".zip", ".ini") and the bytes.
using InputFiles = std::vector<std::pair<std::string, const std::string*>>;

// Installs the handlers and starts the watchdog; outFolder (ending with '\') receives the inputs.
void InstallGuard(const std::string& outFolder, unsigned watchdogMs);
// The input now being run; its files stay where the pointers lead until EndInput.
void BeginInput(const std::string& name, const InputFiles& files);
void EndInput();
// While one lives, the watchdog does not count the time against the input.
class PauseWatchdog {
 public:
  PauseWatchdog();
  ~PauseWatchdog();
  PauseWatchdog(const PauseWatchdog&) = delete;
  PauseWatchdog& operator=(const PauseWatchdog&) = delete;
};
// Writes the current input's files to the out folder as <name><suffix>, and <name>.txt saying why.
void SaveInput(const std::string& why);

}  // namespace fuzz
