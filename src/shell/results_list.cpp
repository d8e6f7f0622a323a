#include "shell/results_list.h"

#include <algorithm>

#include "platform/dpi.h"
#include "platform/list_rows.h"
#include "platform/list_view.h"
#include "platform/path_text.h"
#include "platform/text.h"
#include "platform/tree_items.h"
#include "platform/tree_view.h"
#include "platform/window.h"
#include "codeview/search.h"
#include "shell/archive_tree.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/template_display.h"

namespace {

struct ColumnSpec {
  const char* title;
  int width;  // at 96 DPI
};

const ColumnSpec Columns[ResultColumnCount] = {
    {"Name", 110},
    {"Hits", 36},
    {"First hit", 200},
    {"Folder", 120},
};

// The folder of an entry as the tree shows it: '/' separators, no separator at its end.
std::string FolderOf(const std::string& entryName) {
  std::string folder = ReplaceChar(FolderPart(entryName), '\\', '/');
  if (!folder.empty()) folder.pop_back();
  return folder;
}

// Names compared as a reader orders them: ASCII letters without regard to case, other bytes
// as they are.
bool NameBefore(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto fold = [](char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); };
    return fold(x) < fold(y);
  });
}

}  // namespace

void ResultRows::Clear() { *this = ResultRows(); }

void ResultRows::Append(std::vector<SearchHit> more) {
  const size_t before = hits_.size();
  for (SearchHit& hit : more) {
    shown_.push_back(hits_.size());
    hits_.push_back(std::move(hit));
  }
  if (!sorted_) return;
  // The new rows sorted among themselves and merged in: a search brings its rows in many batches,
  // and sorting all of them again each time, 10,000 rows in 100 batches took 228-263 ms of the
  // window's time against 35-40 ms merged (test build).
  MakeKeys(before);
  const auto rowBefore = [this](size_t a, size_t b) { return RowBefore(a, b); };
  std::stable_sort(shown_.begin() + static_cast<std::ptrdiff_t>(before), shown_.end(), rowBefore);
  std::inplace_merge(shown_.begin(), shown_.begin() + static_cast<std::ptrdiff_t>(before), shown_.end(), rowBefore);
}

size_t ResultRows::Remove(const std::function<bool(const EntryRef&)>& gone) {
  const size_t before = hits_.size();
  hits_.erase(std::remove_if(hits_.begin(), hits_.end(), [&gone](const SearchHit& hit) { return gone(hit.Entry); }),
              hits_.end());
  shown_.resize(hits_.size());
  Sort();
  return before - hits_.size();
}

std::string ResultRows::Text(size_t row, ResultColumn column) const {
  if (row >= Count()) return std::string();
  const SearchHit& hit = At(row);
  switch (column) {
    case ResultColumn::Name: return FileNamePart(hit.Entry.Name);
    case ResultColumn::Hits: return std::to_string(hit.Hits);
    case ResultColumn::FirstHit:
      return hit.FirstLine > 0 ? std::to_string(hit.FirstLine) + ": " + hit.FirstLineText : std::string();
    case ResultColumn::Folder: return FolderOf(hit.Entry.Name);
  }
  return std::string();
}

void ResultRows::ClickColumn(ResultColumn column) {
  if (column == ResultColumn::FirstHit) return;
  if (!sorted_ || column != sortColumn_) {
    sorted_ = true;
    reversed_ = false;
    sortColumn_ = column;
  } else if (!reversed_) {
    reversed_ = true;
  } else {
    sorted_ = false;
  }
  Sort();
}

void ResultRows::Sort() {
  for (size_t i = 0; i < shown_.size(); ++i) shown_[i] = i;
  keys_.clear();
  if (!sorted_) return;
  MakeKeys(0);
  std::stable_sort(shown_.begin(), shown_.end(), [this](size_t a, size_t b) { return RowBefore(a, b); });
}

// Each row's key once, not once per comparison.
void ResultRows::MakeKeys(size_t from) {
  if (sortColumn_ == ResultColumn::Hits) return;
  keys_.reserve(hits_.size());
  for (size_t i = from; i < hits_.size(); ++i)
    keys_.push_back(sortColumn_ == ResultColumn::Name ? FileNamePart(hits_[i].Entry.Name) : FolderOf(hits_[i].Entry.Name));
}

bool ResultRows::RowBefore(size_t a, size_t b) const {
  if (reversed_) std::swap(a, b);
  if (sortColumn_ == ResultColumn::Hits) return hits_[a].Hits > hits_[b].Hits;
  return NameBefore(keys_[a], keys_[b]);
}

