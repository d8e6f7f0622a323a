// A compile and run's own working folder, TEMP\Quillbox\Run-<pid>-<n>, made new for each run (a
// folder of that name that exists already, whoever made it, is never used). For an archive's
// template, below its folder "Files" it mirrors the template's place in the archive: the template,
// the entries its include lines name and the other files of its folder (ChooseRunFiles), each
// under its archive path. A folder's template is compiled where it is. The batch file, the
// compiler's messages and the executable lie beside "Files", where no entry can take their names.
#pragma once
#include <string>
#include <vector>

#include "archive/zip_archive.h"
#include "compiler/include_resolution.h"
#include "compiler/run_files.h"
#include "platform/status_bar.h"

struct RunFolder {
  std::string Folder;         // ends with '\'; "" while none is made
  std::string FilesFolder;    // Folder + "Files\", or the template folder compiled in place
  std::string SourcePath;     // the template
  std::string ProgramFolder;  // the template's own folder: the compiled program's current folder
  std::vector<std::string> IncludedSources;  // the included templates, for the tag removal
  RunFiles Files;             // what was chosen to go beside the template (in place: what it includes)
  bool Copies = true;         // SourcePath and IncludedSources are the run's own: tags may be removed
};

// Makes the new folder under tempFolder; "" when none can be made.
std::string MakeRunFolder(const std::string& tempFolder);
// Removes the folder with everything in it (read-only files too; a link inside is removed, not
// followed); true when it is gone.
bool RemoveRunFolder(const std::string& folder);
// Makes the folder and writes the template (found by its place when it has one, else by its
// name) and its files. A template whose own name cannot be a file (a device name, "..") is
// written alone as Files\QuillboxRun.pb. False when the template could not be read or written:
// the folder is removed again and status says so. A companion that cannot be written is
// left out: the compiler or the program then says what it misses.
bool PrepareRunFolder(StatusBarControl status, const std::string& archivePath, const EntryRef& entry, const RunLimits& limits, RunFolder& run);
// For the template at entry.Name in a folder of templates: its run's folder holds only the
// compiler's output, the template is compiled where it is (its includes and data files lie where
// it expects them), and nothing is written into its folder. With removeTags, when the template or
// a template its include lines name (ResolveIncludes) holds a comment tag, those files are copied
// below Files under their paths in the folder and the copy is compiled, so that its relative
// include lines still find each other; the program runs in the template's own folder either way.
// False when the template could not be read (status says why) or is empty.
bool PrepareFolderRun(StatusBarControl status, const std::string& folder, const EntryRef& entry, bool removeTags, RunFolder& run);
// Writes each named file of `from` below folder under its own name, as a new file: a name that
// would leave the folder is refused, a file already there stays as it is, and one that cannot be
// read leaves no file. For each name the path written, "" where none was.
std::vector<std::string> CopyFilesBelow(ArchiveEntries& from, const std::vector<std::string>& names,
                                        const std::string& folder);
