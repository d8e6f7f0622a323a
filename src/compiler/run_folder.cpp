/*
 * Builds the working folder of one run and takes it away again. For an archive, the template is
 * read and written first; then the archive is walked once into a list, from which the include
 * lines are resolved and the companions chosen and copied. For a folder of templates, the template
 * stays in place unless comment tags have to be removed, and then it and its includes are copied.
 * Both ways fill an emptied RunFolder step by step, and once a folder has been made, a failure
 * goes through Fail.
 */
#include "compiler/run_folder.h"

#include <windows.h>

#include <unordered_map>

#include "archive/extraction.h"
#include "archive/folder_paths.h"
#include "archive/folder_source.h"
#include "archive/template_names.h"
#include "compiler/include_resolution.h"
#include "compiler/tag_uncommenting.h"
#include "platform/files.h"
#include "platform/code_pages.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/status_bar.h"
#include "platform/text.h"

namespace {

// Every file and folder of the archive, as one walk meets them, found by name as LocateEntry
// finds one (the exact name, either separator, else one with ASCII letters in another case)
// without a walk of the directory for each name.
class ListedArchive : public ArchiveEntries {
 public:
  explicit ListedArchive(ZipArchive& zip) : zip_(zip) {
    EntryInfo info;
    EntryPlace place;
    for (int at = zip.GoToFirstEntry(); at == ArchiveOk; at = zip.GoToNextEntry()) {
      // An entry whose details cannot be read is left out, and the walk goes on with the next one.
      if (zip.GetEntryInfo(info) != ArchiveOk || zip.GetEntryPlace(place) != ArchiveOk) continue;
      // Files.size() is the index the entry gets in the push_back below, so the maps must be
      // filled first. emplace leaves an existing key alone, so a repeated name keeps pointing at
      // its first entry, though Files lists both.
      exact_.emplace(ReplaceChar(info.Name, '/', '\\'), Files.size());
      folded_.emplace(Folded(info.Name), Files.size());
      Files.push_back({info.Name, info.UncompressedSize, place});
    }
  }
  bool Find(const std::string& path, std::string& entryName) override {
    const ArchiveFile* file = Lookup(path);
    if (file) entryName = file->Name;
    return file != nullptr;
  }
  int ReadWhole(const std::string& entryName, EntryBuffer& buffer) override {
    // ReadEntryWhole reads the archive's current entry, so Locate has to come first.
    return Locate(entryName) ? zip_.ReadEntryWhole(buffer) : ArchiveEndOfList;
  }
  // Makes the entry current.
  bool Locate(const std::string& entryName) {
    const ArchiveFile* file = Lookup(entryName);
    // The listed name is passed on, not the one asked for, which may differ in separators or
    // letter case.
    return file && zip_.LocateEntry(EntryRef(file->Name, file->Place)) == ArchiveOk;
  }

  // In the order of the walk. The maps hold indexes into this list, so entries may be appended but
  // not moved or removed.
  std::vector<ArchiveFile> Files;

 private:
  static std::string Folded(const std::string& name) {
    std::string folded = ReplaceChar(name, '/', '\\');
    for (char& c : folded)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
  }
  const ArchiveFile* Lookup(const std::string& path) const {
    // With "Docs/A.pb" listed before "docs/a.pb", the path "docs\a.pb" finds the second entry
    // here, while "DOCS\A.PB" has no exact match and gets the first one through folded_.
    auto exact = exact_.find(ReplaceChar(path, '/', '\\'));
    if (exact != exact_.end()) return &Files[exact->second];
    auto folded = folded_.find(Folded(path));
    return folded != folded_.end() ? &Files[folded->second] : nullptr;
  }

