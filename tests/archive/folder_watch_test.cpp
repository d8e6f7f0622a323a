// Watching a template folder: when a report is due, which changes count, and a real watch's
// reports of single changes, a burst, a folder that goes away, and its end.
#include <gtest/gtest.h>
#include <windows.h>


#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "archive/folder_source.h"
#include "archive/folder_watch.h"
#include "archive/tree_order.h"
#include "platform/code_pages.h"
#include "platform/files.h"
#include "support/process_threads.h"
#include "support/test_folder.h"

namespace {

// Each step: a change at a time (ms), or a look at the time: whether a report is due then, and how
// long the wait for it is.
struct Step {
  uint64_t at;
  bool change;
  bool due;
  uint32_t wait;
};

TEST(ChangeDebounceTest, ReportsAfterQuietOrAtTheLatestAfterTheLongestDelay) {
  constexpr uint32_t Idle = ChangeDebounce::Idle;
  struct Case {
    const char* label;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"nothing changes", {{0, false, false, Idle}, {5000, false, false, Idle}}},
      {"one change",
       {{100, true, false, 250}, {349, false, false, 1}, {350, false, true, Idle}, {351, false, false, Idle}}},
      {"changes close together",
       {{0, true, false, 250}, {200, true, false, 250}, {449, false, false, 1}, {450, false, true, Idle}}},
      // A change every 100 ms never leaves 250 ms of quiet: reported a second after the first one.
      {"a long burst",
       {{0, true, false, 250},
        {100, true, false, 250},
        {800, true, false, 200},
        {900, true, false, 100},
        {1000, true, true, Idle},
        {1100, true, false, 250},
        {2000, true, false, 100},
        {2100, false, true, Idle}}},
      {"late look", {{0, true, false, 250}, {9000, false, true, Idle}}},
  };
  for (const Case& c : cases) {
    ChangeDebounce debounce(250, 1000);
    for (const Step& step : c.steps) {
      if (step.change) debounce.Change(step.at);
      EXPECT_EQ(debounce.TakeDue(step.at), step.due) << c.label << " at " << step.at;
      EXPECT_EQ(debounce.WaitMs(step.at), step.wait) << c.label << " at " << step.at;
    }
  }
}

TEST(ChangeDebounceTest, OnlyVersionControlFoldersDoNotCount) {
  for (const char* path : {"a.pb", "Lib\\Draw.pbi", "readme.txt", "Lib", ".github\\x.pb", "x.git", "Lib\\git\\a"})
    EXPECT_TRUE(IsRelevantChange(path)) << path;
  for (const char* path : {".git", ".git\\index", "Lib\\.svn\\entries", "Lib/.HG/store", "A\\.git\\objects\\ab\\cd"})
    EXPECT_FALSE(IsRelevantChange(path)) << path;
}

// What a watch reported, with when (GetTickCount64).
class Reports {
 public:
  FolderWatch::Callback Callback() {
    return [this](FolderChange change) {
      std::lock_guard<std::mutex> lock(mutex_);
      kinds_.push_back(change);
      times_.push_back(GetTickCount64());
      arrived_.notify_all();
    };
  }
  // Waits up to ms for the count-th report; false when it has not come.
  bool WaitFor(size_t count, DWORD ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return kinds_.size() >= count; });
  }
  size_t Count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return kinds_.size();
  }
  std::vector<FolderChange> Kinds() {
    std::lock_guard<std::mutex> lock(mutex_);
    return kinds_;
  }
  std::vector<uint64_t> Times() {
    std::lock_guard<std::mutex> lock(mutex_);
    return times_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<FolderChange> kinds_;
  std::vector<uint64_t> times_;
};

std::vector<std::string> SortedPaths(const FolderSource& source) {
  std::vector<CatalogueEntry> entries = source.Walk().Entries;
  SortCatalogue(entries, TreeOrder::Bytes);
  std::vector<std::string> paths;
  for (const CatalogueEntry& entry : entries) paths.push_back(entry.Path);
  return paths;
}

// A report comes within this long of the change it covers (a second at the latest, with room for
// a busy machine).
constexpr DWORD ReportMs = 1500;
// Long enough without a report to be sure that no second one comes for the same change.
constexpr DWORD SilenceMs = 700;

class FolderWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(scratch / "Main.pb", "main");
    CreateFolders(scratch / "Lib\\Deep\\");
    WriteFileBytes(scratch / "Lib\\Deep\\Old.pbi", "old");
    CreateFolders(scratch / ".git\\");
  }
  std::string At(const std::string& relative) { return scratch / relative; }
  TestFolder scratch;
  Reports reports;
  FolderSource source;
};

