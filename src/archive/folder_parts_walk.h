// A folder's walk on a thread of its own that hands its templates over in parts while it goes
// on, so that whoever shows them can put each part into the tree before the walk has ended.
#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "archive/catalogue.h"
#include "archive/tree_order.h"

// Appends a part of a walk in parts (unsorted, WalkTemplateFolderInParts) to the catalogue of the
// parts before it, sorted as SortCatalogue sorts; the part's tree nodes, their Entry indexes
// into the whole catalogue. Parts appended in the walk's order make the catalogue and the nodes
// that SortCatalogue and PlanTree make of all of them at once.
std::vector<TreeNodePlan> AppendCataloguePart(std::vector<CatalogueEntry>& catalogue, std::vector<CatalogueEntry> part,
                                              TreeOrder order);

class FolderPartsWalk {
 public:
  FolderPartsWalk() = default;
  ~FolderPartsWalk() { Stop(); }
  FolderPartsWalk(const FolderPartsWalk&) = delete;
  FolderPartsWalk& operator=(const FolderPartsWalk&) = delete;

  // Walks folder (WalkTemplateFolderInParts) on a thread of its own, in place of any walk before;
  // news is called on the walk's threads whenever there is something new to take: the verdict
  // on the folder, a part, the end.
  void Start(const std::string& folder, TreeOrder order, std::function<void()> news = nullptr);
  // Waits for the verdict on the folder itself: FolderOk, or the FolderResult that ended the walk.
  int WaitForRoot();
  // Waits until a part that has not been taken is there or the walk has ended.
  void WaitForPart();
  // The parts come since the last call, in their order.
  std::vector<std::vector<CatalogueEntry>> TakeParts();
  // Whether the walk has ended and every part of it has been taken.
  bool Done();
  // Whether a walk was started and has not been stopped (it may have ended).
  bool Started() const { return thread_.joinable(); }
  const std::string& Folder() const { return folder_; }
  // Ends the walk where it is, its threads joined; what it had not reported is dropped.
  void Stop();

 private:
  std::string folder_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;  // guards what follows
  std::condition_variable changed_;
  bool rootKnown_ = false, ended_ = false;
  int rootResult_ = 0;
  std::vector<std::vector<CatalogueEntry>> parts_;
};
