#include "shell/search_session.h"

#include "archive/open_template_source.h"

SearchSession LiveSearch;

bool SearchWish::operator==(const SearchWish& other) const {
  return archive == other.archive && request.Text == other.request.Text &&
         request.CaseSensitive == other.request.CaseSensitive && request.WholeWords == other.request.WholeWords &&
         request.NamesOnly == other.request.NamesOnly && request.Threads == other.request.Threads;
}

void SearchSession::Start(const SearchWish& wish, SearchEntries entries, HWND notifyWindow) {
  Clear();
  wish_ = wish;
  source_ = OpenTemplateSource(wish.archive);
  // An archive named but not loaded into the tree is searched from its own catalogue.
  if (!entries || entries->empty()) {
    std::vector<CatalogueEntry> catalogue;
    source_->ReadCatalogue(catalogue);
    entries = MakeSearchEntries(catalogue);
  }
  // Posted, never sent: the worker must not wait for the window's thread, which may be joining it.
  posted_ = false;
  auto notify = [this, notifyWindow] {
    if (!posted_.exchange(true)) PostMessageW(notifyWindow, SearchProgressMessage, 0, 0);
  };
  search_ = std::make_unique<ArchiveSearch>(*source_, std::move(entries), wish.request, notify);
}

bool SearchSession::Cancel() {
  if (!search_ || search_->Ended()) return false;
  search_->Cancel();
  return search_->Cancelled();
}

void SearchSession::Clear() {
  search_.reset();  // cancels and joins
  source_.reset();
  rows_.Clear();
  dropped_ = 0;
  wish_ = SearchWish();
  wantFirst = false;
  announced = false;
  textWaiting = false;
}

size_t SearchSession::Take() {
  posted_ = false;  // before taking: what comes after this look is posted anew
  if (!search_) return 0;
  std::vector<SearchHit> ready = search_->TakeReady();
  size_t count = ready.size();
  if (count) rows_.Append(std::move(ready));
  return count;
}

size_t SearchSession::DropRows(const std::function<bool(const EntryRef&)>& gone) {
  const size_t dropped = rows_.Remove(gone);
  dropped_ += dropped;
  return dropped;
}

bool SearchSession::Complete() const {
  return search_ && search_->Ended() && !search_->Cancelled() && search_->ReadyCount() == rows_.Count() + dropped_;
}

int SearchSession::Percent() const { return search_ ? static_cast<int>(search_->Progress() * 100 + 0.5) : 0; }
