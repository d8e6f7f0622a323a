#include "archive/archive_search.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace {

// Templates are handed to the workers in runs of this many: enough that taking one is rare
// next to reading them, few enough that the threads finish together and rows come in early.
constexpr size_t TextChunk = 8;
constexpr size_t NamesChunk = 512;

}  // namespace

int SearchThreadCount(int setting) {
  const int wanted = setting > 0 ? setting : static_cast<int>(std::thread::hardware_concurrency());
  return std::max(1, std::min(wanted, MaxSearchThreads));
}

SearchEntries MakeSearchEntries(const std::vector<CatalogueEntry>& catalogue) {
  std::vector<size_t> order(catalogue.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&catalogue](size_t a, size_t b) { return catalogue[a].Place.Number < catalogue[b].Place.Number; });
  auto entries = std::make_shared<std::vector<EntryRef>>();
  entries->reserve(order.size());
  for (size_t i : order) entries->emplace_back(catalogue[i].Path, catalogue[i].Place);
  return entries;
}

namespace {

// No templates at all for a search without an order.
SearchEntries OrderOrNone(SearchEntries order) {
  return order ? order : std::make_shared<const std::vector<EntryRef>>();
}

}  // namespace

ArchiveSearch::ArchiveSearch(const TemplateSource& source, const std::vector<CatalogueEntry>& catalogue,
                             const SearchRequest& request, Notify notify)
    : ArchiveSearch(source, MakeSearchEntries(catalogue), request, std::move(notify)) {}

ArchiveSearch::ArchiveSearch(const TemplateSource& source, SearchEntries order, const SearchRequest& request,
                             Notify notify)
    : source_(source),
      order_(OrderOrNone(std::move(order))),
      entries_(*order_),
      words_(PrepareSearchWords(request.Text, request.CaseSensitive, request.WholeWords)),
      namesOnly_(request.NamesOnly),
      notify_(std::move(notify)),
      chunkSize_(request.NamesOnly ? NamesChunk : TextChunk) {
  chunks_.resize((entries_.size() + chunkSize_ - 1) / chunkSize_);
  // Names are compared in memory, about a microsecond each: one worker does it within the time of
  // a keystroke, and more would only wait for each other at the heap (under Wine every small
  // allocation takes the heap's one lock: 8 threads took 24 ms where one takes 14).
  const size_t wanted = request.NamesOnly ? 1 : static_cast<size_t>(SearchThreadCount(request.Threads));
  const size_t threads = std::max<size_t>(1, std::min(wanted, chunks_.size()));
  running_ = static_cast<int>(threads);
  threads_.reserve(threads);
  for (size_t t = 0; t < threads; ++t) threads_.emplace_back(&ArchiveSearch::Work, this);
}

ArchiveSearch::~ArchiveSearch() { Cancel(); }

void ArchiveSearch::Cancel() {
  cancel_ = true;
  Wait();
}

void ArchiveSearch::Wait() {
  for (std::thread& thread : threads_)
    if (thread.joinable()) thread.join();
}

double ArchiveSearch::Progress() const {
  if (entries_.empty()) return ended_ ? 1.0 : 0.0;
  return std::min(1.0, static_cast<double>(entriesDone_) / static_cast<double>(entries_.size()));
}

size_t ArchiveSearch::ReadyCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return readyHits_;
}

std::vector<SearchHit> ArchiveSearch::TakeReady() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<SearchHit> taken;
  size_t count = 0;
  for (size_t chunk = takenChunks_; chunk < readyChunks_; ++chunk) count += chunks_[chunk].hits.size();
  taken.reserve(count);
  for (; takenChunks_ < readyChunks_; ++takenChunks_) {
    std::vector<SearchHit>& hits = chunks_[takenChunks_].hits;
    std::move(hits.begin(), hits.end(), std::back_inserter(taken));
    std::vector<SearchHit>().swap(hits);
  }
  return taken;
}

