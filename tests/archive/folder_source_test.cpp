// A folder of templates as a template source: the same catalogue and bytes as the same templates
// zipped, what the walk leaves out, links that lead back, and each outcome of reading a file.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_search.h"
#include "archive/catalogue.h"
#include "archive/tree_order.h"
#include "archive/folder_source.h"
#include "archive/folder_template_source.h"
#include "archive/open_template_source.h"
#include "archive/search_words.h"
#include "archive/zip_archive.h"
#include "platform/code_pages.h"
#include "support/archive_catalogue.h"
#include "support/build_paths.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

struct FixtureFile {
  std::string path;  // '/' separators
  std::string bytes;
};

std::string Backslashed(const std::string& path) {
  std::string result = path;
  for (char& c : result)
    if (c == '/') c = '\\';
  return result;
}

// Writes the files below folder through "\\?\" paths, so that names beyond MAX_PATH can be made.
void WriteFolder(const std::string& folder, const std::vector<FixtureFile>& files) {
  for (const FixtureFile& file : files) {
    std::string path = "\\\\?\\" + folder + Backslashed(file.path);
    CreateFolders(path.substr(0, path.rfind('\\') + 1));
    WriteFileBytes(path, file.bytes);
  }
}

struct Listed {
  std::string path;
  uint32_t size;
  std::string bytes;
  bool operator==(const Listed& other) const {
    return path == other.path && size == other.size && bytes == other.bytes;
  }
};

void PrintTo(const Listed& listed, std::ostream* out) { *out << listed.path << " (" << listed.size << ")"; }

std::vector<std::string> PathsOf(std::vector<CatalogueEntry> entries) {
  SortCatalogue(entries, TreeOrder::Bytes);
  std::vector<std::string> paths;
  for (const CatalogueEntry& entry : entries) paths.push_back(entry.Path);
  return paths;
}

// The archive's templates as its loading lists them, in tree order, each with its bytes.
std::vector<Listed> ArchiveListing(const std::string& archive, std::vector<TreeNodePlan>& plan) {
  std::vector<CatalogueEntry> catalogue = ArchiveCatalogue(archive);
  SortCatalogue(catalogue, TreeOrder::Bytes);
  plan = PlanTree(catalogue);
  std::vector<Listed> listed;
  std::vector<char> bytes;
  ZipArchive zip;
  EXPECT_TRUE(zip.Open(archive));
  for (const CatalogueEntry& entry : catalogue) {
    EXPECT_EQ(zip.LocateEntry(entry.Path), ArchiveOk) << entry.Path;
    int count = zip.ReadEntryWhole(bytes);
    listed.push_back({entry.Path, entry.Size, std::string(bytes.data(), count > 0 ? count : 0)});
  }
  return listed;
}

// The folder's templates as a source opened by its path lists and reads them.
std::vector<Listed> FolderListing(const std::string& folder, std::vector<TreeNodePlan>& plan) {
  std::unique_ptr<TemplateSource> source = OpenTemplateSource(folder);
  EXPECT_TRUE(source && source->IsFolder());
  if (!source) return {};
  EXPECT_EQ(source->Path(), folder);
  std::vector<CatalogueEntry> catalogue;
  EXPECT_GE(source->ReadCatalogue(catalogue), 0);
  SortCatalogue(catalogue, TreeOrder::Bytes);
  plan = PlanTree(catalogue);
  std::unique_ptr<TemplateReader> reader = source->OpenReader();
  EXPECT_TRUE(reader);
  if (!reader) return {};
  std::vector<Listed> listed;
  EntryBuffer buffer;
  for (const CatalogueEntry& entry : catalogue) {
    EXPECT_FALSE(entry.Place.Known) << entry.Path;
    EXPECT_NE(entry.Time, 0u) << entry.Path;
    bool crcLeft = true;
    int count = reader->ReadWhole(EntryRef(entry.Path), buffer, &crcLeft);
    EXPECT_GE(count, 0) << entry.Path << ": " << FolderResultText(count);
    EXPECT_FALSE(crcLeft) << entry.Path;
    listed.push_back({entry.Path, entry.Size, std::string(buffer.Data(), count > 0 ? count : 0)});
    if (count >= 0) {
      EXPECT_EQ(buffer.Data()[count], '\0') << entry.Path;
      EXPECT_TRUE(reader->CheckLeftMatches(buffer.Data(), static_cast<size_t>(count)));
    }
  }
  return listed;
}

