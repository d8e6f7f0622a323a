// A folder walked in parts: the parts, each sorted and appended as they come, make the same
// catalogue and tree as the whole walk at once, in either tree order; a walk that cannot read its
// folder says so before any part; a walk stopped half-way leaves no thread behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "archive/catalogue.h"
#include "archive/folder_parts_walk.h"
#include "archive/folder_source.h"
#include "archive/tree_order.h"
#include "support/process_threads.h"
#include "support/test_folder.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> PathsOf(const std::vector<CatalogueEntry>& entries) {
  std::vector<std::string> paths;
  for (const CatalogueEntry& entry : entries) paths.push_back(entry.Path);
  return paths;
}

// A node as the tree shows it and the template it leads to.
std::vector<std::string> NodesOf(const std::vector<TreeNodePlan>& plan, const std::vector<CatalogueEntry>& catalogue) {
  std::vector<std::string> nodes;
  for (const TreeNodePlan& node : plan)
    nodes.push_back(std::string(node.Depth, ' ') + node.Text +
                    (node.Entry >= 0 ? " -> " + catalogue.at(static_cast<size_t>(node.Entry)).Path : ""));
  return nodes;
}

struct Loaded {
  std::vector<CatalogueEntry> catalogue;
  std::vector<TreeNodePlan> plan;
  size_t parts = 0;
};

Loaded AtOnce(const std::string& folder, TreeOrder order) {
  FolderWalk walk = WalkTemplateFolder(folder);
  EXPECT_EQ(walk.Result, FolderOk);
  Loaded loaded;
  loaded.catalogue = std::move(walk.Entries);
  SortCatalogue(loaded.catalogue, order);
  loaded.plan = PlanTree(loaded.catalogue);
  return loaded;
}

Loaded InParts(const std::string& folder, TreeOrder order) {
  FolderPartsWalk walk;
  walk.Start(folder, order);
  EXPECT_EQ(walk.WaitForRoot(), FolderOk);
  Loaded loaded;
  while (!walk.Done()) {
    walk.WaitForPart();
    for (std::vector<CatalogueEntry>& part : walk.TakeParts()) {
      std::vector<TreeNodePlan> plan = AppendCataloguePart(loaded.catalogue, std::move(part), order);
      loaded.plan.insert(loaded.plan.end(), plan.begin(), plan.end());
      ++loaded.parts;
    }
  }
  return loaded;
}

struct WalkCase {
  const char* label;
  Files files;
  size_t parts;  // a part per folder of the root and per run of the root's templates
  const char* madeBy = nullptr;  // the environment variable naming a folder CTest made
};

const std::string Zh = "\xE4\xB8\xAD\xE6\x96\x87", Ru = "\xD0\xA0\xD1\x83\xD1\x81", El = "\xCE\x95\xCE\xBB";

std::string Deep(int levels) {
  std::string path;
  for (int level = 1; level <= levels; ++level) path += "Level" + std::to_string(level) + "/";
  return path;
}

const std::vector<WalkCase> WalkCases = {
    {"mixed",
     {{"Main.PB", "m"}, {"Readme.txt", "no template"}, {"Graphics/Sprite.pb", "s"}, {"Graphics/Lib/Draw.pbi", "d"},
      {"Network/Server/Srv.pb", "v"}, {"Network/Common.pbi", "c"}, {"Demo2/a.pb", "a"}, {"Demo/b.pb", "b"},
      {"Demo 2/c.pb", "c"}, {"Demo.x/d.pb", "d"}, {"about.pb", "b"}, {"Empty/none.txt", "no template"},
      {"x10/a.pb", "a"}, {"x9/a.pb", "a"}},
     10},
    {"four scripts",
     {{Zh + "/01_A0_\xE4\xB8\x80.pb", "one"}, {Zh + "/01_A0_\xE4\xBA\x8C.pb", "two"}, {Ru + "/" + Ru + ".pb", "ru"},
      {El + "/a.pb", "el"}, {"Latin/Caf\xC3\xA9.pb", "cafe"}, {"Smile \xF0\x9F\x98\x80/\xF0\x9F\x98\x80.pb", "smile"},
      {El + ".pb", "root"}},
     6},
    {"deep folders",
     {{Deep(30) + "Bottom.pb", "b"}, {Deep(12) + "Middle.pb", "m"}, {Deep(1) + "Top.pb", "t"}, {"Other/o.pb", "o"}},
     2},
    {"case twins", {}, 2, "QB_CASE_TWINS"},  // Demo and demo: a part each
    {"links", {}, 5, "QB_LINKED_FOLDERS"},
};

