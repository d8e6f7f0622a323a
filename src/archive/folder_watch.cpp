#include "archive/folder_watch.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "archive/folder_paths.h"
#include "archive/folder_source.h"
#include "platform/code_pages.h"

namespace {

constexpr DWORD WatchedChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                 FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                 FILE_NOTIFY_CHANGE_LAST_WRITE;
// Network folders take at most 64 KB of changes at a time.
constexpr DWORD ChangeBytes = 64 * 1024;

// One folder's ReadDirectoryChangesW, issued again after each completion.
struct Reader {
  HANDLE folder = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped{};
  std::vector<DWORD> records = std::vector<DWORD>(ChangeBytes / sizeof(DWORD));  // aligned as the records must be
  BOOL subtree = TRUE;
  DWORD filter = WatchedChanges;
  bool issued = false;

  bool Issue() {
    ResetEvent(overlapped.hEvent);
    issued = ReadDirectoryChangesW(folder, records.data(), ChangeBytes, subtree, filter, nullptr, &overlapped, nullptr);
    return issued;
  }
  // The bytes of records a completion gave (0 when they did not fit), or -1 with the error in error.
  long Complete(DWORD& error) {
    DWORD bytes = 0;
    issued = false;
    if (GetOverlappedResult(folder, &overlapped, &bytes, FALSE)) return static_cast<long>(bytes);
    error = GetLastError();
    return -1;
  }
  bool AnyRelevant(DWORD bytes) const {
    const char* base = reinterpret_cast<const char*>(records.data());
    for (DWORD at = 0; at + sizeof(FILE_NOTIFY_INFORMATION) <= bytes;) {
      const auto* record = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(base + at);
      if (IsRelevantChange(Utf8Of(record->FileName, record->FileNameLength / sizeof(wchar_t)))) return true;
      if (record->NextEntryOffset == 0) break;
      at += record->NextEntryOffset;
    }
    return false;
  }
  void Close() {
    if (folder == INVALID_HANDLE_VALUE) return;
    if (issued) {
      DWORD bytes;
      CancelIoEx(folder, &overlapped);
      GetOverlappedResult(folder, &overlapped, &bytes, TRUE);  // the records buffer is free only then
    }
    CloseHandle(folder);
    if (overlapped.hEvent) CloseHandle(overlapped.hEvent);
    folder = INVALID_HANDLE_VALUE;
  }
};

DWORD WINAPI RunThreadBody(void* body) {
  std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(body));
  (*run)();
  return 0;
}

// The folder a path leads to now is the one watched.
bool IsStill(const std::wstring& path, const FolderIdentity& watched) {
  HANDLE folder = OpenFolderHandle(path);
  if (folder == INVALID_HANDLE_VALUE) return false;
  FolderIdentity now;
  bool same = IdentityOf(folder, now) && now == watched;
  CloseHandle(folder);
  return same;
}

// The "\\?\" path of the folder that holds path (ending with '\'); "" for a drive's or share's root.
std::wstring ParentOf(const std::wstring& path) {
  size_t last = path.rfind(L'\\', path.size() - 2);
  std::wstring parent = last == std::wstring::npos ? std::wstring() : path.substr(0, last + 1);
  bool isPrefix = parent == L"\\\\?\\" || parent == L"\\\\?\\UNC\\" || parent.size() <= 4;
  return isPrefix ? std::wstring() : parent;
}

}  // namespace

void ChangeDebounce::Change(uint64_t nowMs) {
  if (!pending_) first_ = nowMs;
  pending_ = true;
  last_ = nowMs;
}

uint32_t ChangeDebounce::WaitMs(uint64_t nowMs) const {
  if (!pending_) return Idle;
  uint64_t due = std::min(last_ + quiet_, first_ + maxDelay_);
  return due <= nowMs ? 0 : static_cast<uint32_t>(due - nowMs);
}

bool ChangeDebounce::TakeDue(uint64_t nowMs) {
  if (!pending_ || WaitMs(nowMs) > 0) return false;
  pending_ = false;
  return true;
}

