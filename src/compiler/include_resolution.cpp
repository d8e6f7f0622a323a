/*
 * Works out which files a template pulls into its compile by following its include lines
 * recursively. ResolveIncludes creates one Resolver, whose Scan splits a source into statements,
 * records string constants and IncludePath, and turns each include name into an archive path that
 * ArchiveEntries looks up. Files found are listed, and sources among them are scanned in turn.
 * Constants, IncludePath and the set of listed names are shared by the whole recursion, so what an
 * included file defines holds for the lines after it. ZipArchiveEntries and FolderEntries supply
 * the lookup and the reading.
 */
#include "compiler/include_resolution.h"

#include <windows.h>

#include <cctype>
#include <map>
#include <set>

#include "archive/folder_paths.h"
#include "archive/folder_source.h"
#include "archive/zip_archive.h"
#include "platform/code_pages.h"
#include "platform/text.h"

namespace {

using Path = std::vector<std::string>;  // archive folders, outermost first, and perhaps a file

// A file name from an include line.
struct Name {
  std::string text;
  bool anchored = false;  // began with #PB_Compiler_FilePath: the file's own folder, IncludePath aside
};

// The cast matters: isalnum is undefined for negative values, which a plain char above 0x7F can
// have.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Returns text.size() when nothing but blanks is left, so callers test the bound before they
// index.
size_t SkipBlanks(const std::string& text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return at;
}

// The statements of a source: lines end at CR or LF, ':' outside a string separates statements
// and ';' outside a string begins a comment. A byte-order mark is no text.
std::vector<std::string> Statements(const std::string& source) {
  std::vector<std::string> statements(1);
  bool inString = false, inComment = false;
  for (size_t i = source.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; i < source.size(); ++i) {
    const char c = source[i];
    if (c == '\r' || c == '\n') {
      // A string ends with its line, so a missing closing quote cannot swallow the lines that
      // follow. CR LF yields one extra empty statement, which Scan passes over.
      inString = inComment = false;
      statements.emplace_back();
      continue;
    }
    if (inComment) continue;
    if (!inString && c == ';') {
      inComment = true;
    } else if (!inString && c == ':') {
      statements.emplace_back();
    } else {
      // Quotes stay in the statement because Evaluate needs them to recognise literals. The line
      // a="x:y" : b ; c becomes two statements, a="x:y" and b.
      if (c == '"') inString = !inString;
      statements.back() += c;
    }
  }
  return statements;
}

// A constant's name from '#' on, in lower case with its '$'; its end in `at`.
std::string ConstantAt(const std::string& text, size_t& at) {
  size_t start = at++;
  while (at < text.size() && IsNameChar(text[at])) ++at;
  // The '$' is part of the key, so #Dir and #Dir$ are different constants.
  if (at < text.size() && text[at] == '$') ++at;
  return Lower(text.substr(start, at - start));
}

// A relative name below `base`; false when it is absolute or climbs above the archive.
bool Join(const Path& base, const std::string& name, Path& out) {
  // A colon anywhere refuses the name, which covers drive letters.
  if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos) return false;
  out = base;
  for (size_t start = 0; start <= name.size();) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part == "..") {
      // With base {a}, "../b/x.pb" gives {b, x.pb}; with an empty base the same name fails here.
      // After a failure, out may hold a partial path and must not be used.
      if (out.empty()) return false;
      out.pop_back();
    } else if (!part.empty() && part != ".") {
      out.push_back(part);
    }
    start = end + 1;
  }
  return true;
}

std::string Joined(const Path& path) {
  std::string text;
  // Join drops empty parts, so empty text here means the first part, which takes no slash.
  for (const std::string& part : path) text += (text.empty() ? "" : "/") + part;
  return text;
}

class Resolver {
 public:
  Resolver(ArchiveEntries& archive, const IncludeLimits& limits, IncludedEntries& result)
      : archive_(archive), limits_(limits), result_(result) {}