const std::string Zh = "\xE4\xB8\xAD\xE6\x96\x87", Ru = "\xD0\xA0\xD1\x83\xD1\x81", El = "\xCE\x95\xCE\xBB";

std::string Deep(int levels) {
  std::string path;
  for (int level = 1; level <= levels; ++level) path += "Level" + std::to_string(level) + "/";
  return path;
}

struct SourceCase {
  const char* label;
  std::vector<FixtureFile> files;
  // The environment variable naming a folder made beforehand with these files (by CTest, for
  // names Windows programs cannot make), or nullptr to write them here.
  const char* madeBy = nullptr;
};

// The archive fixtures of the catalogue tests, each also as a folder. Names differing only in
// letter case cannot share a folder made by a Windows program, so the case twins come from
// case_twins.cmake, which writes the same files.
const std::vector<SourceCase> SourceCases = {
    {"mixed",
     {{"Main.PB", "openwindow()\nEND\n"},
      {"Readme.txt", "text OpenWindow"},
      {"Graphics/Sprite.pb", "s"},
      {"Graphics/Lib/Draw.pbi", "; draw\r\nOpenWindow(0)\r\n  OpenWindow(1) : End\r\n"},
      {"Empty.pb", ""},
      {"Network/Server/Srv.pb", "v"},
      {"Network/Common.pbi", "m"},
      {"Demo2/a.pb", "a"},
      {"Demo/b.pb", "b"},
      {"about.pb", "b"},
      {"Demo/._b.pb", "metadata OpenWindow"},
      {"__MACOSX/Demo/x.pb", "metadata OpenWindow"}}},
    {"four scripts",
     {{Zh + "/01_A0_\xE4\xB8\x80.pb", "one " + Zh},
      {Zh + "/01_A0_\xE4\xBA\x8C.pb", "two"},
      {Ru + "/" + Ru + ".pb", "\xEF\xBB\xBF; " + Ru + "\r\n" + El + " = 1\r\n"},
      {El + "/a.pb", El},
      {"Latin/Caf\xC3\xA9.pb", "caf\xE9\r\nCAF\xC9"},
      {"Smile \xF0\x9F\x98\x80/\xF0\x9F\x98\x80.pb", "a name beyond the first 65,536 letters"}}},
    {"case twins",
     {{"Demo/b.pb", "; lower\r\nopenwindow()\r\n"},
      {"Demo/B.pb", "; upper\r\nOpenWindow()\r\nOpenWindow()\r\n"},
      {"demo/a.pb", "OPENWINDOW\r\n"},
      {"Demo/Sub/x.pb", "x"},
      {"Demo/sub/y.pb", "y"}},
     "QB_CASE_TWINS"},
    {"long names",
     {{std::string(120, 'F') + "/" + std::string(120, 'G') + "/" + std::string(150, 'n') + ".pb", "long"},
      {std::string(120, 'F') + "/" + Zh + std::string(200, 'z') + ".pbi", "long too"}}},
    {"deep folders",
     {{Deep(40) + "Bottom.pb", "bottom OpenWindow"}, {Deep(20) + "Middle.pb", "middle"}, {Deep(1) + "Top.pb", "top"}}},
};

// A case's files as an archive and as a folder (below scratch, or the folder made for it).
struct SourcePair {
  std::string archive, folder;
};

