// Watching a template folder and everything in it for changes (ReadDirectoryChangesW on a thread
// of its own), reported coalesced: a burst of changes, such as a checkout of thousands of files,
// becomes one report once the folder has been quiet for a while, or a few when the burst goes on
// for seconds. Waiting costs nothing while nothing changes.
//
// Wine watches only those sub-folders that were opened after the watch began (and the ones made
// since): start the watch before walking the folder.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

enum class FolderChange {
  Changed,  // something in the folder changed: walk it again
  Gone,     // the folder is no longer there (removed, renamed, its drive or network share gone); the watch has ended
};

// When a report of changes is due: once no change has come for quietMs, and at the latest
// maxDelayMs after the first change it covers, so a long burst is reported while it goes on.
class ChangeDebounce {
 public:
  static constexpr uint32_t Idle = 0xFFFFFFFF;  // what WaitMs gives while nothing is pending (INFINITE)
  explicit ChangeDebounce(uint32_t quietMs = 250, uint32_t maxDelayMs = 1000)
      : quiet_(quietMs), maxDelay_(maxDelayMs) {}
  void Change(uint64_t nowMs);
  bool Pending() const { return pending_; }
  // How long to wait for the next change before the report is due: 0 when it is due, Idle when
  // nothing is pending.
  uint32_t WaitMs(uint64_t nowMs) const;
  // True, once, when a report is due; it then covers every change so far.
  bool TakeDue(uint64_t nowMs);

 private:
  uint32_t quiet_, maxDelay_;
  bool pending_ = false;
  uint64_t first_ = 0, last_ = 0;
};

// Whether a change at this path (relative to the watched folder, any separator) can touch the
// templates: any change but those inside the version-control folders a walk leaves out.
bool IsRelevantChange(const std::string& relative);

class FolderWatch {
 public:
  using Callback = std::function<void(FolderChange)>;

  FolderWatch() = default;
  ~FolderWatch() { Stop(); }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Begins watching folder; the callback is called on the watch's thread, never after Stop has
  // returned, and must not call Stop. False (and no thread) when the folder cannot be watched.
  bool Start(const std::string& folder, Callback callback, uint32_t quietMs = 250, uint32_t maxDelayMs = 1000);
  // Ends the watch and its thread; a report being made is waited for, a check of a folder on a
  // network that has gone away is cancelled.
  void Stop();
  // Whether the watch is still on: started, not stopped, and its folder not gone.
  bool Running() const { return running_; }

 private:
  void Run(void* directory, void* parent, std::wstring path, Callback callback, ChangeDebounce debounce, void* ready);

  void* thread_ = nullptr;  // the watch's thread (a HANDLE)
  void* stop_ = nullptr;  // the event that ends the thread
  std::atomic<bool> running_{false};
};
