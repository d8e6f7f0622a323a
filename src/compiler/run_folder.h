// A compile and run's own working folder, TEMP\Quillbox\Run-<n>, made new for each run (a
// folder of that name that exists already, whoever made it, is never used). Below its folder
// "Files" it mirrors the template's place in the archive: the template, the entries its include
// lines name and the other files of its folder (ChooseRunFiles), each under its archive path; the
// batch file, the compiler's messages and the executable lie beside "Files", where no entry can
// take their names.
#pragma once
#include <string>
#include <vector>

#include "archive/zip_archive.h"
#include "compiler/run_files.h"

struct RunFolder {
  std::string Folder;         // ends with '\'; "" while none is made
  std::string FilesFolder;    // Folder + "Files\"
  std::string SourcePath;     // the template
  std::string ProgramFolder;  // the template's own folder: the compiled program's current folder
  std::vector<std::string> IncludedSources;  // the included templates, for the tag removal
  RunFiles Files;             // what was chosen to go beside the template
};

// Makes the new folder under tempFolder; "" when none can be made.
std::string MakeRunFolder(const std::string& tempFolder);
// Removes the folder with everything in it (read-only files too; a link inside is removed, not
// followed); true when it is gone.
bool RemoveRunFolder(const std::string& folder);
// Makes the folder and writes the template (found by its place when it has one, else by its
// name) and its files. A template whose own name cannot be a file (a device name, "..") is
// written alone as Files\QuillboxRun.pb. False when the template could not be read or written:
// the folder is removed again and the status bar says so. A companion that cannot be written is
// left out: the compiler or the program then says what it misses.
bool PrepareRunFolder(const std::string& archivePath, const EntryRef& entry, const RunLimits& limits, RunFolder& run);