SourcePair MakeSources(const SourceCase& c, const TestFolder& scratch) {
  std::vector<zipfix::Entry> entries;
  for (const FixtureFile& file : c.files) {
    zipfix::Entry entry = zipfix::Stored(file.path, file.bytes);
    entry.flags = 1 << 11;
    entries.push_back(entry);
  }
  SourcePair pair{scratch / "Templates.zip", scratch / "Templates\\"};
  zipfix::Write(pair.archive, entries);
  if (!c.madeBy) {
    WriteFolder(pair.folder, c.files);
  } else {
    const char* made = getenv(c.madeBy);
    EXPECT_NE(made, nullptr) << "run by CTest, which makes the folder";
    if (made) pair.folder = WindowsPathOf(made) + "\\Templates\\";
  }
  return pair;
}

TEST(FolderSourceTest, AFolderListsAndReadsWhatTheSameArchiveDoes) {
  for (const SourceCase& c : SourceCases) {
    SCOPED_TRACE(c.label);
    TestFolder scratch;
    SourcePair sources = MakeSources(c, scratch);
    std::vector<TreeNodePlan> archivePlan, folderPlan;
    std::vector<Listed> archive = ArchiveListing(sources.archive, archivePlan);
    std::vector<Listed> folder = FolderListing(sources.folder, folderPlan);
    EXPECT_FALSE(archive.empty());
    EXPECT_EQ(folder, archive);
    EXPECT_EQ(folderPlan, archivePlan);
  }
}