void ArchiveSearch::Work() {
  std::unique_ptr<TemplateReader> reader = namesOnly_ ? nullptr : source_.OpenReader();
  if (!namesOnly_ && !reader) sourceFailed_ = true;  // its share is searched as unreadable templates
  EntryBuffer buffer;  // grown to the largest template this worker meets
  while (!cancel_) {
    const size_t chunk = nextChunk_++;
    if (chunk >= chunks_.size()) break;
    const size_t begin = chunk * chunkSize_, end = std::min(begin + chunkSize_, entries_.size());
    std::vector<SearchHit> hits;
    for (size_t i = begin; i < end && !cancel_; ++i) SearchEntry(i, reader.get(), buffer, hits);
    if (cancel_) break;
    entriesDone_ += end - begin;
    Deliver(chunk, std::move(hits));
  }
  reader.reset();
  bool complete = false, last = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    last = --running_ == 0;
    complete = readyChunks_ == chunks_.size();
    if (last) {
      cancelled_ = !complete;
      ended_ = true;
    }
  }
  if (last && complete && notify_) notify_();
}

void ArchiveSearch::SearchEntry(size_t index, TemplateReader* reader, EntryBuffer& buffer,
                                std::vector<SearchHit>& hits) {
  const EntryRef& entry = entries_[index];
  if (namesOnly_) {
    if (size_t count = NameHits(entry.Name, words_)) hits.push_back({entry, static_cast<int>(count), 0, {}});
    return;
  }
  if (!reader) return;
  // One read per template, however many words: an unreadable one holds no word. A template that
  // lacks a word is not listed whether its bytes are sound or not, so the CRC is checked only for
  // those that hold every word.
  bool crcLeft = false;
  const int length = reader->ReadWhole(entry, buffer, &crcLeft);
  if (length <= 0) return;
  const size_t size = static_cast<size_t>(length);
  size_t first = 0;
  const size_t count = FindHits(buffer.Data(), size, words_, nullptr, &first);
  if (count == 0 || (crcLeft && !reader->CheckLeftMatches(buffer.Data(), size))) return;
  KeepIfFirst(index, buffer.Data(), size);
  TextLine line = LineAt(buffer.Data(), size, first);
  if (hits.empty()) hits.reserve(chunkSize_);  // one allocation per run, not one per doubling
  hits.push_back({entry, static_cast<int>(count), line.Number, std::move(line.Text)});
}

void ArchiveSearch::KeepIfFirst(size_t index, const char* bytes, size_t length) {
  // The workers take the templates in order, so the first result found is nearly always the first
  // in order: its text is copied once, rarely twice.
  if (index >= firstIndex_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (index >= firstIndex_) return;
  try {
    firstBytes_.assign(bytes, length);
  } catch (const std::bad_alloc&) {
    return;  // shown by reading it again
  }
  firstIndex_ = index;
}

std::optional<ArchiveSearch::FirstText> ArchiveSearch::TakeFirstText() {
  std::lock_guard<std::mutex> lock(mutex_);
  const size_t index = firstIndex_;
  // Only once every template before it has been searched is it sure to be the first.
  if (firstTaken_ || index == SIZE_MAX || index / chunkSize_ >= readyChunks_) return std::nullopt;
  firstTaken_ = true;
  return FirstText{entries_[index], std::move(firstBytes_)};
}

void ArchiveSearch::Deliver(size_t chunk, std::vector<SearchHit> hits) {
  bool tell = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    chunks_[chunk].hits = std::move(hits);
    chunks_[chunk].done = true;
    const size_t before = readyHits_;
    for (; readyChunks_ < chunks_.size() && chunks_[readyChunks_].done; ++readyChunks_)
      readyHits_ += chunks_[readyChunks_].hits.size();
    const int percent = static_cast<int>(entriesDone_ * 100 / entries_.size());
    tell = readyHits_ != before || percent != notifiedPercent_;
    notifiedPercent_ = percent;
  }
  if (tell && notify_ && !cancel_) notify_();
}

std::vector<SearchHit> SearchTemplates(const TemplateSource& source, const std::vector<CatalogueEntry>& catalogue,
                                       const SearchRequest& request) {
  ArchiveSearch search(source, catalogue, request);
  search.Wait();
  return search.TakeReady();
}

std::vector<SearchHit> SearchTemplates(const TemplateSource& source, const SearchRequest& request) {
  std::vector<CatalogueEntry> catalogue;
  source.ReadCatalogue(catalogue);
  return SearchTemplates(source, catalogue, request);
}
