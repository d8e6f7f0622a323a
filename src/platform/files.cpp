/*
 * Wraps the Win32 file and folder calls for UTF-8 paths: a path is widened, handed to the W form
 * of a call, and any resulting path is turned back into UTF-8. FileExists and IsNonEmptyFile are
 * read off FileSizeOf, whose -1 stands for a missing file and for a folder alike. Failures come
 * back as values (false, -1, an empty string, an invalid handle, or the path as it was), so
 * callers have to test them. A handle from CreateFileAt is the caller's to close.
 */
#include "platform/files.h"

#include <shlobj.h>

#include <vector>

#include "platform/code_pages.h"
#include "platform/text.h"

namespace {

// Where the folders of path begin: after "C:\", "\\server\share\" or a leading '\'.
size_t FirstFolderStart(const std::string& path) {
  // "C:\a" gives 3, "C:a" 2, "\a" 1 and "a\b" 0. A share with nothing after its name gives the
  // path's whole length, which leaves no folder to create.
  if (path.compare(0, 2, "\\\\") == 0) {
    size_t share = path.find('\\', 2);
    size_t end = share == std::string::npos ? std::string::npos : path.find('\\', share + 1);
    return end == std::string::npos ? path.size() : end + 1;
  }
  if (path.size() >= 2 && path[1] == ':') return path.size() > 2 && path[2] == '\\' ? 3 : 2;
  return !path.empty() && path[0] == '\\' ? 1 : 0;
}

bool IsFolder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  // The failure value has every bit set, the folder bit too, so it must be ruled out first.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

long long FileSizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return -1;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
  // The high half is widened before the shift; otherwise sizes from 4 GB on would lose it.
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool IsNonEmptyFile(const std::string& path) { return FileSizeOf(path) > 0; }

bool FileExists(const std::string& path) { return FileSizeOf(path) >= 0; }

bool PathExists(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

bool FolderExists(const std::string& path) { return IsFolder(Wide(path)); }

bool SameFilePath(const std::string& a, const std::string& b) {
  // Only the texts are compared: a relative and a full path of one file, or its short and long
  // names, count as different.
  std::wstring wideA = Wide(ReplaceChar(a, '/', '\\')), wideB = Wide(ReplaceChar(b, '/', '\\'));
  return CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                              static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

HANDLE CreateFileAt(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  return CreateFileW(Wide(path).c_str(), access, share, nullptr, disposition, flags, nullptr);
}

bool DeleteFileAt(const std::string& path) { return DeleteFileW(Wide(path).c_str()) != FALSE; }

bool MoveFileAt(const std::string& from, const std::string& to, DWORD flags) {
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), flags) != FALSE;
}

bool SetFileAttributesAt(const std::string& path, DWORD attributes) {
  return SetFileAttributesW(Wide(path).c_str(), attributes) != FALSE;
}

bool MakeFolderPath(const std::string& path) {
  size_t last = path.rfind('\\');
  if (last == std::string::npos) return true;  // a bare file name: the current folder
  // For "C:\a\b\c.txt" the search starts at 3 and stops at 4 and 6, so "C:\a" and then "C:\a\b"
  // are made, parents first. The last separator is at 6, so "c.txt" is left alone.
  for (size_t at = path.find('\\', FirstFolderStart(path)); at != std::string::npos && at <= last;
       at = path.find('\\', at + 1)) {
    if (at == 0 || path[at - 1] == '\\') continue;  // the root, or a doubled separator
    std::wstring folder = Wide(path.substr(0, at));
    // The result is not looked at here: the test at the end decides, and it also accepts a folder
    // that another process made in the meantime.
    if (!IsFolder(folder)) CreateDirectoryW(folder.c_str(), nullptr);
  }
  size_t start = FirstFolderStart(path);
  // When the last separator belongs to the root, as in "C:\x.txt" (2 < 3), there is no folder to
  // check.
  return last < start || IsFolder(Wide(path.substr(0, last)));
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  // CREATE_ALWAYS empties an existing file at once, so its old content is gone even if a later
  // step fails.
  HANDLE file = CreateFileAt(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // A size beyond 32 bits is cut by the cast; the count written then differs from the real size
  // and the call reports failure.
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size() && FlushFileBuffers(file);
  CloseHandle(file);
  // The handle must be closed first: it was opened without delete sharing, so the file could not
  // be deleted while it is open.
  if (!ok) DeleteFileAt(path);
  return ok;
}

std::string GetSpecialFolder(int csidl) {
  LPITEMIDLIST list = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)) || !list) return std::string();
  wchar_t path[MAX_PATH] = {};
  BOOL ok = SHGetPathFromIDListW(list, path);
  // The shell allocated the list and leaves it to the caller to free, whether or not it could be
  // turned into a path.
  CoTaskMemFree(list);
  return ok ? Trim(Utf8Of(path, wcslen(path))) : std::string();
}

std::string SystemTempFolder() {
  wchar_t buffer[1024] = {};
  DWORD n = GetTempPathW(sizeof buffer / sizeof buffer[0], buffer);
  // With too small a buffer the call returns the size it needs, not a length, so such a value must
  // not be used to read the buffer.
  if (n == 0 || n >= sizeof buffer / sizeof buffer[0]) return std::string();
  return Utf8Of(buffer, n);
}

std::string ShortPathOf(const std::string& path) {
  const std::wstring wide = Wide(path);
  // Asked without a buffer, the call counts the terminator; with one, it does not. Success is
  // therefore a second result below the first, and anything else means that the path changed in
  // between.
  DWORD needed = GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (needed == 0) return std::string();
  std::vector<wchar_t> buffer(needed, L'\0');
  DWORD n = GetShortPathNameW(wide.c_str(), buffer.data(), needed);
  return n > 0 && n < needed ? Utf8Of(buffer.data(), n) : std::string();
}

std::string ProgramFileFolder() {
  // Long enough for any path Windows allows, \\?\ paths included.
  std::vector<wchar_t> buffer(32768, L'\0');
  // A path that was cut returns the full buffer size, which the next line takes as failure.
  DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  std::string path = n < buffer.size() ? Utf8Of(buffer.data(), n) : std::string();
  size_t last = path.find_last_of("\\/");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string FullPathOf(const std::string& path) {
  std::wstring wide = Wide(path);
  DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  DWORD written = GetFullPathNameW(wide.c_str(), needed, &full[0], nullptr);
  if (written == 0 || written >= needed) return path;
  // Drops the place that was reserved for the terminator.
  full.resize(written);
  return Utf8Of(full);
}

bool CanCreateFilesIn(const std::string& folder) {
  std::string probe = folder + "Quillbox-" + std::to_string(GetCurrentProcessId()) + ".probe";
  // CREATE_NEW never touches an existing file, and the process ID in the name keeps two running
  // instances apart. Closing the handle is what deletes the probe.
  HANDLE file = CreateFileAt(probe, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::vector<std::string> DroppedFilePaths(HDROP drop) {
  std::vector<std::string> paths;
  UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length leaves out the terminator, hence the extra character of room below.
    UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    if (DragQueryFileW(drop, i, &path[0], length + 1) == length) paths.push_back(Utf8Of(path.data(), length));
  }
  // This frees the drop handle, so it comes after the last query and the caller must not use the
  // handle again.
  DragFinish(drop);
  return paths;
}
