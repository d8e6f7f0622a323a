/*
 * Gets a template to a path where the PureBasic IDE can open it, and starts the IDE on such a
 * path. For an archive, HandTemplateToIde checks the entry's name, reads the entry, stores it
 * through WriteKeepingChangedFiles and then copies the files ResolveIncludes lists into the same
 * folder tree. For a folder it only looks the file up. StartIdeWith is a separate step that takes
 * the finished path. Env supplies the installation and TEMP folders, so it must be filled in
 * first.
 */
#include "compiler/ide_handoff.h"

#include <windows.h>

#include <vector>

#include "archive/extraction.h"
#include "archive/folder_paths.h"
#include "compiler/include_resolution.h"
#include "compiler/run_folder.h"
#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/status_bar.h"
#include "platform/text.h"

namespace {

// Beyond this many numbered copies of one template the folder is the user's own business.
constexpr int MaxNumberedCopies = 999;

// The size is compared first, so a file of another length is not even opened. An empty file
// matches empty bytes without a read.
bool FileHolds(const std::string& path, const std::string& bytes) {
  long long size = FileSizeOf(path);
  if (size != static_cast<long long>(bytes.size())) return false;
  HANDLE file = CreateFileAt(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string present(bytes.size(), '\0');
  DWORD read = 0;
  bool ok = bytes.empty() || (ReadFile(file, &present[0], static_cast<DWORD>(present.size()), &read, nullptr) &&
                              read == present.size());
  CloseHandle(file);
  return ok && present == bytes;
}

}  // namespace

std::string IdePath() {
  if (Env.PureBasicFolder.empty()) return std::string();
  // The file name is appended directly, so PureBasicFolder has to end in a backslash.
  std::string ide = Env.PureBasicFolder + "PureBasic.exe";
  return IsNonEmptyFile(ide) ? ide : std::string();
}

std::string NumberedFileName(const std::string& name, int number) {
  size_t dot = name.rfind('.');
  // A name with no dot, or whose last dot is its first character, gets the number at its end:
  // ".pb" and 2 give ".pb (2)", while "a.b.pb" gives "a.b (2).pb".
  if (dot == 0 || dot == std::string::npos) dot = name.size();
  return name.substr(0, dot) + " (" + std::to_string(number) + ")" + name.substr(dot);
}

std::string HandoffFolder(const std::string& tempFolder, const std::string& archivePath) {
  std::string name = FileNamePart(archivePath);
  size_t dot = name.rfind('.');
  // Just the last extension goes: "Code.v2.zip" gives the folder "Code.v2".
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return tempFolder + "Quillbox\\" + name + "\\";
}

std::string WriteKeepingChangedFiles(const std::string& path, const std::string& bytes) {
  const std::string folder = FolderPart(path), name = path.substr(folder.size());
  for (int number = 1; number <= MaxNumberedCopies; ++number) {
    std::string candidate = number == 1 ? path : folder + NumberedFileName(name, number);
    // Equal bytes are tested before mere existence, so an earlier copy is reused: if X.pb was
    // edited and "X (2).pb" still holds these bytes, the latter is returned and nothing is
    // written.
    if (FileHolds(candidate, bytes)) return candidate;
    if (PathExists(candidate)) continue;
    // The first free name decides: if its folder or file cannot be written, the result is "" and
    // no higher number is tried.
    return MakeFolderPath(candidate) && WriteWholeFile(candidate, bytes) ? candidate : std::string();
  }
  return std::string();
}

bool StartIdeWith(const std::string& idePath, const std::string& file) {
  // No command interpreter comes between: '&', '%' and '^' in a name are the name's own.
  std::wstring commandLine = Wide("\"" + idePath + "\" \"" + file + "\"");
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // CreateProcessW may write into the command line, hence the modifiable buffer.
  if (!CreateProcessW(Wide(idePath).c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      Wide(FolderPart(file)).c_str(), &startup, &process))
    return false;
  // Closing the handles does not end the IDE. True says only that the process was created.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

std::string HandTemplateToIde(StatusBarControl status, const std::string& archivePath, const EntryRef& entry) {
  const std::string relative = ReplaceChar(entry.Name, '/', '\\');
  if (!IsContainedName(relative)) {
    status.SetPartText(0, "'" + entry.Name + "' cannot be written under its own name");
    return std::string();
  }
  std::vector<char> bytes;
  // Starting from an error code sends a failed Open or LocateEntry through the same exit as a
  // failed read.
  int read = ArchiveNotOpen;
  ZipArchive archive;
  if (archive.Open(archivePath) && archive.LocateEntry(entry) == ArchiveOk) read = archive.ReadEntryWhole(bytes);
  if (read < 0) {
    status.SetPartText(0, "'" + entry.Name + "' could not be read");
    return std::string();
  }
  const std::string folder = HandoffFolder(Env.TempFolder, archivePath);
  const std::string source(bytes.data(), static_cast<size_t>(read));
  // A numbered copy differs only in its file name, not its folder, so the template's relative
  // include paths still fit.
  std::string copy = WriteKeepingChangedFiles(folder + relative, source);
  if (copy.empty()) {
    status.SetPartText(0, "'" + entry.Name + "' could not be written to " + Env.TempFolder);
    return copy;
  }
  // Its include files beside it as in the archive, so that the IDE compiles it as it stands. One
  // the user has changed there stays as it is.
  ZipArchiveEntries entries(archive);
  CopyFilesBelow(entries, ResolveIncludes(source, entry.Name, entries).Entries, folder);
  return copy;
}

std::string HandTemplateToIde(StatusBarControl status, const TemplateSource& source, const EntryRef& entry) {
  if (!source.IsFolder()) return HandTemplateToIde(status, source.Path(), entry);
  // The file itself: what the user changes in the IDE is saved where they keep it, beside the
  // files it includes.
  FolderEntries files(source.Path());
  std::string relative;
  if (!files.Find(entry.Name, relative)) {
    status.SetPartText(0, "'" + entry.Name + "' could not be found in " + source.Path());
    return std::string();
  }
  return PlainFolderPath(source.Path()) + relative;
}
