/*
 * Runs a folder's walk on a worker thread and queues the parts it reports until another thread
 * takes them. The walk's callbacks change the queue and the flags under one mutex, then wake the
 * waiting calls and run news. AppendCataloguePart then joins each taken part to the catalogue
 * without sorting the earlier ones again.
 */
#include "archive/folder_parts_walk.h"

#include <utility>

#include "archive/folder_source.h"

std::vector<TreeNodePlan> AppendCataloguePart(std::vector<CatalogueEntry>& catalogue, std::vector<CatalogueEntry> part,
                                              TreeOrder order) {
  SortCatalogue(part, order);
  // A part begins a node of the tree's top level: no folder of it is shared with the part before.
  std::vector<TreeNodePlan> plan = PlanTree(part);
  // Taken before the insert below: behind 100 entries, a node's Entry 3 becomes 103, while a
  // negative Entry stays as it is.
  const int before = static_cast<int>(catalogue.size());
  for (TreeNodePlan& node : plan)
    if (node.Entry >= 0) node.Entry += before;
  catalogue.insert(catalogue.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  return plan;
}

void FolderPartsWalk::Start(const std::string& folder, TreeOrder order, std::function<void()> news) {
  // Joins the earlier walk first; clearing stop_ while it still ran would let it go on and report
  // into the new state.
  Stop();
  folder_ = folder;
  stop_ = false;
  rootKnown_ = ended_ = false;
  parts_.clear();
  thread_ = std::thread([this, order, news = std::move(news)] {
    // Each report is kept before news is told, so that a look after the news finds it.
    auto tell = [&](const std::function<void()>& keep) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        keep();
      }
      // The lock is released by now, so news may call TakeParts or Done. It must not call Stop or
      // Start, which would wait for the very walk that is calling it.
      changed_.notify_all();
      if (news) news();
    };
    FolderWalkReport report;
    report.rootRead = [&](int result) {
      tell([&] {
        rootKnown_ = true;
        rootResult_ = result;
      });
    };
    report.part = [&](std::vector<CatalogueEntry> part) { tell([&] { parts_.push_back(std::move(part)); }); };
    WalkTemplateFolderInParts(folder_, order, report, stop_);
    tell([&] { ended_ = true; });
  });
}

int FolderPartsWalk::WaitForRoot() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Needs a Start before it: without one neither flag is ever set and the wait does not end.
  changed_.wait(lock, [this] { return rootKnown_ || ended_; });
  return rootKnown_ ? rootResult_ : FolderReadError;
}

void FolderPartsWalk::WaitForPart() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !parts_.empty() || ended_; });
}

std::vector<std::vector<CatalogueEntry>> FolderPartsWalk::TakeParts() {
  std::vector<std::vector<CatalogueEntry>> taken;
  std::lock_guard<std::mutex> lock(mutex_);
  taken.swap(parts_);
  return taken;
}

bool FolderPartsWalk::Done() {
  std::lock_guard<std::mutex> lock(mutex_);
  return ended_ && parts_.empty();
}

void FolderPartsWalk::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  // Cleared only after the join, since the walk can add parts until then.
  std::lock_guard<std::mutex> lock(mutex_);
  parts_.clear();
}
