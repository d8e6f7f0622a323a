#include "compiler/run_folder.h"

#include <windows.h>

#include "archive/extraction.h"
#include "archive/template_names.h"
#include "compiler/include_resolution.h"
#include "platform/files.h"
#include "platform/code_pages.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/status_bar.h"
#include "platform/text.h"

namespace {

// Every file and folder of the archive, as the walk meets them.
std::vector<ArchiveFile> ListArchive(ZipArchive& zip) {
  std::vector<ArchiveFile> files;
  EntryInfo info;
  for (int at = zip.GoToFirstEntry(); at == ArchiveOk; at = zip.GoToNextEntry())
    if (zip.GetEntryInfo(info) == ArchiveOk) files.push_back({info.Name, info.UncompressedSize});
  return files;
}

// A working file takes no attributes from the archive: read-only, it could not be uncommented
// or removed with its folder.
bool ExtractCurrentTo(ZipArchive& zip, const std::string& target) {
  if (!MakeFolderPath(target)) return false;
  const bool written = zip.ExtractEntryAs(target) == ArchiveOk;
  SetFileAttributesAt(target, FILE_ATTRIBUTE_NORMAL);
  if (!written) DeleteFileAt(target);  // what was written of a damaged entry is no file of the template's
  return written;
}

bool Fail(RunFolder& run, const std::string& status) {
  if (!run.Folder.empty()) RemoveRunFolder(run.Folder);
  run = RunFolder();
  SetStatusText(status);
  return false;
}

}  // namespace

std::string MakeRunFolder(const std::string& tempFolder) {
  const std::string parent = tempFolder + "Quillbox\\";
  if (!MakeFolderPath(parent)) return std::string();
  static unsigned serial = GetTickCount();
  const std::string process = std::to_string(GetCurrentProcessId());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string folder = parent + "Run-" + process + "-" + std::to_string(++serial) + "\\";
    if (CreateDirectoryW(Wide(folder).c_str(), nullptr)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::string();
  }
  return std::string();
}

bool RemoveRunFolder(const std::string& folder) {
  const std::wstring base = Wide(folder.empty() || folder.back() == '\\' ? folder : folder + "\\");
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((base + L"*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = base + name;
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(path.c_str());
      } else if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        RemoveDirectoryW(path.c_str());
      } else {
        RemoveRunFolder(Utf8Of(path.c_str(), path.size()));
      }
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  return RemoveDirectoryW(base.c_str()) || GetFileAttributesW(base.c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool PrepareRunFolder(const std::string& archivePath, const EntryRef& entry, const RunLimits& limits, RunFolder& run) {
  run = RunFolder();
  const std::string& name = entry.Name;
  const std::string cannotExtract = "Error : file '" + name + "' NOT extracted";
  ZipArchive zip;
  std::vector<char> bytes;
  if (!zip.Open(archivePath) || zip.LocateEntry(entry) != ArchiveOk) return false;
  const int read = zip.ReadEntryWhole(bytes);
  if (read == 0) return false;
  SetStatusText("Extracting '" + name + "' ...");
  if (read < 0) return Fail(run, cannotExtract);
  const std::string source(bytes.data(), static_cast<size_t>(read));

  run.Folder = MakeRunFolder(Env.TempFolder);
  if (run.Folder.empty()) return Fail(run, cannotExtract);
  run.FilesFolder = run.Folder + "Files\\";
  const std::string relative = ReplaceChar(name, '/', '\\');
  const bool ownName = IsContainedName(relative) && !relative.empty() && relative.back() != '\\';
  run.SourcePath = run.FilesFolder + (ownName ? relative : "QuillboxRun.pb");
  run.ProgramFolder = FolderPart(run.SourcePath);
  if (!MakeFolderPath(run.SourcePath) || !WriteWholeFile(run.SourcePath, source)) return Fail(run, cannotExtract);
  if (!ownName) return true;

  ZipArchiveEntries entries(zip);
  const IncludedEntries included = ResolveIncludes(source, name, entries);
  run.Files = ChooseRunFiles(name, included.Entries, ListArchive(zip), limits);
  run.Files.LimitReached = run.Files.LimitReached || included.LimitReached;
  for (size_t i = 0; i < run.Files.Names.size(); ++i) {
    const std::string& file = run.Files.Names[i];
    const std::string target = run.FilesFolder + file;
    if (zip.LocateEntry(file) != ArchiveOk || !ExtractCurrentTo(zip, target)) continue;
    if (i < run.Files.Included && IsTemplateName(file)) run.IncludedSources.push_back(target);
  }
  return true;
}
