// The archive search engine: the same results in the archive's order whatever the number of
// threads, delivered as a growing prefix, cancelled at any moment without a thread left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "archive/archive_search.h"
#include "archive/zip_template_source.h"
#include "support/process_threads.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

// Template i holds i % 4 calls of OpenWindow, the first on line i % 5 + 2 (0 calls: none).
std::string NumberedTemplate(int i) {
  std::string text = i % 3 == 0 ? "\xEF\xBB\xBF" : "";
  text += "; template " + std::to_string(i) + "\r\n";
  for (int line = 0; line < i % 5; ++line) text += "x = " + std::to_string(line) + "\n";
  for (int call = 0; call < i % 4; ++call) text += "  OpenWindow(" + std::to_string(call) + ")\r\n";
  return text + "End\n";
}

// A source in memory whose readers may take their time, counting what was opened.
class MemorySource : public TemplateSource {
 public:
  explicit MemorySource(int count, int delayMs = 0) : delayMs_(delayMs) {
    for (int i = 0; i < count; ++i) texts_.push_back(NumberedTemplate(i));
  }
  const std::string& Path() const override { return path_; }
  bool IsFolder() const override { return true; }
  int ReadCatalogue(std::vector<CatalogueEntry>& catalogue) const override {
    catalogue.clear();
    for (size_t i = 0; i < texts_.size(); ++i) {
      EntryPlace place;
      place.Number = i;
      place.Known = true;
      catalogue.push_back(MakeCatalogueEntry("T\\" + std::to_string(i) + ".pb", static_cast<uint32_t>(texts_[i].size()), place));
    }
    return 0;
  }
  std::unique_ptr<TemplateReader> OpenReader() const override {
    ++opened;
    return std::make_unique<Reader>(*this);
  }
  mutable std::atomic<int> opened{0};

 private:
  class Reader : public TemplateReader {
   public:
    explicit Reader(const MemorySource& source) : source_(source) {}
    int ReadWhole(const EntryRef& entry, EntryBuffer& buffer, bool* crcLeft) override {
      if (crcLeft) *crcLeft = false;
      if (source_.delayMs_) Sleep(static_cast<DWORD>(source_.delayMs_));
      const std::string& text = source_.texts_.at(std::stoul(entry.Name.substr(2)));
      if (!buffer.Reserve(text.size() + 1)) return -4;
      std::copy(text.begin(), text.end(), buffer.Data());
      buffer.Data()[text.size()] = '\0';
      return static_cast<int>(text.size());
    }
    bool CheckLeftMatches(const char*, size_t) override { return true; }

   private:
    const MemorySource& source_;
  };
  std::string path_ = "memory";
  std::vector<std::string> texts_;
  int delayMs_;
};

std::vector<CatalogueEntry> CatalogueOf(const TemplateSource& source) {
  std::vector<CatalogueEntry> catalogue;
  EXPECT_EQ(source.ReadCatalogue(catalogue), 0);
  return catalogue;
}

std::string Describe(const std::vector<SearchHit>& hits) {
  std::string text;
  for (const SearchHit& hit : hits)
    text += hit.Entry.Name + " " + std::to_string(hit.Hits) + " " + std::to_string(hit.FirstLine) + " " +
            hit.FirstLineText + "\n";
  return text;
}

SearchRequest Request(const std::string& text, int threads, bool namesOnly = false) {
  SearchRequest request;
  request.Text = text;
  request.Threads = threads;
  request.NamesOnly = namesOnly;
  return request;
}

class ArchiveSearchTest : public ::testing::Test {
 protected:
  // An archive of the numbered templates, between other files, with one whose CRC is wrong.
  void SetUp() override {
    std::vector<zipfix::Entry> entries;
    for (int i = 0; i < Templates; ++i) {
      entries.push_back(zipfix::Deflated("Lib\\" + std::to_string(i) + (i % 7 ? ".pb" : ".pbi"), NumberedTemplate(i)));
      if (i % 10 == 0) entries.push_back(zipfix::Deflated("Lib\\read" + std::to_string(i) + ".txt", "OpenWindow"));
    }
    zipfix::Entry damaged = zipfix::Deflated("Lib\\damaged.pb", "OpenWindow()");
    damaged.badCrc = true;
    entries.insert(entries.begin() + 5, damaged);
    path = folder / "t.zip";
    zipfix::Write(path, entries);
  }
  static constexpr int Templates = 120;
  TestFolder folder;
  std::string path;
};

}  // namespace

