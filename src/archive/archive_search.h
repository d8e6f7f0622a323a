// The search of a template source: every template's file name or whole text against the words of
// a search, on worker threads, each with a reader and buffers of its own. Results come in the
// source's order (an archive's central directory order) whatever the number of threads, as a
// growing prefix the owner takes while the search goes on; the search can be cancelled at any
// moment and leaves no thread behind.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "archive/search_words.h"
#include "archive/template_source.h"

struct SearchRequest {
  std::string Text;  // as NormalizeSearchText leaves it
  bool CaseSensitive = false;
  bool WholeWords = false;
  bool NamesOnly = false;
  int Threads = 0;  // 0: SearchThreadCount(0); a names search runs on one
};

// One template that holds every word.
struct SearchHit {
  EntryRef Entry;
  int Hits = 0;               // hits in the whole text, or in the file name when only names are searched
  int FirstLine = 0;          // the first hit's line, 1-based; 0 for a names search
  std::string FirstLineText;  // that line as TextLine gives it
};

// The templates of a catalogue in the order a search goes through them and delivers them: by
// their places (Place.Number), entries of one number in their given order. Made once for a
// loaded catalogue and shared, unchanged, by every search of it.
using SearchEntries = std::shared_ptr<const std::vector<EntryRef>>;
SearchEntries MakeSearchEntries(const std::vector<CatalogueEntry>& catalogue);

constexpr int MaxSearchThreads = 8;
// The threads a search runs on: the setting's number within 1..MaxSearchThreads, or for 0 (and
// anything below) one per processor core within the same bounds.
int SearchThreadCount(int setting);

class ArchiveSearch {
 public:
  // Called on a worker thread each time more results are ready in order or the share done has
  // grown by a hundredth, and once when the search has ended by itself; never after Cancel (or
  // the destructor) has returned. It must not wait for the owner's thread: a window is to be told
  // by a posted message, never a sent one.
  using Notify = std::function<void()>;

  // Starts the search over the templates in order (nullptr: none). The source must outlive the
  // search. A names search reads nothing.
  ArchiveSearch(const TemplateSource& source, SearchEntries order, const SearchRequest& request,
                Notify notify = nullptr);
  // The same over a catalogue in any order (MakeSearchEntries).
  ArchiveSearch(const TemplateSource& source, const std::vector<CatalogueEntry>& catalogue,
                const SearchRequest& request, Notify notify = nullptr);
  // Cancels the search.
  ~ArchiveSearch();
  ArchiveSearch(const ArchiveSearch&) = delete;
  ArchiveSearch& operator=(const ArchiveSearch&) = delete;

  // Stops every worker at its next template and returns once they have all ended. A search not
  // complete by then counts as cancelled. Cancel, Wait and the destructor belong to the owner's
  // thread; the other members may be called from any thread.
  void Cancel();
  // Returns once the search has ended, complete or cancelled.
  void Wait();

  bool Ended() const { return ended_; }
  bool Cancelled() const { return cancelled_; }
  // Some template could not be read because the source could not be opened for a worker.
  bool SourceFailed() const { return sourceFailed_; }
  int Threads() const { return static_cast<int>(threads_.size()); }
  // The share of the templates searched, 0..1.
  double Progress() const;
  // The number of results found so far in order (taken or not).
  size_t ReadyCount() const;
  // The results ready in order that were not taken yet.
  std::vector<SearchHit> TakeReady();
  // The whole text of the first result in order, as the search read and checked it, once that
  // result is ready (a whole-text search only): so that showing it reads nothing again. Taken once.
  struct FirstText {
    EntryRef Entry;
    std::string Bytes;
  };
  std::optional<FirstText> TakeFirstText();

 private:
  struct Chunk {
    std::vector<SearchHit> hits;
    bool done = false;
  };
  void Work();
  void SearchEntry(size_t index, TemplateReader* reader, EntryBuffer& buffer, std::vector<SearchHit>& hits);
  void KeepIfFirst(size_t index, const char* bytes, size_t length);
  void Deliver(size_t chunk, std::vector<SearchHit> hits);

  const TemplateSource& source_;
  SearchEntries order_;
  const std::vector<EntryRef>& entries_;
  SearchWords words_;
  bool namesOnly_ = false;
  Notify notify_;
  size_t chunkSize_ = 1;

  mutable std::mutex mutex_;
  std::vector<Chunk> chunks_;  // entries_ in pieces of chunkSize_
  size_t readyChunks_ = 0;     // the chunks before this one are all done
  size_t readyHits_ = 0;       // the hits in them
  size_t takenChunks_ = 0;
  // The earliest result found so far (its index in entries_) and its text; SIZE_MAX: none yet.
  std::atomic<size_t> firstIndex_{SIZE_MAX};
  std::string firstBytes_;
  bool firstTaken_ = false;
  int running_ = 0;
  int notifiedPercent_ = -1;

  std::atomic<size_t> nextChunk_{0};
  std::atomic<size_t> entriesDone_{0};
  std::atomic<bool> cancel_{false};
  std::atomic<bool> ended_{false};
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> sourceFailed_{false};
  std::vector<std::thread> threads_;
};

// The whole search at once, on the calling thread's terms: every result, in order.
std::vector<SearchHit> SearchTemplates(const TemplateSource& source, const std::vector<CatalogueEntry>& catalogue,
                                       const SearchRequest& request);
// The same over the source's own catalogue, read first (none when it cannot be read).
std::vector<SearchHit> SearchTemplates(const TemplateSource& source, const SearchRequest& request);