  ZipArchive& zip_;
  std::unordered_map<std::string, size_t> exact_, folded_;  // the first entry of each name
};

// Writes the bytes as a new file of no attributes (an archive's read-only flag would keep it from
// being uncommented or removed with its folder); `madeFolder` is the last folder made, so that
// files of one folder make it once. No file is left of one that cannot be written whole.
bool WriteNewFile(const std::string& target, const char* bytes, size_t count, std::string& madeFolder) {
  const std::string folder = FolderPart(target);
  if (folder != madeFolder) {
    if (!MakeFolderPath(target)) return false;
    madeFolder = folder;
  }
  // CREATE_NEW fails when the file exists, and the return below then comes before DeleteFileAt, so
  // a file written earlier is not lost to a later one of the same name.
  HANDLE file = CreateFileAt(target, GENERIC_WRITE, 0, CREATE_NEW);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr) &&
                  written == static_cast<DWORD>(count);
  // The file was opened without sharing, so it must be closed before it can be deleted.
  CloseHandle(file);
  if (!ok) DeleteFileAt(target);
  return ok;
}

bool Fail(StatusBarControl bar, RunFolder& run, const std::string& status) {
  // Folder is still empty when the failure came before one was made. The status must not be a
  // string inside run, which is emptied before the text is shown.
  if (!run.Folder.empty()) RemoveRunFolder(run.Folder);
  run = RunFolder();
  bar.SetPartText(0, status);
  return false;
}

// Writes run.Files below run.FilesFolder; the included templates written are the tag removal's.
void CopyCompanions(ArchiveEntries& from, RunFolder& run) {
  // The result has one path for each name in the same order, so one index serves both lists; an
  // included file that was not written has an empty path and is passed over.
  const std::vector<std::string> written = CopyFilesBelow(from, run.Files.Names, run.FilesFolder);
  for (size_t i = 0; i < run.Files.Included; ++i)
    if (!written[i].empty() && IsTemplateName(run.Files.Names[i])) run.IncludedSources.push_back(written[i]);
}

// Whether the template or a template its include lines name holds a comment tag.
bool HoldsTags(const std::string& source, const std::vector<std::string>& included, ArchiveEntries& files) {
  // The template's own text is tested first, so that no included file is read when it already
  // settles the answer.
  if (HasCommentTags(source)) return true;
  std::string bytes;
  for (const std::string& name : included)
    if (IsTemplateName(name) && files.Read(name, bytes) && HasCommentTags(bytes)) return true;
  return false;
}

}  // namespace

std::string MakeRunFolder(const std::string& tempFolder) {
  const std::string parent = tempFolder + "Quillbox\\";
  if (!MakeFolderPath(parent)) return std::string();
  // Starting from the tick count makes it unlikely that a later process with the same id meets the
  // names of folders left behind.
  static unsigned serial = GetTickCount();
  const std::string process = std::to_string(GetCurrentProcessId());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string folder = parent + "Run-" + process + "-" + std::to_string(++serial) + "\\";
    if (CreateDirectoryW(Wide(folder).c_str(), nullptr)) return folder;
    // Only a name already in use is worth another number; any other error ends the search.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::string();
  }
  return std::string();
}