// A search's results as "path hits line: text", by path (each source gives them in its own order).
std::vector<std::string> SearchedBy(const TemplateSource& source, const SearchRequest& request) {
  std::vector<CatalogueEntry> catalogue;
  EXPECT_GE(source.ReadCatalogue(catalogue), 0);
  std::vector<std::string> rows;
  for (const SearchHit& hit : SearchTemplates(source, catalogue, request))
    rows.push_back(hit.Entry.Name + " " + std::to_string(hit.Hits) + " " + std::to_string(hit.FirstLine) + ": " +
                   hit.FirstLineText);
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Every template's bytes as the source's reader gives them to be shown, by path.
std::vector<Listed> ReadThrough(const TemplateSource& source) {
  std::vector<CatalogueEntry> catalogue;
  EXPECT_GE(source.ReadCatalogue(catalogue), 0);
  SortCatalogue(catalogue, TreeOrder::Bytes);
  std::unique_ptr<TemplateReader> reader = source.OpenReader();
  EXPECT_TRUE(reader);
  std::vector<Listed> listed;
  EntryBuffer buffer;
  for (const CatalogueEntry& entry : catalogue) {
    bool crcLeft = false;
    int count = reader ? reader->ReadWhole(EntryRef(entry.Path, entry.Place), buffer, &crcLeft) : -1;
    EXPECT_GE(count, 0) << entry.Path;
    if (count < 0) continue;
    if (crcLeft) {
      EXPECT_TRUE(reader->CheckLeftMatches(buffer.Data(), static_cast<size_t>(count))) << entry.Path;
    }
    listed.push_back({entry.Path, entry.Size, std::string(buffer.Data(), count)});
  }
  return listed;
}

// Both searches, letter case on and off, find the same templates with the same hits in a folder as
// in the same archive, and both readers give the same bytes to be shown.
TEST(FolderSourceTest, AFolderIsSearchedAndReadAsTheSameArchiveIs) {
  struct Search {
    const char* text;
    bool caseSensitive, namesOnly;
  };
  const std::vector<Search> searches = {
      {"openwindow", false, false},
      {"OpenWindow", true, false},
      {"end", false, false},
      {"\xD1\x80\xD1\x83\xD1\x81", false, false},  // lower-case Cyrillic finds "Рус"
      {"CAF\xC3\x89", false, false},               // found in UTF-8 and in the ANSI code page
      {"\xE4\xB8\xAD", true, false},               // a Chinese letter
      {"draw", false, true},
      {"B", true, true},
      {"b", false, true},
      {"\xE4\xB8\x80", false, true},
      {"nnnn", false, true},
      {"bottom", false, true}};
  for (const SourceCase& c : SourceCases) {
    SCOPED_TRACE(c.label);
    TestFolder scratch;
    SourcePair sources = MakeSources(c, scratch);
    std::unique_ptr<TemplateSource> archive = OpenTemplateSource(sources.archive);
    std::unique_ptr<TemplateSource> folder = OpenTemplateSource(sources.folder);
    ASSERT_TRUE(archive && folder && folder->IsFolder() && !archive->IsFolder());
    size_t found = 0;
    for (const Search& search : searches)
      for (int threads : {1, 3}) {
        SearchRequest request;
        request.Text = NormalizeSearchText(search.text);
        request.CaseSensitive = search.caseSensitive;
        request.NamesOnly = search.namesOnly;
        request.Threads = threads;
        std::vector<std::string> inArchive = SearchedBy(*archive, request);
        EXPECT_EQ(SearchedBy(*folder, request), inArchive)
            << search.text << (search.namesOnly ? " (names)" : "") << " on " << threads << " threads";
        found += inArchive.size();
      }
    EXPECT_GT(found, 0u);
    std::vector<Listed> shown = ReadThrough(*archive);
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(ReadThrough(*folder), shown);
  }
}

// The folder may be named with '/' or without its last separator, relative to the current folder.
TEST(FolderSourceTest, FolderPathInAnyForm) {
  TestFolder scratch("Sch\xC3\xB6ne Vorlagen");
  WriteFolder(scratch.Path(), {{"Lib/Draw.pbi", "d"}});
  std::string withoutSeparator = scratch.Path().substr(0, scratch.Path().size() - 1);
  wchar_t current[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, current);
  SetCurrentDirectoryW(Wide(scratch.Path() + "Lib").c_str());
  for (const std::string& path :
       {withoutSeparator, Backslashed(scratch.Path()).replace(2, 1, "/"), std::string("..")}) {
    FolderWalk walk = WalkTemplateFolder(path);
    EXPECT_EQ(walk.Result, FolderOk) << path;
    EXPECT_EQ(PathsOf(walk.Entries), std::vector<std::string>{"Lib\\Draw.pbi"}) << path;
  }
  SetCurrentDirectoryW(current);
}

TEST(FolderSourceTest, HiddenSystemAndVersionControlFoldersAreLeftOut) {
  TestFolder scratch;
  WriteFolder(scratch.Path(), {{"Kept.pb", "k"},
                               {"Hidden/In.pb", "h"},
                               {"System/In.pb", "s"},
                               {".git/In.pb", "g"},
                               {".SVN/In.pb", "s"},
                               {"Deep/.hg/In.pb", "h"},
                               {"Deep/Kept.pbi", "k"},
                               {"Deep/.gitignore.pb", "a template, hidden on Wine"},
                               {"Folder.pb/In.pb", "f"},
                               {"git/In.pb", "not a version-control folder"},
                               {"Deep/x.git/In.pb", "nor this"}});
  SetFileAttributesW(Wide(scratch / "Hidden").c_str(), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesW(Wide(scratch / "System").c_str(), FILE_ATTRIBUTE_SYSTEM);
  SetFileAttributesW(Wide(scratch / "Deep\\.gitignore.pb").c_str(), FILE_ATTRIBUTE_HIDDEN);
  FolderWalk walk = WalkTemplateFolder(scratch.Path());
  ASSERT_EQ(walk.Result, FolderOk);
  std::vector<std::string> expected = {
      "Kept.pb", "Deep\\.gitignore.pb", "Deep\\Kept.pbi", "Deep\\x.git\\In.pb", "Folder.pb\\In.pb", "git\\In.pb"};
  EXPECT_EQ(PathsOf(walk.Entries), expected);
  SetFileAttributesW(Wide(scratch / "System").c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesW(Wide(scratch / "Hidden").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Links back up, to the folder itself, to a folder already walked, and twice to one outside:
// every folder is walked once, a template keeps its own path, and a link to a file is a template.
TEST(FolderSourceTest, LinksAndJunctionsLeadToEachFolderOnce) {
  const char* linked = getenv("QB_LINKED_FOLDERS");
  ASSERT_NE(linked, nullptr) << "run by CTest, which makes the folder of links";
  std::string folder = WindowsPathOf(linked) + "\\Templates\\";
  FolderWalk walk = WalkTemplateFolder(folder);
  ASSERT_EQ(walk.Result, FolderOk);
  EXPECT_EQ(PathsOf(walk.Entries),
            (std::vector<std::string>{"Linked.pbi", "Top.pb", "Lib\\Draw.pbi", "Outside\\Shared.pb"}));
  EntryBuffer buffer;
  int count = ReadTemplateFile(folder, "Linked.pbi", buffer);
  ASSERT_EQ(count, 8);
  EXPECT_EQ(std::string(buffer.Data(), count), "; draw\r\n");
  for (const CatalogueEntry& entry : walk.Entries) EXPECT_GT(entry.Size, 0u) << entry.Path;
}

TEST(FolderSourceTest, AFolderThatCannotBeWalkedSaysWhy) {
  TestFolder scratch;
  WriteFileBytes(scratch / "file.pb", "x");
  struct Case {
    std::string path;
    int result;
  };
  for (const Case& c : {Case{scratch / "missing", FolderMissing}, Case{scratch / "missing\\deeper\\", FolderMissing},
                        Case{scratch / "file.pb", FolderNotAFolder}, Case{"", FolderMissing},
                        Case{"\\\\nosuchserver.invalid\\share", FolderMissing}}) {
    FolderWalk walk = WalkTemplateFolder(c.path);
    EXPECT_EQ(walk.Result, c.result) << c.path << ": " << FolderResultText(walk.Result);
    EXPECT_TRUE(walk.Entries.empty()) << c.path;
    FolderTemplateSource source(c.path);
    std::vector<CatalogueEntry> catalogue;
    EXPECT_EQ(source.ReadCatalogue(catalogue), c.result) << c.path;
    EXPECT_EQ(source.OpenReader(), nullptr) << c.path;
  }
}

// A folder, or a path meant as one, opens as a folder source; anything else as an archive.
TEST(FolderSourceTest, APathOpensAsAFolderWhenItNamesOne) {
  TestFolder scratch;
  WriteFolder(scratch.Path(), {{"Lib/Draw.pbi", "d"}, {"Set.zip", "PK"}});
  for (const std::string& path : {scratch / "Lib", scratch / "Lib\\", scratch / "Gone\\", scratch / "Gone/"}) {
    std::unique_ptr<TemplateSource> source = OpenTemplateSource(path);
    ASSERT_NE(source, nullptr) << path;
    EXPECT_TRUE(source->IsFolder()) << path;
  }
  for (const std::string& path : {scratch / "Set.zip", scratch / "Gone", std::string()}) {
    EXPECT_FALSE(NamesFolder(path)) << path;
    std::unique_ptr<TemplateSource> source = OpenTemplateSource(path);
    ASSERT_NE(source, nullptr) << path;
    EXPECT_FALSE(source->IsFolder()) << path;
    EXPECT_EQ(source->Path(), path);
  }
}

// A sub-folder that cannot be listed (here: held by another program that shares it with no one)
// is named, and the rest is walked; the folder itself held so gives no templates at all.
TEST(FolderSourceTest, AFolderThatCannotBeListedIsNamedAndTheRestWalked) {
  TestFolder scratch;
  WriteFolder(scratch.Path(), {{"Open/a.pb", "a"}, {"Held/b.pb", "b"}, {"Held/Deeper/c.pb", "c"}});
  auto hold = [](const std::string& folder) {
    return CreateFileW(Wide(folder).c_str(), FILE_LIST_DIRECTORY, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                       nullptr);
  };
  HANDLE held = hold(scratch / "Held");
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  FolderWalk walk = WalkTemplateFolder(scratch.Path());
  EXPECT_EQ(walk.Result, FolderOk);
  EXPECT_EQ(PathsOf(walk.Entries), std::vector<std::string>{"Open\\a.pb"});
  EXPECT_EQ(walk.Unreadable, std::vector<std::string>{"Held\\"});
  CloseHandle(held);

  held = hold(scratch / "Open");
  walk = WalkTemplateFolder(scratch / "Open");
  EXPECT_EQ(walk.Result, FolderLocked);
  EXPECT_TRUE(walk.Entries.empty());
  CloseHandle(held);
}

class ReadTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFolder(scratch.Path(), {{"Lib/Draw.pbi", "; draw\r\n"}, {"Big.pb", "; big\r\n"}}); }
  TestFolder scratch;
  EntryBuffer buffer;
};

TEST_F(ReadTemplateTest, ReadsWholeIntoOneReusedBuffer) {
  ASSERT_EQ(ReadTemplateFile(scratch.Path(), "Big.pb", buffer), 7);
  int count = ReadTemplateFile(scratch.Path(), "Lib\\Draw.pbi", buffer);
  ASSERT_EQ(count, 8);
  EXPECT_EQ(std::string(buffer.Data(), count + 1), std::string("; draw\r\n", 9));
}

// A file held by another program, one gone since the walk, one grown beyond the limit, and names
// that lead outside the folder. (Wine does not hold reads to another handle's byte-range locks,
// so only the sharing mode can lock a file here.)
TEST_F(ReadTemplateTest, EachFailureHasItsOwnOutcome) {
  auto hold = [&](const char* name, DWORD share) {
    return CreateFileW(Wide(scratch / name).c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0,
                       nullptr);
  };
  HANDLE exclusive = hold("Lib\\Draw.pbi", 0);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadTemplateFile(scratch.Path(), "Lib\\Draw.pbi", buffer), FolderLocked);
  CloseHandle(exclusive);
  EXPECT_EQ(ReadTemplateFile(scratch.Path(), "Lib\\Draw.pbi", buffer), 8);

  HANDLE big = hold("Big.pb", 0);
  LARGE_INTEGER end;
  end.QuadPart = MaxEntrySize + 1LL;
  ASSERT_TRUE(SetFilePointerEx(big, end, nullptr, FILE_BEGIN) && SetEndOfFile(big));
  CloseHandle(big);
  EXPECT_EQ(ReadTemplateFile(scratch.Path(), "Big.pb", buffer), FolderTooLarge);

  DeleteFileW(Wide(scratch / "Lib\\Draw.pbi").c_str());
  EXPECT_EQ(ReadTemplateFile(scratch.Path(), "Lib\\Draw.pbi", buffer), FolderMissing);
  RemoveTree(scratch / "Lib");
  EXPECT_EQ(ReadTemplateFile(scratch.Path(), "Lib\\Draw.pbi", buffer), FolderMissing);
  EXPECT_EQ(ReadTemplateFile(scratch / "gone", "Big.pb", buffer), FolderMissing);

  WriteFolder(scratch.Path(), {{"Inside/x.pb", "x"}});
  for (const char* name : {"..\\x.pb", "Inside\\..\\..\\x.pb", "\\x.pb", "Inside\\\\x.pb", "Inside/x.pb", "C:x.pb",
                           "x.pb:stream", "", "Inside\\", "...\\x.pb", "Inside\\.\\x.pb"})
    EXPECT_EQ(ReadTemplateFile(scratch / "Inside", name, buffer), FolderBadName) << name;
}

}  // namespace