  // Marks an entry as seen without adding it to the result. It has to come before Scan, or a file
  // that includes the template would list it.
  void Leave(const std::string& entryName) { listed_.insert(entryName); }

  // Follows the include lines of a source that lies in `folder`.
  void Scan(const std::string& source, const Path& folder, int depth) {
    for (const std::string& statement : Statements(source)) {
      size_t start = SkipBlanks(statement, 0), end = start;
      while (end < statement.size() && IsNameChar(statement[end])) ++end;
      const std::string word = Lower(statement.substr(start, end - start));
      // A '#' is no name character, so word is empty here and definitions must be told apart by
      // their first character.
      if (start < statement.size() && statement[start] == '#') {
        Define(statement, start);
        continue;
      }
      Name name;
      if (word != "includefile" && word != "xincludefile" && word != "includebinary" && word != "includepath")
        continue;
      if (!Evaluate(statement, end, name)) continue;
      if (word == "includepath") {
        // A folder that Join refuses, such as an absolute one, switches the earlier IncludePath
        // off. The flag is what counts, since includePath_ may then hold a partial path.
        hasIncludePath_ = Join(folder, name.text, includePath_);
        continue;
      }
      Path found;
      std::string entry;
      // An entry already listed is neither added nor read again, which ends the recursion when two
      // files include each other.
      if (!Locate(folder, name, found, entry) || listed_.count(entry)) continue;
      // The template's own lines run at depth 0, so with MaxDepth 32 a file 32 deep is still
      // listed but its own includes are not. Scanning goes on after a limit is hit, so
      // LimitReached does not mean that the scan stopped.
      if (result_.Entries.size() >= limits_.MaxEntries || depth >= limits_.MaxDepth) {
        result_.LimitReached = true;
        continue;
      }
      // Listed before the recursion, so that a file naming itself is caught. An entry that cannot
      // be read stays in the result.
      listed_.insert(entry);
      result_.Entries.push_back(entry);
      std::string bytes;
      if (word != "includebinary" && archive_.Read(entry, bytes)) {
        // Without its last part, found is the folder of the included file, against which that
        // file's own relative names are resolved.
        found.pop_back();
        Scan(bytes, found, depth + 1);
      }
    }
  }

 private:
  // The entry the name stands for: in IncludePath first, then in the including file's folder.
  bool Locate(const Path& folder, const Name& name, Path& found, std::string& entry) {
    // An anchored name skips IncludePath. If this lookup fails, the second Join rebuilds found
    // from the including file's folder.
    if (hasIncludePath_ && !name.anchored && Join(includePath_, name.text, found) &&
        archive_.Find(Joined(found), entry))
      return true;
    return Join(folder, name.text, found) && archive_.Find(Joined(found), entry);
  }

  // "#Name$ = <name>": a constant later include lines may use.
  void Define(const std::string& statement, size_t at) {
    const std::string constant = ConstantAt(statement, at);
    at = SkipBlanks(statement, at);
    if (at >= statement.size() || statement[at] != '=') return;
    Name value;
    // A value that is no string expression, such as the number in #Size = 10, is not stored, so an
    // include name using that constant is later skipped.
    if (Evaluate(statement, at + 1, value)) constants_[constant] = value;
  }

