/*
 * Makes, fills, reads, lists and removes folders on disk for tests. Paths are held as UTF-8 and
 * widened for the Windows calls. A TestFolder clears and creates its scratch folder at the start
 * and removes it at the end, while the free functions also work on other folders. File and folder
 * creation report no failure here, so a caller notices one by what is absent later.
 */
#include "support/test_folder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cwchar>

#include "platform/code_pages.h"
#include "platform/files.h"
#include "support/build_paths.h"

TestFolder::TestFolder(const std::string& name) {
  static std::atomic<int> counter{0};
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  char scratch[64];
  // The process id separates test programs running at once, the counter separates folders within
  // one. Process 4120 starts with qbtest_4120_0\.
  std::snprintf(scratch, sizeof scratch, "qbtest_%lu_%d\\", GetCurrentProcessId(), counter++);
  scratch_ = Utf8Of(temp, wcslen(temp)) + scratch;
  // A process id can come round again, so leftovers under the same name are cleared first.
  RemoveTree(scratch_);
  path_ = name.empty() ? scratch_ : scratch_ + name + "\\";
  CreateFolders(path_);
}

// Removes scratch_ rather than path_, which may be a named folder inside it.
TestFolder::~TestFolder() { RemoveTree(scratch_); }

void CreateFolders(const std::string& folder) {
  for (size_t slash = folder.find('\\', 3); slash != std::string::npos; slash = folder.find('\\', slash + 1))
    CreateDirectoryW(Wide(folder.substr(0, slash)).c_str(), nullptr);
}

void WriteFilesBelow(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files) {
  for (const auto& file : files) {
    // Windows does not normalize paths with this prefix, so folder must be absolute and '/' has to
    // be turned into '\' below.
    std::string path = "\\\\?\\" + folder + file.first;
    std::replace(path.begin(), path.end(), '/', '\\');
    CreateFolders(path.substr(0, path.rfind('\\') + 1));
    WriteFileBytes(path, file.second);
  }
}

// A null madeBy means the files are written here and folder is returned unchanged. Otherwise files
// is ignored, and the result depends on the environment variable.
std::string CaseFolder(const std::string& folder, const char* madeBy,
                       const std::vector<std::pair<std::string, std::string>>& files) {
  if (!madeBy) {
    WriteFilesBelow(folder, files);
    return folder;
  }
  const char* made = getenv(madeBy);
  return made ? WindowsPathOf(made) + "\\Templates\\" : std::string();
}

// Replaces an existing file's content completely.
void WriteFileBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ReadFileBytes(const std::string& path) {
  // Sharing for writing lets a file be read while another handle has it open for writing.
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes;
  char piece[65536];
  // A successful read of 0 bytes marks the end of the file.
  DWORD read = 0;
  while (ReadFile(file, piece, sizeof piece, &read, nullptr) && read > 0) bytes.append(piece, read);
  CloseHandle(file);
  return bytes;
}

// Works depth first, because RemoveDirectoryW takes only an empty folder.
void RemoveTree(const std::string& folder) {
  std::wstring base = Wide(folder);
  if (!base.empty() && base.back() != L'\\') base += L'\\';
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((base + L"*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = data.cFileName;
      // Following ".." would climb out and delete the parent's content.
      if (name == L"." || name == L"..") continue;
      std::wstring full = base + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(Utf8Of(full));
      } else {
        // DeleteFileW refuses a read-only file, so the attributes are reset first.
        SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(full.c_str());
      }
    } while (FindNextFileW(find, &data));
    // The search handle is closed before the folder is removed, as it would keep the folder in
    // use.
    FindClose(find);
  }
  RemoveDirectoryW(base.c_str());
}

// Removes a folder as another program does. Wine keeps a folder that a Windows program removes
// until every handle to it is closed, and says nothing of the removal to those who hold one (the
// watch among them): there, it goes from the Linux side, where it goes at once.
bool RemoveAsAnotherProgram(const std::string& folder) {
  using UnixName = char* (*)(const wchar_t*);
  auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
  // Windows' own kernel32 lacks this export, so the pointer is null there and RemoveTree does the
  // work.
  char* linuxPath = unixName ? unixName(Wide(folder).c_str()) : nullptr;
  if (!linuxPath) {
    RemoveTree(folder);
    return !PathExists(folder);
  }
  std::wstring command = L"rm -rf \"" + Wide(linuxPath) + L"\"";
  // Wine allocates the name on the process heap and leaves freeing it to the caller.
  HeapFree(GetProcessHeap(), 0, linuxPath);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into its command line, so it gets the string's own buffer.
  if (!CreateProcessW(L"Z:\\bin\\rm", &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Wine's handle to a Linux program is signalled at its start, not at its end.
  for (int wait = 0; wait < 100 && PathExists(folder); ++wait) Sleep(100);
  // The wait ends after at most 100 pauses of 100 ms, about ten seconds; this check gives the
  // result.
  return !PathExists(folder);
}

// The prefix grows with each level while folder stays the same, so a file x in a is listed as a\x.
// A folder that cannot be searched gives an empty list.
std::vector<std::string> FolderSnapshot(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> listed;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(Wide(folder + prefix + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return listed;
  do {
    const std::string name = Utf8Of(data.cFileName, wcslen(data.cFileName));
    if (name == "." || name == "..") continue;
    listed.push_back(prefix + name + " " + std::to_string(data.nFileSizeLow) + " " +
                     std::to_string(data.ftLastWriteTime.dwLowDateTime) + " " +
                     std::to_string(data.ftLastWriteTime.dwHighDateTime) + " " + std::to_string(data.dwFileAttributes));
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      std::vector<std::string> inner = FolderSnapshot(folder, prefix + name + "\\");
      listed.insert(listed.end(), inner.begin(), inner.end());
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  // The search order depends on the file system; sorting makes two snapshots comparable.
  std::sort(listed.begin(), listed.end());
  return listed;
}
