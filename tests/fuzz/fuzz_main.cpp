// Quillbox's fuzz driver: mutated archives, settings and prefs files and template texts, fed to
// Quillbox's own code in this process, deterministic from a seed. It stops at the first crash,
// failed run-time check, hang or wrong outcome and saves that input; at the end it reports the
// inputs per second and the peak memory above the start.
//
//   qb_fuzz [--seed N] [--archives N] [--settings N] [--texts N] [--work DIR] [--out DIR]
//           [--watchdog MS] [--memory-limit MB] [--replay-archive F] [--replay-settings INI PREFS]
//           [--replay-text F] [--self-test crash|trap|abort|hang|escape] [--check-detection]
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/guard.h"
#include "fuzz/mutations.h"
#include "fuzz/seeds.h"
#include "fuzz/targets.h"
#include "platform/code_pages.h"
#include "platform/files.h"
#include "support/build_paths.h"
#include "support/test_folder.h"

namespace {

struct Options {
  uint64_t seed = 1;
  long archives = 1000, settings = 1000, texts = 200;
  std::string work, out, selfTest;
  unsigned watchdogMs = 2000;
  long memoryLimitMb = 64;
  std::string replayArchive, replayIni, replayPrefs, replayText;
  bool checkDetection = false;
};

bool ParseArguments(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--seed") o.seed = std::strtoull(next().c_str(), nullptr, 10);
    else if (a == "--archives") o.archives = std::atol(next().c_str());
    else if (a == "--settings") o.settings = std::atol(next().c_str());
    else if (a == "--texts") o.texts = std::atol(next().c_str());
    else if (a == "--work") o.work = next();
    else if (a == "--out") o.out = next();
    else if (a == "--watchdog") o.watchdogMs = static_cast<unsigned>(std::atol(next().c_str()));
    else if (a == "--memory-limit") o.memoryLimitMb = std::atol(next().c_str());
    else if (a == "--replay-archive") o.replayArchive = next();
    else if (a == "--replay-settings") o.replayIni = next(), o.replayPrefs = next();
    else if (a == "--replay-text") o.replayText = next();
    else if (a == "--self-test") o.selfTest = next();
    else if (a == "--check-detection") o.checkDetection = true;
    else return false;
  }
  return true;
}

std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// Private bytes now and at their peak, in bytes.
PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}

// Each input has a generator of its own, so that input n is the same whatever ran before it.
fuzz::Random InputRandom(uint64_t seed, uint64_t kind, uint64_t index) {
  std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32), static_cast<uint32_t>(kind),
                         static_cast<uint32_t>(index), static_cast<uint32_t>(index >> 32)};
  return fuzz::Random(sequence);
}

template <typename T>
const T& PickFrom(const std::vector<T>& items, fuzz::Random& random) {
  return items[random() % items.size()];
}

// A fault that is no crash: the input is saved and the run ends.
int Report(const std::string& fault) {
  if (fault.empty()) return fuzz::Clean;
  fuzz::SaveInput(fault);
  std::fprintf(stderr, "fuzz: %s\n", fault.c_str());
  return fuzz::FaultFound;
}

// What the self-tests do in place of an input's normal run, to prove each kind is caught.
void Misbehave(const std::string& kind, const fuzz::Workspace& w) {
  if (kind == "crash") *static_cast<volatile int*>(nullptr) = 1;
  if (kind == "trap") __builtin_trap();
  if (kind == "abort") std::abort();
  if (kind == "hang") Sleep(60000);
  if (kind == "escape") WriteFileBytes(w.folder + "x\\escaped.pb", "out of place");
}

