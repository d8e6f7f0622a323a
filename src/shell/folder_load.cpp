#include "shell/folder_load.h"

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "archive/folder_parts_walk.h"
#include "archive/folder_source.h"
#include "platform/platform_state.h"
#include "platform/window.h"
#include "settings/settings_state.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace {

// One turn's share: the parts that have come go in until this much time has passed, so that a
// window that was busy for a while does not stop answering to catch up.
constexpr DWORD TurnMs = 30;

struct FolderLoad {
  std::unique_ptr<FolderPartsWalk> walk;
  std::string path;
  LoadWait wait = LoadWait::Whole;
  bool filling = false;                             // the window has been emptied for it
  size_t count = 0;                                 // templates taken into the tree
  std::deque<std::vector<CatalogueEntry>> waiting;  // taken from the walk, not yet in the tree
  std::string addedWords;                           // said after the loaded status
};

FolderLoad Load;

void Finish(MainWindow& window) {
  const std::string path = Load.path;
  const size_t count = Load.count;
  const std::string added = Load.addedWords;
  Load = FolderLoad();  // the walk has ended: its thread is joined at once
  ShowLoadedTexts(window, path, count, added);
}

void TakeWaitingParts() {
  for (std::vector<CatalogueEntry>& part : Load.walk->TakeParts()) Load.waiting.push_back(std::move(part));
}

void AppendWaitingPart(HWND tree) {
  Load.count += Load.waiting.front().size();
  AppendToCatalogue(tree, std::move(Load.waiting.front()));
  Load.waiting.pop_front();
}

}  // namespace

int StartFolderLoad(const std::string& path, LoadWait wait) {
  auto walk = std::make_unique<FolderPartsWalk>();
  std::function<void()> news;
  if (wait == LoadWait::InTurns && main_window::Handle)
    news = [window = main_window::Handle] { PostMessageW(window, FolderPartsMessage, 0, 0); };
  walk->Start(path, TreeOrderOfSetting(Settings.Option_TreeOrder), std::move(news));
  const int result = walk->WaitForRoot();
  if (result < 0) return result;
  EndFolderLoad();
  Load.walk = std::move(walk);
  Load.path = path;
  Load.wait = wait;
  return result;
}

bool FolderLoadRunning() { return Load.walk != nullptr; }

void AddToFolderLoadedText(const std::string& words) {
  if (Load.walk) Load.addedWords += words;
}

void ContinueFolderLoad(MainWindow& window) {
  if (!Load.walk) return;
  Load.filling = true;
  HWND tree = window.archiveTree.Handle();
  if (Load.wait == LoadWait::Whole) {
    while (!Load.walk->Done()) {
      Load.walk->WaitForPart();
      TakeWaitingParts();
      while (!Load.waiting.empty()) AppendWaitingPart(tree);
    }
    Finish(window);
    return;
  }
  // The tree is drawn as its parts come; those come so far go in with the first turn.
  if (tree) Window(tree).SetRedraw(true);
  PostMessageW(window.Handle(), FolderPartsMessage, 0, 0);
}

void TakeFolderParts(MainWindow& window) {
  if (!Load.walk || !Load.filling) return;
  if (window.IsBusy()) {
    SetTimer(window.Handle(), FolderPartsTimer, 20, nullptr);
    return;
  }
  MainWindow::Busy busy(window);  // the tree's own notifications while it fills are no request
  TakeWaitingParts();
  HWND tree = window.archiveTree.Handle();
  if (!Load.waiting.empty()) {
    Window(tree).SetRedraw(false);
    const DWORD start = GetTickCount();
    do AppendWaitingPart(tree);
    while (!Load.waiting.empty() && GetTickCount() - start < TurnMs);
    Window(tree).SetRedraw(true);
    Window(tree).Invalidate();
  }
  if (!Load.waiting.empty())
    PostMessageW(window.Handle(), FolderPartsMessage, 0, 0);  // the rest in a turn of its own
  else if (Load.walk->Done())
    Finish(window);
}

void EndFolderLoad() { Load = FolderLoad(); }
