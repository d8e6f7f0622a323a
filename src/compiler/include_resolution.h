// Which archive entries a template's include lines bring into its compile, so that they can be
// put beside it in the working folder under their archive paths. The lines are read as the
// compiler reads them:
//   IncludeFile / XIncludeFile "name"   a source, itself read for its own include lines
//   IncludeBinary "name"                data, not read
//   IncludePath "folder"                later relative names are looked for there first, then in
//                                       the including file's folder
// A relative name belongs to the folder of the file whose line names it; ".." goes up. A name is
// literals joined with '+', #PS$, #PS, #NPS$ and #NPS, string constants defined before the line
// ("#Dir$ = ..."), and #PB_Compiler_FilePath at its start. What cannot be worked out so (a macro,
// a variable, a call), an absolute name and a name that leaves the archive are left out: the
// compiler reports them as it does. ';' comments and strings are no include lines. Files are
// followed whatever CompilerIf around them would decide: an extra file in the working folder
// does no harm.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "archive/zip_archive.h"

// The archive (or the folder) as the resolution sees it.
class ArchiveEntries {
 public:
  virtual ~ArchiveEntries() = default;
  // The name of the entry at this path ('/' between folders), found as LocateEntry finds one:
  // the exact name first, then one with ASCII letters in another case; false when none.
  virtual bool Find(const std::string& path, std::string& entryName) = 0;
  // Reads the entry Find named whole into buffer: its number of bytes, or a negative code.
  virtual int ReadWhole(const std::string& entryName, EntryBuffer& buffer) = 0;
  // The same as bytes; false when they cannot be read.
  bool Read(const std::string& entryName, std::string& bytes);

 private:
  EntryBuffer buffer_;
};

// An open ZipArchive. Its current entry moves.
class ZipArchiveEntries : public ArchiveEntries {
 public:
  explicit ZipArchiveEntries(ZipArchive& archive) : archive_(archive) {}
  bool Find(const std::string& path, std::string& entryName) override;
  int ReadWhole(const std::string& entryName, EntryBuffer& buffer) override;

 private:
  ZipArchive& archive_;
};

// The files of a folder of templates, by their paths relative to it (any file, not only
// templates: an include line may name data). A name is found as Windows finds it (letter case
// aside) and given back with '\' between folders.
class FolderEntries : public ArchiveEntries {
 public:
  explicit FolderEntries(const std::string& folder);
  bool Find(const std::string& path, std::string& entryName) override;
  int ReadWhole(const std::string& entryName, EntryBuffer& buffer) override;

 private:
  std::wstring root_;  // the folder's "\\?\" path
};

struct IncludeLimits {
  size_t MaxEntries = 500;  // entries listed in all
  int MaxDepth = 32;        // an included file is one deep, a file it includes two, ...
};

struct IncludedEntries {
  std::vector<std::string> Entries;  // entry names as the archive has them, first met first, each once
  bool LimitReached = false;         // some were left out for the limits
};

// The entries that the template at templatePath (an archive path, either separator) names,
// followed through the files it includes; the template itself is not among them.
IncludedEntries ResolveIncludes(const std::string& templateBytes, const std::string& templatePath,
                                ArchiveEntries& archive, const IncludeLimits& limits = IncludeLimits());