TEST_F(ArchiveSearchTest, SameResultsInTheArchivesOrderOnAnyNumberOfThreads) {
  ZipTemplateSource source(path);
  std::vector<CatalogueEntry> catalogue = CatalogueOf(source);
  ASSERT_EQ(catalogue.size(), Templates + 1u);
  // The catalogue as the tree has it, sorted by name: the results still come in the archive's order.
  std::sort(catalogue.begin(), catalogue.end(),
            [](const CatalogueEntry& a, const CatalogueEntry& b) { return a.Path > b.Path; });
  std::string expected;
  for (int i = 0; i < Templates; ++i)
    if (i % 4)
      expected += "Lib\\" + std::to_string(i) + (i % 7 ? ".pb" : ".pbi") + " " + std::to_string(i % 4) + " " +
                  std::to_string(i % 5 + 2) + " OpenWindow(0)\n";
  for (int threads : {1, 2, 8}) {
    const std::vector<SearchHit> hits = SearchTemplates(source, catalogue, Request("openwindow", threads));
    EXPECT_EQ(Describe(hits), expected) << threads << " threads";
    for (const SearchHit& hit : hits) EXPECT_TRUE(hit.Entry.Place.Known) << hit.Entry.Name;
  }
  // Names: "1" as a whole word is only 1.pb.
  SearchRequest names = Request("1 pb", 8, true);
  names.WholeWords = true;
  EXPECT_EQ(Describe(SearchTemplates(source, catalogue, names)), "Lib\\1.pb 2 0 \n");
}

// The first result's text is kept as the search read it, so that showing it needs no reading: the
// first in the archive's order on any number of threads, the same bytes a reader gives, taken once.
TEST_F(ArchiveSearchTest, TheFirstResultsTextIsKeptOnce) {
  ZipTemplateSource source(path);
  const std::vector<CatalogueEntry> catalogue = CatalogueOf(source);
  for (int threads : {1, 2, 8}) {
    ArchiveSearch search(source, catalogue, Request("OpenWindow(2)", threads));
    search.Wait();
    const std::vector<SearchHit> hits = search.TakeReady();
    ASSERT_FALSE(hits.empty());
    std::optional<ArchiveSearch::FirstText> first = search.TakeFirstText();
    ASSERT_TRUE(first) << threads << " threads";
    EXPECT_EQ(first->Entry.Name, hits[0].Entry.Name);
    EXPECT_TRUE(first->Entry.Place == hits[0].Entry.Place);
    EntryBuffer buffer;
    const int length = source.OpenReader()->ReadWhole(hits[0].Entry, buffer);
    ASSERT_GT(length, 0);
    EXPECT_EQ(first->Bytes, std::string(buffer.Data(), static_cast<size_t>(length)));
    EXPECT_FALSE(search.TakeFirstText()) << "taken once";
  }
  ArchiveSearch names(source, catalogue, Request("3", 1, true));
  names.Wait();
  EXPECT_FALSE(names.TakeReady().empty());
  EXPECT_FALSE(names.TakeFirstText()) << "a names search reads no text";
}

TEST_F(ArchiveSearchTest, AnArchiveThatCannotBeOpenedFindsNothing) {
  ZipTemplateSource missing(folder / "missing.zip");
  std::vector<CatalogueEntry> catalogue;
  EXPECT_LT(missing.ReadCatalogue(catalogue), 0);
  EXPECT_EQ(missing.OpenReader(), nullptr);
  ArchiveSearch search(missing, CatalogueOf(ZipTemplateSource(path)), Request("openwindow", 2));
  search.Wait();
  EXPECT_TRUE(search.SourceFailed());
  EXPECT_TRUE(search.Ended());
  EXPECT_FALSE(search.Cancelled());
  EXPECT_TRUE(search.TakeReady().empty());
}

TEST(ArchiveSearchEngine, NamesAreSearchedWithoutReading) {
  MemorySource source(50);
  const std::vector<SearchHit> hits = SearchTemplates(source, CatalogueOf(source), Request("4", 4, true));
  EXPECT_EQ(source.opened, 0);
  EXPECT_EQ(Describe(hits), "T\\4.pb 1 0 \nT\\14.pb 1 0 \nT\\24.pb 1 0 \nT\\34.pb 1 0 \nT\\40.pb 1 0 \n"
                            "T\\41.pb 1 0 \nT\\42.pb 1 0 \nT\\43.pb 1 0 \nT\\44.pb 2 0 \nT\\45.pb 1 0 \n"
                            "T\\46.pb 1 0 \nT\\47.pb 1 0 \nT\\48.pb 1 0 \nT\\49.pb 1 0 \n");
}

