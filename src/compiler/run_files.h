// Which archive entries go into a run's working folder beside the template, and what the status
// bar and the shell take from a run: plain functions, no files touched.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/zip_archive.h"

// An entry as the archive's walk met it.
struct ArchiveFile {
  std::string Name;  // either separator
  uint64_t Size = 0;
  EntryPlace Place;
};

// What one run writes at most beside the template. Each file costs about a millisecond to
// write and half of one to remove (Wine, bench/runfolder.sh); a real template's folder holds far
// fewer. With these bounds a template at the root of the 20,000-template benchmark archive, whose
// folder is the whole archive, is ready for the compiler in about a third of a second.
struct RunLimits {
  size_t MaxFiles = 250;
  uint64_t MaxBytes = 16ull * 1024 * 1024;
};

struct RunFiles {
  std::vector<std::string> Names;  // archive names with '\', the included ones first
  size_t Included = 0;             // how many of Names the include lines brought
  bool LimitReached = false;       // some were left out for RunLimits
};

// The included entries (as ResolveIncludes lists them), then every other file of the template's
// own folder and its sub-folders. Left out: the template itself, folder entries, macOS's
// metadata, a name that Windows would take for the same file as one listed before (letter case,
// separators), and names that would leave the working folder (IsContainedName).
RunFiles ChooseRunFiles(const std::string& templateName, const std::vector<std::string>& included,
                        const std::vector<ArchiveFile>& archive, const RunLimits& limits = RunLimits());

// "Compiling 'Gadgets/ListEx/Example.pb' with 3 included files", and what the limits left out.
std::string CompilingText(const std::string& templateName, const RunFiles& files, const RunLimits& limits);

// The line a compiler error line names in the compiled template itself ("Error: Line 12 - ..."),
// 0 when it names none or a line of an included file ("Error: Line 3 in <file> - ...").
int TemplateErrorLine(const std::string& errorLine);

// The error line with every occurrence of `folder` taken out, so that an included file is named
// by its archive path and not by its place in TEMP.
std::string WithoutFolder(std::string errorLine, const std::string& folder);