bool RemoveRunFolder(const std::string& folder) {
  // The recursion below passes paths without a final '\', so it is added here.
  const std::wstring base = Wide(folder.empty() || folder.back() == '\\' ? folder : folder + "\\");
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((base + L"*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = base + name;
      // DeleteFileW refuses a read-only file. The tests below use the attributes in data, which
      // were read before this change.
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(path.c_str());
      } else if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // This removes just the link; going into it would delete the contents of the folder it
        // points to.
        RemoveDirectoryW(path.c_str());
      } else {
        RemoveRunFolder(Utf8Of(path.c_str(), path.size()));
      }
    } while (FindNextFileW(find, &data));
    // An open search holds on to the folder and can keep it from being removed.
    FindClose(find);
  }
  // Failures further down need no record: whatever is left keeps its folder from being removed, up
  // to this one. A folder that was not there counts as gone.
  return RemoveDirectoryW(base.c_str()) || GetFileAttributesW(base.c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool PrepareRunFolder(StatusBarControl status, const std::string& archivePath, const EntryRef& entry, const RunLimits& limits, RunFolder& run) {
  run = RunFolder();
  const std::string& name = entry.Name;
  const std::string cannotExtract = "Error : file '" + name + "' NOT extracted";
  ZipArchive zip;
  std::vector<char> bytes;
  if (!zip.Open(archivePath) || zip.LocateEntry(entry) != ArchiveOk) return false;
  const int read = zip.ReadEntryWhole(bytes);
  if (read == 0) return false;
  status.SetPartText(0, "Extracting '" + name + "' ...");
  if (read < 0) return Fail(status, run, cannotExtract);
  const std::string source(bytes.data(), static_cast<size_t>(read));

  run.Folder = MakeRunFolder(Env.TempFolder);
  if (run.Folder.empty()) return Fail(status, run, cannotExtract);
  run.FilesFolder = run.Folder + "Files\\";
  const std::string relative = ReplaceChar(name, '/', '\\');
  // A name that ends with '\' would name a folder, so it cannot serve as the source file.
  const bool ownName = IsContainedName(relative) && !relative.empty() && relative.back() != '\\';
  run.SourcePath = run.FilesFolder + (ownName ? relative : "QuillboxRun.pb");
  run.ProgramFolder = FolderPart(run.SourcePath);
  if (!MakeFolderPath(run.SourcePath) || !WriteWholeFile(run.SourcePath, source)) return Fail(status, run, cannotExtract);
  // Files stays empty here, so CompilingText mentions no included files.
  if (!ownName) return true;

  // The walk moves the archive's current entry, which does no harm now that the template's bytes
  // are in source.
  ListedArchive listed(zip);
  const IncludedEntries included = ResolveIncludes(source, name, listed);
  run.Files = ChooseRunFiles(name, included.Entries, listed.Files, limits);
  // Either limit counts: the one met while resolving include lines or the one met while choosing
  // files.
  run.Files.LimitReached = run.Files.LimitReached || included.LimitReached;
  CopyCompanions(listed, run);
  return true;
}

bool PrepareFolderRun(StatusBarControl status, const std::string& folder, const EntryRef& entry, bool removeTags, RunFolder& run) {
  run = RunFolder();
  const std::string relative = ReplaceChar(entry.Name, '/', '\\');
  FolderEntries files(folder);
  EntryBuffer buffer;
  const int read = files.ReadWhole(relative, buffer);
  if (read == 0) return false;
  if (read < 0) return Fail(status, run, "'" + entry.Name + "' cannot be read: " + FolderResultText(read));
  const std::string source(buffer.Data(), static_cast<size_t>(read));
  const std::string root = PlainFolderPath(folder);
  run.Folder = MakeRunFolder(Env.TempFolder);
  if (run.Folder.empty() || root.empty()) return Fail(status, run, "Error : no working folder in " + Env.TempFolder);
  // Taken from the original folder before the choice below, so a copied template also runs where
  // its data files are.
  run.ProgramFolder = root + FolderPart(relative);
  const IncludedEntries included = ResolveIncludes(source, relative, files);
  run.Files.Names = included.Entries;
  // Every name here comes from an include line, so CopyCompanions considers all of them for the
  // tag removal.
  run.Files.Included = included.Entries.size();
  if (!removeTags || !HoldsTags(source, included.Entries, files)) {
    // The compiler finds whatever the include lines name, beyond the limits of their resolution too.
    run.FilesFolder = root;
    run.SourcePath = root + relative;
    // SourcePath is now the user's own file, which UncommentTagsInFile would replace.
    run.Copies = false;
    return true;
  }
  run.Files.LimitReached = included.LimitReached;
  run.FilesFolder = run.Folder + "Files\\";
  run.SourcePath = run.FilesFolder + relative;
  if (!IsContainedName(relative) || !MakeFolderPath(run.SourcePath) || !WriteWholeFile(run.SourcePath, source))
    return Fail(status, run, "'" + entry.Name + "' could not be copied to " + run.Folder);
  CopyCompanions(files, run);
  return true;
}

std::vector<std::string> CopyFilesBelow(ArchiveEntries& from, const std::vector<std::string>& names,
                                        const std::string& folder) {
  std::vector<std::string> written(names.size());
  EntryBuffer buffer;
  std::string madeFolder;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string relative = ReplaceChar(names[i], '/', '\\');
    const std::string target = folder + relative;
    if (!IsContainedName(relative)) continue;
    const int count = from.ReadWhole(names[i], buffer);
    // A count of 0 is an empty file and is written too; only a negative one means that reading
    // failed.
    if (count >= 0 && WriteNewFile(target, buffer.Data(), static_cast<size_t>(count), madeFolder)) written[i] = target;
  }
  return written;
}