TEST(FolderPartsWalkTest, PartsAppendedAsTheyComeMakeTheCatalogueAndTreeOfTheWholeWalk) {
  for (const WalkCase& c : WalkCases) {
    SCOPED_TRACE(c.label);
    TestFolder scratch;
    const std::string folder = CaseFolder(scratch / "Templates\\", c.madeBy, c.files);
    ASSERT_FALSE(folder.empty()) << "run by CTest, which makes the folder";
    for (TreeOrder order : {TreeOrder::Explorer, TreeOrder::Bytes}) {
      SCOPED_TRACE(order == TreeOrder::Explorer ? "Explorer's order" : "byte order");
      const Loaded whole = AtOnce(folder, order), parts = InParts(folder, order);
      ASSERT_FALSE(whole.catalogue.empty());
      EXPECT_EQ(PathsOf(parts.catalogue), PathsOf(whole.catalogue));
      EXPECT_EQ(NodesOf(parts.plan, parts.catalogue), NodesOf(whole.plan, whole.catalogue));
      EXPECT_EQ(parts.parts, c.parts);
    }
  }
}

// The root's templates make a part of their own wherever the order puts them, and a part may
// hold nothing (a folder without templates): appended, both leave the tree as it is.
TEST(FolderPartsWalkTest, AppendedPartsTakeTheirPlaceAfterThoseBefore) {
  for (TreeOrder order : {TreeOrder::Explorer, TreeOrder::Bytes}) {
    std::vector<CatalogueEntry> catalogue;
    std::vector<TreeNodePlan> plan;
    const std::vector<std::vector<std::string>> parts =
        order == TreeOrder::Explorer
            ? std::vector<std::vector<std::string>>{{"A\\z.pb", "A\\B\\y.pb"}, {}, {"b\\x.pb"}, {"z.pb", "a.pb"}}
            : std::vector<std::vector<std::string>>{{"z.pb", "a.pb"}, {"A\\z.pb", "A\\B\\y.pb"}, {}, {"b\\x.pb"}};
    std::vector<CatalogueEntry> all;
    for (const std::vector<std::string>& paths : parts) {
      std::vector<CatalogueEntry> part;
      for (const std::string& path : paths) part.push_back(MakeCatalogueEntry(path, 1));
      all.insert(all.end(), part.begin(), part.end());
      std::vector<TreeNodePlan> added = AppendCataloguePart(catalogue, part, order);
      plan.insert(plan.end(), added.begin(), added.end());
    }
    SortCatalogue(all, order);
    EXPECT_EQ(PathsOf(catalogue), PathsOf(all));
    EXPECT_EQ(NodesOf(plan, catalogue), NodesOf(PlanTree(all), all));
  }
}

TEST(FolderPartsWalkTest, AFolderThatCannotBeReadSaysWhyBeforeAnyPart) {
  TestFolder scratch;
  WriteFileBytes(scratch / "file.pb", "x");
  const struct {
    std::string path;
    int result;
  } cases[] = {{scratch / "missing\\", FolderMissing}, {scratch / "file.pb", FolderNotAFolder}, {"", FolderMissing}};
  for (const auto& c : cases) {
    FolderPartsWalk walk;
    walk.Start(c.path, TreeOrder::Explorer);
    EXPECT_EQ(walk.WaitForRoot(), c.result) << c.path;
    walk.WaitForPart();
    EXPECT_TRUE(walk.TakeParts().empty()) << c.path;
    EXPECT_TRUE(walk.Done()) << c.path;
  }
}

// Stopped after its first part, or started anew over a walk still going on: the walk's threads
// are gone and nothing more comes.
TEST(FolderPartsWalkTest, AWalkStoppedHalfWayEndsItsThreads) {
  TestFolder scratch;
  Files files;
  for (int f = 0; f < 300; ++f) files.push_back({"F" + std::to_string(1000 + f) + "/Sub/t.pb", "t"});
  WriteFilesBelow(scratch.Path(), files);
  const int threads = ProcessThreadCount();
  {
    FolderPartsWalk walk;
    walk.Start(scratch.Path(), TreeOrder::Explorer);
    ASSERT_EQ(walk.WaitForRoot(), FolderOk);
    walk.WaitForPart();
    walk.Start(scratch.Path(), TreeOrder::Bytes);  // the first walk gives way to the second
    walk.WaitForPart();
    std::vector<std::vector<CatalogueEntry>> first = walk.TakeParts();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(PathsOf(first.front()).front(), "F1000\\Sub\\t.pb");
    walk.Stop();
    EXPECT_FALSE(walk.Started());
    EXPECT_TRUE(walk.TakeParts().empty());
    EXPECT_EQ(ProcessThreadCount(), threads);
  }
  EXPECT_EQ(ProcessThreadCount(), threads);
}

}  // namespace
