/*
 * Turns a main source into one flat list of statements, reading files recursively and replacing an
 * include line with the statements of the file it names. The Loader keeps one state through the
 * nested reads: the growing program, the include folder, the files seen and the string constants
 * met so far, so the order of lines decides what a name means. Read and Include call each other,
 * and false from either unwinds the whole chain. Statements carry an index into the file list,
 * which Location turns back into text.
 */
#include "program_files.h"

#include <windows.h>

#include <map>
#include <set>

#include "wide_text.h"

namespace {

// Deeper than any real program nests, and few enough that a file including itself ends soon.
constexpr int MaxDepth = 64;
// Inclusions in all; a file that includes itself twice would otherwise double at each level.
constexpr size_t MaxInclusions = 10000;

bool IsAbsolute(const std::wstring& name) {
  // Forms such as "\lib\a.pb" and "C:a.pb" count too: no folder may be put before them, and
  // FullPath fills in what they leave out.
  return (!name.empty() && (name[0] == L'\\' || name[0] == L'/')) || (name.size() > 1 && name[1] == L':');
}

std::wstring FullPath(const std::wstring& path) {
  DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  // The first call counts the closing null and the second does not, so the resize below cuts it
  // off.
  std::wstring full(n, L'\0');
  n = GetFullPathNameW(path.c_str(), n, &full[0], nullptr);
  full.resize(n);
  return full;
}

// Keeps the last separator, so a name can be appended directly. Without a separator npos + 1 is 0
// and the folder is empty.
std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/") + 1); }

bool IsFile(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// One name for one file, however it was spelled (short or long form, letter case).
std::wstring Identity(const std::wstring& path) {
  std::wstring name = path;
  DWORD n = GetLongPathNameW(path.c_str(), nullptr, 0);
  if (n > 0) {
    name.assign(n, L'\0');
    name.resize(GetLongPathNameW(path.c_str(), &name[0], n));
  }
  // The set compares exact characters, so lower case makes "Main.pb" and "MAIN.PB" the same entry.
  // When no long form can be had, the path as given is lowered.
  if (!name.empty()) CharLowerBuffW(&name[0], static_cast<DWORD>(name.size()));
  return name;
}

class Loader {
 public:
  explicit Loader(Program& program) : program_(program) {}

  // Reads the file and puts its statements in place; false when the program ends here.
  bool Read(const std::wstring& path, int depth) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    // Taken before the push, and kept in a local because nested reads append further files while
    // this one is still being walked.
    const size_t file = program_.files.size();
    program_.files.push_back(path);
    // Entered before the statements are walked, so an XIncludeFile that leads back to this file,
    // even from inside it, is skipped.
    seen_.insert(Identity(path));
    for (Statement& s : SplitStatements(bytes)) {
      std::string word = FirstWord(s.text);
      if (word == "includefile" || word == "xincludefile" || word == "includebinary" || word == "includepath") {
        if (!Include(word, file, s, depth)) return false;
        continue;
      }
      // Must come before the push below, which moves the text out of s.
      if (!s.text.empty() && s.text[0] == '#') Define(file, s.text);
      program_.statements.push_back({file, std::move(s)});
    }
    return true;
  }

 private:
  bool Fail(size_t file, int line, const std::string& message) {
    program_.fatalError = Location(program_, file, line) + " - " + message;
    return false;
  }

  bool Include(const std::string& word, size_t file, const Statement& s, int depth) {
    std::string name, problem;
    if (!ConstantString(file, AfterFirstWord(s.text), name, problem)) return Fail(file, s.line, problem);
    const std::wstring including = FolderOf(program_.files[file]);
    const std::wstring wide = WideFromSource(name);
    if (word == "includepath") {
      // Replaces the earlier folder and stays in force for files read later, at whatever depth.
      // The backslash added below lets names be appended.
      includePath_ = IsAbsolute(wide) ? FullPath(wide) : FullPath(including + wide);
      if (!includePath_.empty() && includePath_.back() != L'\\') includePath_ += L'\\';
      return true;
    }
    std::wstring path = IsAbsolute(wide) ? FullPath(wide) : FullPath(including + wide);
    if (!IsAbsolute(wide) && !includePath_.empty()) {
      std::wstring inPath = FullPath(includePath_ + wide);
      // The include folder wins if the file is there. It is also chosen when neither place has the
      // file, so the error below names the include folder's path.
      if (IsFile(inPath) || !IsFile(path)) path = inPath;
    }
    if (!IsFile(path)) return Fail(file, s.line, "File not found: " + Utf8(path) + ".");
    if (word == "includebinary") return true;
    if (word == "xincludefile" && seen_.count(Identity(path))) return true;
    // The main source has depth 0, so files down to depth 64 are read and an include line at that
    // depth fails.
    if (depth + 1 > MaxDepth) return Fail(file, s.line, "Too many nested includes.");
    if (++inclusions_ > MaxInclusions) return Fail(file, s.line, "Too many included files.");
    if (Read(path, depth + 1)) return true;
    // A failure deeper down has already set its message, which must not be overwritten. An empty
    // one means this file itself could not be read.
    return !program_.fatalError.empty() ? false : Fail(file, s.line, "Cannot read the file: " + Utf8(path) + ".");
  }

  // "#Name$ = <constant string expression>": a name later include lines may use.
  void Define(size_t file, const std::string& text) {
    std::vector<Token> tokens = Tokenize(text);
    if (tokens[0].kind != Kind::Constant || tokens[1].text != "=") return;
    std::string value, problem;
    // A value that is no constant string, such as "#Count = 5", is passed over without an error. A
    // later definition replaces an earlier one.
    if (ConstantString(file, text.substr(text.find('=') + 1), value, problem)) constants_[tokens[0].text] = value;
  }

  bool ConstantString(size_t file, const std::string& expression, std::string& value, std::string& problem) {
    std::vector<Token> tokens = Tokenize(expression);
    value.clear();
    // Operands stand at even positions and "+" at odd ones: in "a" + #PS$ + "b" they are tokens 0,
    // 2 and 4, and the End at 5 gives success. An empty expression stops at token 0 with the
    // problem text.
    for (size_t i = 0;; i += 2) {
      const Token& t = tokens[i];
      if (t.kind == Kind::Text) {
        value += t.text;
      } else if (t.kind == Kind::Constant) {
        std::string known;
        if (!Known(file, t.text, known)) {
          problem = "Constant not found: " + t.text + ".";
          return false;
        }
        value += known;
      } else {
        break;
      }
      if (tokens[i + 1].kind == Kind::End) return true;
      if (tokens[i + 1].text != "+") break;
    }
    problem = "A constant string expression is expected.";
    return false;
  }

  // The built-in names are tried first, so a program's own definition cannot replace them. The
  // file index matters because the path constants depend on where the line stands.
  bool Known(size_t file, const std::string& constant, std::string& value) const {
    if (constant == "#ps$" || constant == "#ps") {
      value = "\\";
    } else if (constant == "#nps$" || constant == "#nps") {
      value = "/";
    } else if (constant == "#pb_compiler_filepath") {
      value = Utf8(FolderOf(program_.files[file]));
    } else if (constant == "#pb_compiler_file") {
      value = Utf8(program_.files[file]);
    } else {
      auto it = constants_.find(constant);
      if (it == constants_.end()) return false;
      value = it->second;
    }
    return true;
  }

  Program& program_;
  std::wstring includePath_;
  std::set<std::wstring> seen_;
  std::map<std::string, std::string> constants_;
  size_t inclusions_ = 0;
};

}  // namespace

Program LoadProgram(const std::wstring& mainPath) {
  Program program;
  // The result is not needed: a main source that cannot be read leaves files empty, and other
  // failures are in fatalError.
  Loader(program).Read(FullPath(mainPath), 0);
  return program;
}

std::string Location(const Program& program, size_t file, int line) {
  std::string where = "Line " + std::to_string(line);
  return file == 0 ? where : where + " in " + Utf8(program.files[file]);
}
