// Stand-in for PureBasic's command-line compiler.
//   PBCompiler "<path>" /VERSION           prints the version line
//   PBCompiler "<src>" /EXE "<exe>"        checks the source and writes <exe>: a copy of
//                                          PBRunner.exe (beside this program) carrying the source
// Errors are lines starting with "Error:"; no executable is written then. Include lines are
// followed as the real compiler follows them (program_files.h); a file they name that is not
// there ends the compile.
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
#include <string>
#include <vector>

#include "own_path.h"
#include "pb_source.h"
#include "program_files.h"
#include "wide_text.h"

namespace {

unsigned long EnvNumber(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::strtoul(value, nullptr, 10) : 0;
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

// Every error the stand-in detects, in program order. After an error that ended the reading,
// blocks are not matched: their ends may lie in what was never read.
std::vector<std::string> CheckProgram(const Program& program) {
  std::vector<std::pair<size_t, std::string>> found;  // by place in the program
  struct Open {
    const Block* block;
    size_t at;
  };
  std::vector<Open> open;
  const std::vector<ProgramStatement>& statements = program.statements;
  for (size_t at = 0; at < statements.size(); ++at) {
    const Statement& s = statements[at].statement;
    if (s.unclosedString) found.push_back({at, "String not closed."});
    std::string word = FirstWord(s.text);
    if (word == "compilererror") found.push_back({at, FirstLiteral(s.text)});
    for (const Block& b : Blocks)
      if (word == b.opener) open.push_back({&b, at});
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
      found.push_back({at, "'" + s.text.substr(0, word.size()) + "' without '" + closes->openerName + "'."});
  }
  if (program.fatalError.empty())
    for (const Open& o : open)
      found.push_back({o.at, std::string("'") + o.block->openerName + "' without '" + o.block->closerName + "'."});
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> errors;
  for (const auto& f : found) {
    const ProgramStatement& at = statements[f.first];
    errors.push_back("Error: " + Location(program, at.file, at.statement.line) + " - " + f.second);
  }
  if (!program.fatalError.empty()) errors.push_back("Error: " + program.fatalError);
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
  Program program = LoadProgram(WideFromAnsi(sourcePath));
  if (program.files.empty()) {
    Line("Error: Cannot open the source file: " + sourcePath);
    return 1;
  }
  Line("Starting compilation...");
  ExtraLines();
  Sleep(EnvNumber("PBCOMPILER_DELAY_MS"));
  std::vector<std::string> errors = CheckProgram(program);
  for (const std::string& e : errors) Line(e);
  if (!errors.empty()) return 1;
  Line(std::to_string(program.statements.size()) + " statements processed.");
  if (std::getenv("PBCOMPILER_NO_EXE")) return 0;

  // The runner carries the whole program, one statement a line, included files in place.
  std::string source;
  for (const ProgramStatement& s : program.statements) source += s.statement.text + "\n";
  std::string runner;
  if (!ReadWholeFile(WideFromAnsi(OwnFolder() + "PBRunner.exe"), runner)) {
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
