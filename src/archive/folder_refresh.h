// What a folder's walk after a change report means for the window: the templates before and
// after, the selection, the shown template and the search results. No Win32; the shell fills the
// tree from the new catalogue and follows the plan.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "archive/catalogue.h"
#include "archive/zip_archive.h"

// What the window shows while the change comes.
struct ShownBeforeRefresh {
  std::string Selected;           // the selected template's path, "" when none is
  std::string Shown;              // the template in the view, "" when none is
  std::vector<EntryRef> Results;  // the search results listed
};

enum class ShownAfterRefresh {
  Unchanged,  // same path, size and time: the view stays as it is (its scroll position too)
  Changed,    // written since (or renamed in letter case): read it again
  Gone,       // no longer there: the view says so
};

struct RefreshPlan {
  // The path to select in the new tree ("" when the selected file is gone); a file renamed only
  // in letter case keeps the selection under its new name, as Windows takes it for the same file.
  std::string Selected;
  ShownAfterRefresh Shown = ShownAfterRefresh::Unchanged;
  std::string ShownPath;          // its path now (when gone: its path before; "" when none was shown)
  std::vector<EntryRef> Results;  // the results that still exist, in their order, by their paths now
  size_t ResultsGone = 0;
  size_t Added = 0, Removed = 0, Changed = 0;  // templates, by exact path
};

RefreshPlan PlanRefresh(const std::vector<CatalogueEntry>& before, const std::vector<CatalogueEntry>& after,
                        const ShownBeforeRefresh& shown);
// The status bar's line for a refresh ("Folder changed: 2 templates added, 1 changed; 'Lib\x.pb'
// no longer exists; 1 search result no longer exists"); "" when no template changed.
std::string RefreshStatusText(const RefreshPlan& plan);
// The status bar's line when stepping meets a result whose file has gone since the search.
std::string SkippedResultText(const std::string& path);