bool IsRelevantChange(const std::string& relative) {
  for (size_t start = 0;;) {
    size_t end = relative.find_first_of("\\/", start);
    if (IsVersionControlFolder(relative.substr(start, end == std::string::npos ? std::string::npos : end - start)))
      return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool FolderWatch::Start(const std::string& folder, Callback callback, uint32_t quietMs, uint32_t maxDelayMs) {
  Stop();
  std::wstring path = LongFolderPath(folder);
  if (path.empty()) return false;
  HANDLE directory = OpenFolderHandle(path, true);
  if (directory == INVALID_HANDLE_VALUE) return false;
  // The parent tells when the folder itself is renamed or removed, which its own watch may not.
  std::wstring parentPath = ParentOf(path);
  HANDLE parent = parentPath.empty() ? INVALID_HANDLE_VALUE : OpenFolderHandle(parentPath, true);
  stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  running_ = true;
  // The thread issues the reads itself: Wine completes them through the thread that issued them.
  auto* body = new std::function<void()>([this, directory, parent, path, callback, ready, quietMs, maxDelayMs] {
    Run(directory, parent, path, callback, ChangeDebounce(quietMs, maxDelayMs), ready);
  });
  thread_ = CreateThread(nullptr, 0, RunThreadBody, body, 0, nullptr);
  if (thread_) {
    WaitForSingleObject(ready, INFINITE);
  } else {
    delete body;
    CloseHandle(directory);
    if (parent != INVALID_HANDLE_VALUE) CloseHandle(parent);
    running_ = false;
  }
  CloseHandle(ready);
  if (running_) return true;
  Stop();
  return false;
}

void FolderWatch::Stop() {
  if (thread_) {
    SetEvent(stop_);
    // The thread may be checking a folder on a network that has gone away, which can take the
    // system many seconds to give up: cut that short rather than keep the window waiting.
    if (WaitForSingleObject(thread_, 100) == WAIT_TIMEOUT) CancelSynchronousIo(thread_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  if (stop_) CloseHandle(stop_);
  stop_ = nullptr;
  running_ = false;
}

void FolderWatch::Run(void* directory, void* parentFolder, std::wstring path, Callback callback,
                      ChangeDebounce debounce, void* ready) {
  Reader folder, parent;
  folder.folder = directory;
  parent.folder = parentFolder;
  parent.subtree = FALSE;
  parent.filter = FILE_NOTIFY_CHANGE_DIR_NAME;
  FolderIdentity watched;
  bool started = false;
  if (IdentityOf(directory, watched)) {
    folder.overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    started = folder.Issue();
  }
  if (started && parent.folder != INVALID_HANDLE_VALUE) {
    parent.overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!parent.Issue()) parent.Close();
  }
  running_ = started;
  SetEvent(ready);
  bool gone = false;
  while (started && !gone) {
    HANDLE events[] = {stop_, folder.overlapped.hEvent, parent.overlapped.hEvent};
    DWORD count = parent.folder == INVALID_HANDLE_VALUE ? 2 : 3;
    DWORD woken = WaitForMultipleObjects(count, events, FALSE, debounce.WaitMs(GetTickCount64()));
    if (woken == WAIT_OBJECT_0 || woken == WAIT_FAILED) break;
    if (woken == WAIT_OBJECT_0 + 1) {
      DWORD error = 0;
      long bytes = folder.Complete(error);
      // Records that did not fit (0 bytes, or Wine's error for it) stand for any change.
      if (bytes == 0 || (bytes < 0 && error == ERROR_NOTIFY_ENUM_DIR) ||
          (bytes > 0 && folder.AnyRelevant(static_cast<DWORD>(bytes))))
        debounce.Change(GetTickCount64());
      // Any other error: the folder was removed, or its network share went away.
      gone = (bytes < 0 && error != ERROR_NOTIFY_ENUM_DIR && !IsStill(path, watched)) || !folder.Issue();
    } else if (woken == WAIT_OBJECT_0 + 2) {
      DWORD error = 0;
      parent.Complete(error);
      gone = !IsStill(path, watched);
      if (!parent.Issue()) parent.Close();
    }
    if (!gone && debounce.TakeDue(GetTickCount64())) {
      gone = !IsStill(path, watched);
      if (!gone) callback(FolderChange::Changed);
    }
  }
  folder.Close();
  parent.Close();
  if (gone) {
    running_ = false;
    callback(FolderChange::Gone);
  }
  running_ = false;
}