  // The constant string expression from `at` to the statement's end.
  bool Evaluate(const std::string& statement, size_t at, Name& name) const {
    // After #Dir$ = "lib" + #PS$, the expression #Dir$ + "a.pb" gives "lib/a.pb". True comes only
    // when a term ends the statement; a trailing '+' or other text after a term gives false, and
    // name is then incomplete.
    name = Name();
    for (bool first = true;; first = false) {
      at = SkipBlanks(statement, at);
      if (at >= statement.size()) return false;
      if (statement[at] == '"') {
        size_t close = statement.find('"', at + 1);
        if (close == std::string::npos) return false;
        name.text += statement.substr(at + 1, close - at - 1);
        at = close + 1;
      } else if (statement[at] == '#') {
        const std::string constant = ConstantAt(statement, at);
        if (constant == "#ps$" || constant == "#ps" || constant == "#nps$" || constant == "#nps") {
          // One slash serves all four separator constants, since Join splits at either kind.
          name.text += '/';
        } else if (constant == "#pb_compiler_filepath" && first) {
          name.anchored = true;
        } else {
          auto known = constants_.find(constant);
          // A constant that carries the file-path anchor may only begin a name, just as
          // #PB_Compiler_FilePath itself.
          if (known == constants_.end() || (known->second.anchored && !first)) return false;
          name.text += known->second.text;
          name.anchored = name.anchored || known->second.anchored;
        }
      } else {
        return false;
      }
      at = SkipBlanks(statement, at);
      if (at >= statement.size()) return true;
      if (statement[at++] != '+') return false;
    }
  }

  ArchiveEntries& archive_;
  const IncludeLimits limits_;
  // Refers to the caller's object, which must outlive the Resolver.
  IncludedEntries& result_;
  std::set<std::string> listed_;
  std::map<std::string, Name> constants_;
  Path includePath_;
  bool hasIncludePath_ = false;
};

}  // namespace

bool ZipArchiveEntries::Find(const std::string& path, std::string& entryName) {
  EntryInfo info;
  if (archive_.LocateEntry(path) != ArchiveOk || archive_.GetEntryInfo(info) != ArchiveOk) return false;
  // Hands back the spelling stored in the archive, so names that differ only in letter case count
  // as one entry in the Resolver's list.
  entryName = info.Name;
  return true;
}

int ZipArchiveEntries::ReadWhole(const std::string& entryName, EntryBuffer& buffer) {
  // Located afresh because any Find in between moves the archive's current entry.
  const int located = archive_.LocateEntry(entryName);
  return located == ArchiveOk ? archive_.ReadEntryWhole(buffer) : located;
}

bool ArchiveEntries::Read(const std::string& entryName, std::string& bytes) {
  const int count = ReadWhole(entryName, buffer_);
  if (count < 0) return false;
  // The bytes are copied out because buffer_ is reused by the next Read, which can happen while
  // the caller is still scanning this source. A count of 0 is a success with empty bytes.
  bytes.assign(buffer_.Data(), static_cast<size_t>(count));
  return true;
}

FolderEntries::FolderEntries(const std::string& folder) : root_(LongFolderPath(folder)) {}

bool FolderEntries::Find(const std::string& path, std::string& entryName) {
  const std::string name = ReplaceChar(path, '/', '\\');
  // The name is checked before the disk is touched, so one that is not relative to the folder is
  // never looked up.
  if (root_.empty() || !IsFolderRelativeName(name)) return false;
  const DWORD attributes = GetFileAttributesW((root_ + Wide(name)).c_str());
  // A folder does not count as a find, because include lines need a file to read.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  entryName = name;
  return true;
}

int FolderEntries::ReadWhole(const std::string& entryName, EntryBuffer& buffer) {
  return ReadTemplateFileBelow(root_, entryName, buffer);
}

IncludedEntries ResolveIncludes(const std::string& templateBytes, const std::string& templatePath,
                                ArchiveEntries& archive, const IncludeLimits& limits) {
  IncludedEntries result;
  Resolver resolver(archive, limits, result);
  std::string self;
  if (archive.Find(templatePath, self)) resolver.Leave(self);
  const size_t slash = templatePath.find_last_of("/\\");
  Path folder;
  // "Examples/Gui/Main.pb" starts the scan in {Examples, Gui}, and a path without a separator
  // starts at the archive's root. If Join refuses the folder, nothing is scanned and the result
  // stays empty.
  if (slash == std::string::npos || Join(Path(), templatePath.substr(0, slash), folder))
    resolver.Scan(templateBytes, folder, 0);
  return result;
}