// Rows are taken while the search goes on: what was taken in pieces is the whole list, in order,
// and the owner is told as they come and once at the end.
TEST(ArchiveSearchEngine, ResultsArriveAsAGrowingPrefix) {
  MemorySource source(300, 1);
  const std::vector<SearchHit> whole = SearchTemplates(MemorySource(300), CatalogueOf(source), Request("OpenWindow", 1));
  std::atomic<int> told{0};
  ArchiveSearch search(source, CatalogueOf(source), Request("OpenWindow", 4), [&] { ++told; });
  std::vector<SearchHit> taken;
  int pieces = 0;
  while (!search.Ended()) {
    std::vector<SearchHit> piece = search.TakeReady();
    pieces += !piece.empty();
    std::move(piece.begin(), piece.end(), std::back_inserter(taken));
    EXPECT_GE(search.ReadyCount(), taken.size());
    Sleep(5);
  }
  search.Wait();
  std::vector<SearchHit> rest = search.TakeReady();
  std::move(rest.begin(), rest.end(), std::back_inserter(taken));
  EXPECT_EQ(Describe(taken), Describe(whole));
  EXPECT_GT(pieces, 1);
  EXPECT_GT(told, 1);
  EXPECT_FALSE(search.Cancelled());
  EXPECT_DOUBLE_EQ(search.Progress(), 1.0);
}

TEST(ArchiveSearchEngine, CancelledHalfWayLeavesNoThreadAndSaysSo) {
  const int before = ProcessThreadCount();
  MemorySource source(2000, 2);
  std::atomic<int> told{0};
  ArchiveSearch search(source, CatalogueOf(source), Request("OpenWindow", 4), [&] { ++told; });
  EXPECT_EQ(search.Threads(), 4);
  while (search.Progress() < 0.2) Sleep(1);
  const auto start = std::chrono::steady_clock::now();
  search.Cancel();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(ms, 1000.0) << "a cancel waits for each worker's current template only";
  EXPECT_TRUE(search.Ended());
  EXPECT_TRUE(search.Cancelled());
  EXPECT_LT(search.Progress(), 1.0);
  EXPECT_LT(search.TakeReady().size(), 1500u);
  EXPECT_EQ(ProcessThreadCount(), before);
  const int toldAtCancel = told;
  Sleep(50);
  EXPECT_EQ(told, toldAtCancel) << "nothing is told after the cancel";
  // A cancel after the end changes nothing.
  ArchiveSearch done(source, SearchEntries(), Request("OpenWindow", 2));
  done.Wait();
  done.Cancel();
  EXPECT_FALSE(done.Cancelled());
}

// Searches started and cancelled (or destroyed) at random moments, with random words, scopes and
// thread counts: each ends complete with the one-thread results or marked as cancelled, and the
// process has as many threads afterwards as before.
TEST_F(ArchiveSearchTest, ManySearchesCancelledAtRandomLeaveNoThread) {
  ZipTemplateSource source(path);
  const std::vector<CatalogueEntry> catalogue = CatalogueOf(source);
  const char* const texts[] = {"openwindow", "End", "OpenWindow(1)", "template 1", "zzz", "pb"};
  std::string expected[2][6];
  for (int names = 0; names < 2; ++names)
    for (int t = 0; t < 6; ++t) expected[names][t] = Describe(SearchTemplates(source, catalogue, Request(texts[t], 1, names)));
  const int before = ProcessThreadCount();
  std::mt19937 random(20261219);
  int cancelled = 0, complete = 0;
  for (int round = 0; round < 300; ++round) {
    const int t = static_cast<int>(random() % 6), names = static_cast<int>(random() % 2);
    ArchiveSearch search(source, catalogue, Request(texts[t], 1 + static_cast<int>(random() % 8), names == 1));
    const unsigned waitUs = random() % 4000;
    if (waitUs > 100) std::this_thread::sleep_for(std::chrono::microseconds(waitUs));
    if (random() % 2) search.Cancel();
    else if (random() % 2) continue;  // the destructor cancels
    search.Wait();
    ASSERT_TRUE(search.Ended());
    if (search.Cancelled()) {
      ++cancelled;
    } else {
      ++complete;
      ASSERT_EQ(Describe(search.TakeReady()), expected[names][t]) << texts[t];
    }
  }
  EXPECT_GT(cancelled, 0);
  EXPECT_GT(complete, 0);
  EXPECT_EQ(ProcessThreadCount(), before);
}

TEST(SearchThreadCount, CoresWithinOneAndEight) {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  EXPECT_EQ(SearchThreadCount(0), std::max(1, std::min(cores, 8)));
  EXPECT_EQ(SearchThreadCount(-3), SearchThreadCount(0));
  EXPECT_EQ(SearchThreadCount(1), 1);
  EXPECT_EQ(SearchThreadCount(5), 5);
  EXPECT_EQ(SearchThreadCount(64), 8);
}