// Runs every self-test in a child process: each must end with its own code and leave its input.
int CheckDetection(const Options& o) {
  struct Case { const char* kind; DWORD code; } cases[] = {
      {"crash", fuzz::Crashed}, {"trap", fuzz::Crashed}, {"abort", fuzz::Crashed},
      {"hang", fuzz::Hung}, {"escape", fuzz::FaultFound}};
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  int failures = 0;
  for (const Case& c : cases) {
    std::string out = o.work + "found-" + c.kind;  // no '\\' before the closing quote
    RemoveTree(out);
    std::wstring line = L"\"" + std::wstring(self) + L"\" --self-test " + Wide(c.kind) + L" --work \"" +
                        Wide(o.work + c.kind) + L"\" --out \"" + Wide(out) + L"\" --watchdog 1000";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    DWORD code = 0xFFFFFFFF;
    if (CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
      WaitForSingleObject(process.hProcess, 120000);
      GetExitCodeProcess(process.hProcess, &code);
      CloseHandle(process.hProcess);
      CloseHandle(process.hThread);
    }
    std::string why = ReadFileBytes(out + "\\archive-0.txt");
    bool saved = IsNonEmptyFile(out + "\\archive-0.zip") && !why.empty();
    bool ok = code == c.code && saved;
    std::printf("detection of %-6s exit code %lu (want %lu), input %s: %s - %s\n", c.kind,
                static_cast<unsigned long>(code), static_cast<unsigned long>(c.code), saved ? "saved" : "NOT saved",
                ok ? "ok" : "FAILED", why.substr(0, why.find('\r')).c_str());
    failures += !ok;
    RemoveTree(out);
    RemoveTree(o.work + c.kind);
  }
  return failures ? fuzz::FaultFound : fuzz::Clean;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArguments(argc, argv, o)) {
    std::fprintf(stderr, "qb_fuzz: unknown argument (see the head of fuzz_main.cpp)\n");
    return fuzz::BadArguments;
  }
  if (o.work.empty()) o.work = SystemTempFolder() + "qb-fuzz-" + std::to_string(GetCurrentProcessId());
  o.work = WithSeparator(o.work);
  if (o.checkDetection) return CheckDetection(o);
  if (o.out.empty()) o.out = o.work + "found\\";
  o.out = WithSeparator(o.out);
  fuzz::Workspace w{o.work + "w\\"};
  RemoveTree(w.folder);
  MakeFolderPath(w.folder);
  fuzz::InstallGuard(o.out, o.watchdogMs);
  fuzz::StartProgram(w);
  fuzz::Seeds seeds = fuzz::MakeSeeds(w.Archive(), BinFolder() + "..\\demo\\Templates.zip");
  WriteFileBytes(w.Archive(), seeds.archives.front());  // the favourites' file

  int result = fuzz::Clean;
  if (!o.selfTest.empty()) {
    std::string bytes = seeds.archives.front();
    fuzz::BeginInput("archive-0", {{".zip", &bytes}});
    Misbehave(o.selfTest, w);
    return Report(fuzz::RunArchive(w, bytes));
  }
  if (!o.replayArchive.empty() || !o.replayIni.empty() || !o.replayText.empty()) {
    std::string archive = ReadFileBytes(o.replayArchive), ini = ReadFileBytes(o.replayIni);
    std::string prefs = ReadFileBytes(o.replayPrefs), text = ReadFileBytes(o.replayText);
    fuzz::BeginInput("replay", {{".zip", &archive}, {".ini", &ini}, {".prefs", &prefs}, {".pb", &text}});
    if (!o.replayArchive.empty()) result = Report(fuzz::RunArchive(w, archive));
    if (!result && !o.replayIni.empty()) result = Report(fuzz::RunSettings(w, ini, prefs, true));
    fuzz::ShowMainWindow(true);
    if (!result && !o.replayText.empty()) result = Report(fuzz::RunText(w, text));
    fuzz::EndInput();
    std::printf("replay: %s\n", result ? "FAULT" : "clear outcome");
    return result;
  }

  const SIZE_T startBytes = Memory().PagefileUsage;
  long done[3] = {0, 0, 0};
  // Each phase reports as it ends, so that the figures of those before a fault are kept.
  DWORD phase = GetTickCount();
  double peakMb = 0;
  auto report = [&](const char* what, int kind) {
    const DWORD took = GetTickCount() - phase;
    peakMb = (static_cast<double>(Memory().PeakPagefileUsage) - startBytes) / (1024.0 * 1024.0);
    std::printf("fuzz seed %llu: %ld %s in %.1f s (%.0f/s); peak memory %.1f MB above the start\n",
                static_cast<unsigned long long>(o.seed), done[kind], what, took / 1000.0,
                took ? done[kind] * 1000.0 / took : 0.0, peakMb);
    std::fflush(stdout);
    phase = GetTickCount();
  };
  for (long i = 0; i < o.archives && result == fuzz::Clean; ++i, ++done[0]) {
    fuzz::Random random = InputRandom(o.seed, 1, i);
    std::string bytes = PickFrom(seeds.archives, random), seed = bytes;
    fuzz::BeginInput("archive-" + std::to_string(i) + "-seed", {{".zip", &seed}});  // a fault of the mutation's
    fuzz::MutateArchive(bytes, random);
    fuzz::BeginInput("archive-" + std::to_string(i), {{".zip", &bytes}});
    result = Report(fuzz::RunArchive(w, bytes));
    fuzz::EndInput();
  }
  report("archives", 0);
  for (long i = 0; i < o.settings && result == fuzz::Clean; ++i, ++done[1]) {
    fuzz::Random random = InputRandom(o.seed, 2, i);
    std::string ini = PickFrom(seeds.settings, random), prefs = PickFrom(seeds.prefs, random);
    const std::string seedIni = ini, seedPrefs = prefs;
    fuzz::BeginInput("settings-" + std::to_string(i) + "-seed", {{".ini", &seedIni}, {".prefs", &seedPrefs}});
    switch (random() % 3) {
      case 0: fuzz::MutateKeyValueText(ini, random); break;
      case 1: fuzz::MutateKeyValueText(prefs, random); break;
      default: fuzz::MutateKeyValueText(ini, random), fuzz::MutateKeyValueText(prefs, random); break;
    }
    fuzz::BeginInput("settings-" + std::to_string(i), {{".ini", &ini}, {".prefs", &prefs}});
    result = Report(fuzz::RunSettings(w, ini, prefs, i % 1000 == 999));
    fuzz::EndInput();
  }
  report("settings/prefs pairs", 1);
  fuzz::ShowMainWindow(true);
  for (long i = 0; i < o.texts && result == fuzz::Clean; ++i, ++done[2]) {
    fuzz::Random random = InputRandom(o.seed, 3, i);
    std::string text = PickFrom(seeds.texts, random);
    if (random() % 4 == 0) text += PickFrom(seeds.texts, random);
    const std::string seed = text;
    fuzz::BeginInput("text-" + std::to_string(i) + "-seed", {{".pb", &seed}});
    fuzz::MutateTemplateText(text, random);
    fuzz::BeginInput("text-" + std::to_string(i), {{".pb", &text}});
    result = Report(fuzz::RunText(w, text));
    fuzz::EndInput();
  }
  report("texts", 2);
  std::printf("fuzz seed %llu: %s\n", static_cast<unsigned long long>(o.seed), result ? "FAULT FOUND" : "no fault");
  if (result == fuzz::Clean && peakMb > o.memoryLimitMb) {
    std::fprintf(stderr, "fuzz: peak memory %.1f MB above the start, over the limit of %ld MB\n", peakMb, o.memoryLimitMb);
    result = fuzz::MemoryExceeded;
  }
  if (result == fuzz::Clean) RemoveTree(w.folder);
  return result;
}
