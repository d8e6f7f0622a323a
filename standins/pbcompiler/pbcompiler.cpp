// Stand-in for PureBasic's command-line compiler.
//   PBCompiler "<path>" /VERSION           prints the version line
//   PBCompiler "<src>" /EXE "<exe>"        checks the source and writes <exe>: a copy of
//                                          PBRunner.exe (beside this program) carrying the source
// Errors are lines starting with "Error:"; no executable is written then.
// Knobs for tests, read from the environment (the compiler inherits Quillbox's):
//   PBCOMPILER_VERSION_LINE      the first line of /VERSION
//   PBCOMPILER_VERSION_PIECES    /VERSION writes its line in this many pieces (default 1)
//   PBCOMPILER_VERSION_PAUSE_MS  and pauses this long before each piece (a slow start)
//   PBCOMPILER_VERSION_DELAY_MS  /VERSION stays running this long after its output
//   PBCOMPILER_VERSION_HOLD_MS   /VERSION ends, but a helper process it starts keeps its output
//                                open this long (as a child that inherited the handle would)
//   PBCOMPILER_DELAY_MS          compiling takes this long (output so far already written)
//   PBCOMPILER_EXTRA_OUTPUT      extra output lines, separated by '|' (after /VERSION's line too)
//   PBCOMPILER_NO_EXE            when set, a clean compile writes no executable
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "own_path.h"
#include "pb_source.h"

namespace {

unsigned long EnvNumber(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::strtoul(value, nullptr, 10) : 0;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  bytes = text.str();
  return true;
}

void Write(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

void Line(const std::string& text) { Write(text + "\n"); }

void ExtraLines() {
  const char* extra = std::getenv("PBCOMPILER_EXTRA_OUTPUT");
  if (!extra) return;
  std::string lines = extra;
  for (size_t start = 0;;) {
    size_t bar = lines.find('|', start);
    Line(lines.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
}

// A process that inherits this one's handles, standard output among them, and sleeps.
void StartOutputHolder(unsigned long ms) {
  std::string commandLine = "\"" + OwnPath() + "\" /HOLDOUTPUT " + std::to_string(ms);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

// The text of the first string literal in a statement ("" when there is none).
std::string FirstLiteral(const std::string& text) {
  size_t open = text.find('"');
  if (open == std::string::npos) return std::string();
  size_t close = text.find('"', open + 1);
  return text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

struct Block {
  const char* opener;
  const char* closers[2];
  const char* openerName;  // as messages name them
  const char* closerName;
};

const Block Blocks[] = {
    {"repeat", {"until", "forever"}, "Repeat", "Until"},
    {"while", {"wend", nullptr}, "While", "Wend"},
    {"if", {"endif", nullptr}, "If", "EndIf"},
    {"for", {"next", nullptr}, "For", "Next"},
    {"foreach", {"next", nullptr}, "ForEach", "Next"},
    {"procedure", {"endprocedure", nullptr}, "Procedure", "EndProcedure"},
    {"select", {"endselect", nullptr}, "Select", "EndSelect"},
};

// Every error the stand-in detects, in source order.
std::vector<std::string> CheckSource(const std::string& source) {
  std::vector<std::pair<int, std::string>> found;  // by line
  std::vector<int> unclosed;
  std::vector<Statement> statements = SplitStatements(source, &unclosed);
  for (int line : unclosed) found.push_back({line, "String not closed."});
  struct Open {
    const Block* block;
    int line;
  };
  std::vector<Open> open;
  for (const Statement& s : statements) {
    std::string word = FirstWord(s.text);
    if (word == "compilererror") found.push_back({s.line, FirstLiteral(s.text)});
    for (const Block& b : Blocks)
      if (word == b.opener) open.push_back({&b, s.line});
    const Block* closes = nullptr;  // the first block this word can close
    for (const Block& b : Blocks)
      for (const char* closer : b.closers)
        if (closer && word == closer && !closes) closes = &b;
    if (!closes) continue;
    bool fits = false;
    if (!open.empty())
      for (const char* closer : open.back().block->closers) fits = fits || (closer && word == closer);
    if (fits)
      open.pop_back();
    else
      found.push_back({s.line, "'" + s.text.substr(0, word.size()) + "' without '" + closes->openerName + "'."});
  }
  for (const Open& o : open)
    found.push_back({o.line, std::string("'") + o.block->openerName + "' without '" + o.block->closerName + "'."});
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> errors;
  for (const auto& f : found) errors.push_back("Error: Line " + std::to_string(f.first) + " - " + f.second);
  return errors;
}

int Version() {
  const char* given = std::getenv("PBCOMPILER_VERSION_LINE");
  const std::string line = std::string(given ? given : "PureBasic v4.10 (Windows - x86)") + "\n";
  const size_t pieces = std::max(1UL, std::min(EnvNumber("PBCOMPILER_VERSION_PIECES"), 64UL));
  const size_t size = (line.size() + pieces - 1) / pieces;
  for (size_t start = 0; start < line.size(); start += size) {
    Sleep(EnvNumber("PBCOMPILER_VERSION_PAUSE_MS"));
    Write(line.substr(start, size));
  }
  ExtraLines();
  if (unsigned long hold = EnvNumber("PBCOMPILER_VERSION_HOLD_MS")) StartOutputHolder(hold);
  Sleep(EnvNumber("PBCOMPILER_VERSION_DELAY_MS"));
  return 0;
}

int Compile(const std::string& sourcePath, const std::string& exePath) {
  Line("PureBasic stand-in compiler (Windows - x86)");
  Line("Loading external libraries...");
  std::string source;
  if (!ReadWholeFile(sourcePath, source)) {
    Line("Error: Cannot open the source file: " + sourcePath);
    return 1;
  }
  Line("Starting compilation...");
  ExtraLines();
  Sleep(EnvNumber("PBCOMPILER_DELAY_MS"));
  std::vector<std::string> errors = CheckSource(source);
  for (const std::string& e : errors) Line(e);
  if (!errors.empty()) return 1;
  Line(std::to_string(SplitStatements(source).size()) + " statements processed.");
  if (std::getenv("PBCOMPILER_NO_EXE")) return 0;

  std::string runner;
  if (!ReadWholeFile(OwnFolder() + "PBRunner.exe", runner)) {
    Line("Error: PBRunner.exe is missing beside the compiler.");
    return 1;
  }
  Line("Creating the executable.");
  std::string image = AttachSource(runner, source);
  std::ofstream out(exePath, std::ios::binary | std::ios::trunc);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
  out.close();
  if (!out) {
    DeleteFileA(exePath.c_str());
    Line("Error: Cannot create the executable: " + exePath);
    return 1;
  }
  Line("Executable created.");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source, exe;
  if (argc == 3 && std::strcmp(argv[1], "/HOLDOUTPUT") == 0) {  // the stand-in's own helper
    Sleep(std::strtoul(argv[2], nullptr, 10));
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    if (_stricmp(argv[i], "/VERSION") == 0) return Version();
    if (_stricmp(argv[i], "/EXE") == 0 && i + 1 < argc)
      exe = argv[++i];
    else if (source.empty())
      source = argv[i];
  }
  if (source.empty() || exe.empty()) {
    Line("PureBasic stand-in compiler: PBCompiler \"<source>\" /EXE \"<executable>\" or /VERSION");
    return 1;
  }
  return Compile(source, exe);
}
