/*
 * Compares a folder's catalogues from before and after a walk and works out what becomes of the
 * selection, the shown template and the search results. PlanRefresh indexes both catalogues by
 * path, counts the differences by exact path, and follows what the window shows even where the
 * letter case of a path has changed. RefreshStatusText turns the resulting plan into one line of
 * text.
 */
#include "archive/folder_refresh.h"

#include <unordered_map>
#include <utility>

#include "platform/text.h"

namespace {

// A catalogue found by path: the exact path, else the same path with ASCII letters in another
// case (the same file to Windows).
class PathIndex {
 public:
  // Keeps a reference to the catalogue and positions in it, so the catalogue must outlive the
  // index and stay unchanged meanwhile.
  explicit PathIndex(const std::vector<CatalogueEntry>& catalogue) : catalogue_(catalogue) {
    for (size_t i = 0; i < catalogue.size(); ++i) {
      exact_.emplace(catalogue[i].Path, i);
      // Of several paths that differ only in case, emplace keeps the first; Find tries the exact
      // path before it falls back on this one.
      folded_.emplace(LowerAscii(catalogue[i].Path), i);
    }
  }
  const CatalogueEntry* Exact(const std::string& path) const {
    auto found = exact_.find(path);
    return found == exact_.end() ? nullptr : &catalogue_[found->second];
  }
  const CatalogueEntry* Find(const std::string& path) const {
    if (const CatalogueEntry* exact = Exact(path)) return exact;
    auto found = folded_.find(LowerAscii(path));
    return found == folded_.end() ? nullptr : &catalogue_[found->second];
  }

 private:
  const std::vector<CatalogueEntry>& catalogue_;
  std::unordered_map<std::string, size_t> exact_, folded_;
};

// Contents are not compared: a rewrite that leaves both size and time as they were counts as the
// same file.
bool SameFile(const CatalogueEntry& a, const CatalogueEntry& b) {
  return a.Path == b.Path && a.Size == b.Size && a.Time == b.Time;
}

std::string Counted(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

RefreshPlan PlanRefresh(const std::vector<CatalogueEntry>& before, const std::vector<CatalogueEntry>& after,
                        const ShownBeforeRefresh& shown) {
  const PathIndex old(before), now(after);
  RefreshPlan plan;
  // Exact paths only: "Lib\a.pb" renamed to "lib\a.pb" counts as one added and one removed,
  // although the selection follows it through Find.
  for (const CatalogueEntry& entry : after) {
    const CatalogueEntry* was = old.Exact(entry.Path);
    if (!was)
      ++plan.Added;
    else if (!SameFile(*was, entry))
      ++plan.Changed;
  }
  for (const CatalogueEntry& entry : before)
    if (!now.Exact(entry.Path)) ++plan.Removed;

  if (const CatalogueEntry* selected = shown.Selected.empty() ? nullptr : now.Find(shown.Selected))
    plan.Selected = selected->Path;
  if (!shown.Shown.empty()) {
    const CatalogueEntry* is = now.Find(shown.Shown);
    // Looked up by its old path, while the new entry may have been found in another case. SameFile
    // compares the paths too, so such a rename gives Changed even with equal size and time.
    const CatalogueEntry* was = old.Exact(shown.Shown);
    plan.ShownPath = is ? is->Path : shown.Shown;
    if (!is) {
      plan.Shown = ShownAfterRefresh::Gone;
    } else {
      plan.Shown = was && SameFile(*was, *is) ? ShownAfterRefresh::Unchanged : ShownAfterRefresh::Changed;
    }
  }
  for (const EntryRef& result : shown.Results) {
    // Catalogue paths separate folders with '\', so a result named with '/' would not be found as
    // it stands.
    if (const CatalogueEntry* is = now.Find(ReplaceChar(result.Name, '/', '\\')))
      plan.Results.emplace_back(is->Path, is->Place);
    else
      ++plan.ResultsGone;
  }
  return plan;
}

std::string RefreshStatusText(const RefreshPlan& plan) {
  std::vector<std::string> parts;
  // Added 0, Removed 1 and Changed 2 give "1 template removed, 2 changed": a zero count is passed
  // over, and the noun goes with the first count left.
  const std::pair<size_t, const char*> counts[] = {
      {plan.Added, "added"}, {plan.Removed, "removed"}, {plan.Changed, "changed"}};
  std::string changes;
  for (const auto& count : counts) {
    if (count.first == 0) continue;
    // The first count names what is counted: "2 templates added, 1 removed".
    changes += changes.empty() ? Counted(count.first, "template ", "templates ") : ", " + std::to_string(count.first) + " ";
    changes += count.second;
  }
  // With all three counts 0 there is no line at all, even if the plan has a shown template or
  // results that are gone.
  if (changes.empty()) return std::string();
  std::string text = "Folder changed: " + changes;
  if (plan.Shown == ShownAfterRefresh::Gone) text += "; '" + plan.ShownPath + "' no longer exists";
  if (plan.ResultsGone > 0)
    text += "; " + Counted(plan.ResultsGone, "search result no longer exists", "search results no longer exist");
  return text;
}

std::string SkippedResultText(const std::string& path) { return "'" + path + "' no longer exists: skipped"; }
