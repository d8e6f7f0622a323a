/*
 * Lists a folder's templates by walking it, and reads each one below a "\\?\" path worked out
 * once, when the reader is opened. Listing and reader share no state, so a file listed earlier may
 * be gone when it is read.
 */
#include "archive/folder_template_source.h"

#include <windows.h>

#include "archive/folder_paths.h"
#include "archive/folder_source.h"
#include "platform/code_pages.h"
#include "platform/text.h"

namespace {

// Reads whole files: there is no check to leave to the caller.
class FolderTemplateReader : public TemplateReader {
 public:
  explicit FolderTemplateReader(std::wstring root) : root_(std::move(root)) {}
  int ReadWhole(const EntryRef& entry, EntryBuffer& buffer, bool* crcLeft) override {
    if (crcLeft) *crcLeft = false;
    // A "\\?\" path does not take '/' as a separator, so "a/b.txt" must become "a\b.txt".
    return ReadTemplateFileBelow(root_, ReplaceChar(entry.Name, '/', '\\'), buffer);
  }
  bool CheckLeftMatches(const char*, size_t) override { return true; }

 private:
  std::wstring root_;  // the folder's "\\?\" path, ending with '\'
};

bool IsFolderAt(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

int FolderTemplateSource::ReadCatalogue(std::vector<CatalogueEntry>& catalogue) const {
  FolderWalk walk = WalkTemplateFolder(folder_);
  // A failed walk leaves the caller's catalogue as it was; a good one replaces it.
  if (walk.Result != FolderOk) return walk.Result;
  catalogue = std::move(walk.Entries);
  return static_cast<int>(catalogue.size());
}

std::unique_ptr<TemplateReader> FolderTemplateSource::OpenReader() const {
  std::wstring root = LongFolderPath(folder_);
  if (root.empty() || !IsFolderAt(root)) return nullptr;
  return std::make_unique<FolderTemplateReader>(std::move(root));
}

bool NamesFolder(const std::string& path) {
  if (path.empty()) return false;
  // Decided without the disk: "C:\Lib\" counts even when missing, while "C:\Lib" must exist.
  if (path.back() == '\\' || path.back() == '/') return true;
  std::wstring root = LongFolderPath(path);
  return !root.empty() && IsFolderAt(root);
}