// Each change, made alone while the folder is watched, is reported once within a second, and the
// walk after the report shows it.
TEST_F(FolderWatchTest, EachChangeIsReportedOnceWithinASecond) {
  struct Case {
    const char* label;
    std::function<void()> change;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases = {
      {"add",
       [&] { WriteFileBytes(At("Lib\\Deep\\New.pb"), "new"); },
       {"Main.pb", "Lib\\Deep\\New.pb", "Lib\\Deep\\Old.pbi"}},
      {"change",
       [&] { WriteFileBytes(At("Lib\\Deep\\New.pb"), "changed, and longer"); },
       {"Main.pb", "Lib\\Deep\\New.pb", "Lib\\Deep\\Old.pbi"}},
      {"rename",
       [&] { MoveFileW(Wide(At("Lib\\Deep\\New.pb")).c_str(), Wide(At("Lib\\Deep\\Renamed.pb")).c_str()); },
       {"Main.pb", "Lib\\Deep\\Old.pbi", "Lib\\Deep\\Renamed.pb"}},
      {"remove", [&] { DeleteFileW(Wide(At("Lib\\Deep\\Old.pbi")).c_str()); }, {"Main.pb", "Lib\\Deep\\Renamed.pb"}},
      {"new folder",
       [&] {
         CreateFolders(At("Made\\"));
         WriteFileBytes(At("Made\\In.pb"), "in");
       },
       {"Main.pb", "Lib\\Deep\\Renamed.pb", "Made\\In.pb"}},
      {"in the new folder",
       [&] { WriteFileBytes(At("Made\\Later.pb"), "later"); },
       {"Main.pb", "Lib\\Deep\\Renamed.pb", "Made\\In.pb", "Made\\Later.pb"}},
      {"folder renamed",
       [&] { MoveFileW(Wide(At("Lib")).c_str(), Wide(At("Moved")).c_str()); },
       {"Main.pb", "Made\\In.pb", "Made\\Later.pb", "Moved\\Deep\\Renamed.pb"}},
  };
  ASSERT_EQ(source.Open(scratch.Path(), reports.Callback()), FolderOk);
  ASSERT_TRUE(source.Watched());
  EXPECT_FALSE(reports.WaitFor(1, SilenceMs)) << "a report while nothing changed";
  size_t count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.change();
    EXPECT_TRUE(reports.WaitFor(count + 1, ReportMs));
    EXPECT_FALSE(reports.WaitFor(count + 2, SilenceMs));
    count = reports.Count();
    ASSERT_EQ(source.Refresh(), FolderOk);
    EXPECT_EQ(SortedPaths(source), c.after);
  }
  std::vector<FolderChange> kinds = reports.Kinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), FolderChange::Changed), static_cast<long>(kinds.size()));

  // What git does inside its own folder does not count.
  WriteFileBytes(At(".git\\index"), "index");
  EXPECT_FALSE(reports.WaitFor(count + 1, SilenceMs));
}

// A checkout of 10,000 files: reported while it goes on at most once a second, and once more
// within a second of its end.
TEST_F(FolderWatchTest, ABurstOfTenThousandChangesIsAFewReports) {
  constexpr int Folders = 100, FilesPerFolder = 100;
  for (int f = 0; f < Folders; ++f) CreateFolders(At("Burst" + std::to_string(f) + "\\"));
  ASSERT_EQ(source.Open(scratch.Path(), reports.Callback()), FolderOk);
  uint64_t start = GetTickCount64();
  for (int f = 0; f < Folders; ++f)
    for (int n = 0; n < FilesPerFolder; ++n)
      WriteFileBytes(At("Burst" + std::to_string(f) + "\\T" + std::to_string(n) + ".pb"), "; burst\r\n");
  uint64_t end = GetTickCount64();
  ASSERT_TRUE(reports.WaitFor(1, ReportMs));
  reports.WaitFor(1000, ReportMs);  // whatever more comes
  std::vector<uint64_t> times = reports.Times();
  EXPECT_LE(times.size(), (end - start) / 1000 + 2) << "the burst took " << end - start << " ms";
  EXPECT_GE(times.back(), end);
  EXPECT_LE(times.back(), end + ReportMs);
  ASSERT_EQ(source.Refresh(), FolderOk);
  EXPECT_EQ(source.Walk().Entries.size(), 2u + Folders * FilesPerFolder);
}

TEST_F(FolderWatchTest, AFolderThatGoesAwayIsReportedAndEndsTheWatch) {
  struct Case {
    const char* label;
    std::function<void(const std::string&)> away;
  };
  const std::vector<Case> cases = {
      {"removed", [](const std::string& folder) { ASSERT_TRUE(RemoveAsAnotherProgram(folder)); }},
      {"renamed",
       [](const std::string& folder) {
         std::string path = folder.substr(0, folder.size() - 1);
         ASSERT_TRUE(MoveFileW(Wide(path).c_str(), Wide(path + "2").c_str()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TestFolder outer;
    std::string folder = outer / "Watched\\";
    CreateFolders(folder + "Lib\\");
    WriteFileBytes(folder + "Main.pb", "main");
    Reports gone;
    FolderWatch watch;
    ASSERT_TRUE(watch.Start(folder, gone.Callback()));
    c.away(folder);
    ASSERT_TRUE(gone.WaitFor(1, ReportMs));
    EXPECT_FALSE(gone.WaitFor(2, SilenceMs));
    EXPECT_EQ(gone.Kinds().back(), FolderChange::Gone);
    EXPECT_FALSE(watch.Running());
    watch.Stop();
  }
}

// Closing ends the watch's thread at once, with a report pending or not, and nothing is
// reported after it; a folder that cannot be watched starts no thread.
TEST_F(FolderWatchTest, ClosingLeavesNoThreadAndNoLaterReport) {
  int before = ProcessThreadCount();
  ASSERT_EQ(source.Open(scratch.Path(), reports.Callback()), FolderOk);
  EXPECT_EQ(ProcessThreadCount(), before + 1);
  WriteFileBytes(At("Pending.pb"), "pending");
  source.Close();
  size_t atClose = reports.Count();
  EXPECT_EQ(ProcessThreadCount(), before);
  EXPECT_FALSE(source.Watched());
  WriteFileBytes(At("After.pb"), "after");
  EXPECT_FALSE(reports.WaitFor(atClose + 1, SilenceMs));

  FolderWatch watch;
  EXPECT_FALSE(watch.Start(At("missing"), reports.Callback()));
  EXPECT_FALSE(watch.Running());
  EXPECT_EQ(ProcessThreadCount(), before);
  EXPECT_EQ(source.Open(At("missing"), reports.Callback()), FolderMissing);
  EXPECT_FALSE(source.Watched());
}

}  // namespace