void ResultRows::KeepText(const EntryRef& entry, std::string bytes) {
  keptEntry_ = entry;
  keptText_ = std::move(bytes);
  kept_ = true;
}

const std::string* ResultRows::KeptText(const EntryRef& entry) const {
  return kept_ && entry.Place == keptEntry_.Place && entry.Name == keptEntry_.Name ? &keptText_ : nullptr;
}

void ResultRows::ForgetKeptText() {
  std::string().swap(keptText_);
  kept_ = false;
}

std::vector<EntryRef> ResultRows::Entries() const {
  std::vector<EntryRef> entries;
  entries.reserve(shown_.size());
  for (size_t index : shown_) entries.push_back(hits_[index].Entry);
  return entries;
}

const char* ResultColumnTitle(ResultColumn column) { return Columns[static_cast<int>(column)].title; }
int ResultColumnWidth(ResultColumn column) { return Columns[static_cast<int>(column)].width; }

void SetUpResultColumns(HWND list, int dpi) {
  ListView view(list);
  view.SetExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  EnableRowTips(list);  // rows show the file name, their tips the whole path
  for (int column = 0; column < ResultColumnCount; ++column) {
    ResultColumn which = static_cast<ResultColumn>(column);
    view.InsertColumn(column, ResultColumnTitle(which), ScaleToDpi(ResultColumnWidth(which), dpi));
  }
}

void ScaleResultColumns(HWND list, int dpi) {
  for (int column = 0; column < ResultColumnCount; ++column)
    ListView(list).SetColumnWidth(column, ScaleToDpi(ResultColumnWidth(static_cast<ResultColumn>(column)), dpi));
}

bool AnswerResultText(const void* notification, const ResultRows& rows) {
  int row = -1, column = -1;
  if (!DisplayTextRequest(notification, row, column)) return false;
  if (row < 0 || column < 0 || column >= ResultColumnCount) return true;
  SetDisplayText(notification, rows.Text(static_cast<size_t>(row), static_cast<ResultColumn>(column)));
  return true;
}

namespace {

const SearchHit* ResultAt(const ResultContext& context, int row) {
  if (!context.rows || row < 0 || static_cast<size_t>(row) >= context.rows->Count()) return nullptr;
  return &context.rows->At(static_cast<size_t>(row));
}

}  // namespace

void SelectTreeNodeOfEntry(HWND tree, const EntryRef& entry) {
  if (!tree) return;
  HTREEITEM node = NodeOfEntry(tree, entry);
  // Turning the drawing back on redraws the whole tree (tens of milliseconds under Wine): not
  // for the node already selected.
  if (!node || node == TreeView(tree).Selection()) return;
  Window(tree).SetRedraw(false);
  TreeView(tree).Select(node);
  Window(tree).SetRedraw(true);
  // Selecting may have expanded folders and scrolled while nothing was drawn: what the tree shows
  // is stale until it is drawn anew.
  Window(tree).Invalidate();
}

void ShowSelectedResult(MainWindow& window, const ResultContext& context) {
  const SearchHit* result = ResultAt(context, SelectedListRow(window.resultsList.Handle()));
  HWND tree = window.archiveTree.Handle();
  if (!result || !tree) return;
  SelectTreeNodeOfEntry(tree, result->Entry);
  int node = TreeSelectedIndex(tree);
  if (node < 0) return;
  EntryRef entry = TemplateOfItem(tree, node);
  // The search's own reading of the template, when it kept it, is shown as it is.
  const std::string* known = entry.Place == result->Entry.Place ? context.rows->KeptText(result->Entry) : nullptr;
  if (!entry.Name.empty()) ShowTemplate(window, context.archive, entry, known);
}

void StepResult(MainWindow& window, StepDirection direction, const ResultContext& context) {
  HWND list = window.resultsList.Handle();
  int row = SelectedListRow(list);
  if (row < 0) return;
  int count = ListRowCount(list);
  if (count <= 0) return;
  row = direction == StepDirection::Next ? (row + 1) % count : (row + count - 1) % count;
  SelectListRow(list, row);
  ScrollListToItem(list, row);
  ShowSelectedResult(window, context);
  FindInCodeView(window.codeView, find_next::SearchText, true, context.caseSensitive);
}

std::string ResultTipText(const ResultContext& context, int row) {
  const SearchHit* result = ResultAt(context, row);
  return result ? ReplaceChar(result->Entry.Name, '\\', '/') : std::string();
}
