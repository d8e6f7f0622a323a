/*
 * Converts a folder's path to its long form and back, and opens and identifies folders by handle.
 * PlainFolderPath goes through LongFolderPath, so both give an absolute path ending with '\'.
 */
#include "archive/folder_paths.h"

#include <vector>

#include "platform/code_pages.h"

namespace {

constexpr wchar_t LongPrefix[] = L"\\\\?\\";
constexpr wchar_t LongUncPrefix[] = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& text, const wchar_t* start) { return text.compare(0, wcslen(start), start) == 0; }

}  // namespace

std::wstring LongFolderPath(const std::string& folder) {
  if (folder.empty()) return std::wstring();
  std::wstring path = Wide(folder);
  // A path that already has the prefix is kept as written, with any '/' or ".." in it.
  if (!StartsWith(path, LongPrefix)) {
    // GetFullPathNameW makes the path absolute and plain (no "..", '/' as '\'); beyond MAX_PATH too.
    DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return std::wstring();
    std::vector<wchar_t> full(length + 1);
    // The first call's length counts the closing null, this one's does not. A result that no
    // longer fits, as when the current folder changed in between, counts as failure.
    length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size()) return std::wstring();
    path.assign(full.data(), length);
    // "\\server\share" loses its two leading backslashes and becomes "\\?\UNC\server\share";
    // "C:\Lib" becomes "\\?\C:\Lib".
    path = StartsWith(path, L"\\\\") ? LongUncPrefix + path.substr(2) : LongPrefix + path;
  }
  if (path.back() != L'\\') path += L'\\';
  return path;
}

std::string PlainFolderPath(const std::string& folder) {
  std::wstring path = LongFolderPath(folder);
  // The UNC prefix is tested first because it begins with the shorter one, which would match too
  // and leave "UNC\server\share".
  if (StartsWith(path, LongUncPrefix))
    path = L"\\\\" + path.substr(wcslen(LongUncPrefix));
  else if (StartsWith(path, LongPrefix))
    path = path.substr(wcslen(LongPrefix));
  return Utf8Of(path.c_str(), path.size());
}

HANDLE OpenFolderHandle(const std::wstring& path, bool overlapped) {
  // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS.
  return CreateFileW(path.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | (overlapped ? FILE_FLAG_OVERLAPPED : 0), nullptr);
}

bool IdentityOf(HANDLE handle, FolderIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return false;
  identity.Volume = info.dwVolumeSerialNumber;
  // Widened before the shift, as shifting a 32-bit value by 32 is undefined.
  identity.Index = static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  return true;
}
