// Every node shows its own template, every result row leads to its own node, and the tree and
// the search list the same templates: over names that differ only in letter case, one file name
// in six folders, names of 256 to 500 bytes, names with a leading separator, a name stored twice
// and a size that cannot be true.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "archive/archive_search.h"
#include "archive/catalogue.h"
#include "archive/zip_template_source.h"
#include "codeview/code_view.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/status_bar.h"
#include "platform/text.h"
#include "platform/tree_items.h"
#include "search_ui.h"
#include "shell/archive_tree.h"
#include "shell/main_loop.h"
#include "shell/results_list.h"
#include "shell/template_display.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

// A name of exactly `length` bytes in the folder Long.
std::string LongName(size_t length) { return "Long/" + std::string(length - 8, 'L') + ".pb"; }

// Stored names of the templates; each one's text names its number and its template path.
const std::vector<std::string> TemplateNames = {
    "LibA/Core.pb", "Liba/Core.pb", "Modules/PbFw_Module_STRING.pb", "Modules/PbFw_Module_String.pb",
    "Net/Core.pb", "Gui/Core.pb", "Gui/Widgets/Core.pb", "Io/Core.pb", "Db/Core.pb", "Sys/Core.pb",
    LongName(256), LongName(499), LongName(500), "\\Rooted.pb", "Rooted.pb", "/Slashed.pbi",
    "Twice/Same.pb", "Twice/Same.pb", "Huge/Claims4GiB.pb"};
// Its central record claims 4 GiB (0xFFFFFFFF without a ZIP64 field) for its few bytes.
const std::string HugeClaim = "Huge/Claims4GiB.pb";

std::string TemplatePathOf(const std::string& stored) { return ReplaceChar(stored, '\\', '/'); }

std::string TextOf(size_t number) {
  return "; #" + std::to_string(number) + " " + TemplatePathOf(TemplateNames[number]) + "\r\n";
}

class OwnTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<zipfix::Entry> entries;
    for (size_t i = 0; i < TemplateNames.size(); ++i) {
      entries.push_back(zipfix::Deflated(TemplateNames[i], TextOf(i)));
      if (TemplateNames[i] == HugeClaim) entries.back().claimedSize = 0xFFFFFFFF;
    }
    // Not templates: in neither the tree nor the search.
    entries.push_back(zipfix::Stored("Readme.txt", "; #99 Core.pb"));
    entries.push_back(zipfix::Stored("Net/Zero.pb", ""));
    entries.push_back(zipfix::Folder("Empty/"));
    // What macOS's Finder adds: each file's extended attributes (AppleDouble), not text.
    const std::string appleDouble("\x00\x05\x16\x07\x00\x02\x00\x00Mac OS X        ", 24);
    for (const char* metadata : {"__MACOSX/LibA/._Core.pb", "__MACOSX/._Rooted.pb", "LibA/._Core.pb"})
      entries.push_back(zipfix::Stored(metadata, appleDouble));
    zipfix::Write(archive, entries);
    Env.CurrentArchive = archive;
    LoadArchive(ui.main, archive);
  }

  // The template number the code view shows, checked against the path it must belong to; -1 when
  // the view shows something else.
  int ShownNumber(const std::string& path) const {
    std::string text = ui.ViewText();
    size_t blank = text.find(' ', 3);
    if (text.compare(0, 3, "; #") != 0 || blank == std::string::npos) return -1;
    int number = std::stoi(text.substr(3, blank - 3));
    return text == TextOf(static_cast<size_t>(number)) && TemplatePathOf(TemplateNames[number]) == path ? number : -1;
  }

  // The template nodes in display order, with the entry each stands for.
  std::vector<std::pair<int, EntryRef>> TemplateNodes() const {
    std::vector<std::pair<int, EntryRef>> nodes;
    for (int i = 0; i < TreeItemCount(ui.tree); ++i)
      if (CatalogueEntryOfNode(ui.tree, TreeItemAt(ui.tree, i))) nodes.push_back({i, TemplateOfItem(ui.tree, i)});
    return nodes;
  }

  static std::vector<std::string> Sorted(std::vector<std::string> names) {
    for (std::string& name : names) name = TemplatePathOf(name);
    std::sort(names.begin(), names.end());
    return names;
  }

  TestFolder folder;
  std::string archive = folder / "own templates.zip";
  SearchUi ui;
};

TEST_F(OwnTemplateTest, EveryNodeShowsItsOwnBytes) {
  std::vector<std::string> listed;
  std::map<int, int> shown;  // template number -> times shown
  for (const auto& [index, entry] : TemplateNodes()) {
    listed.push_back(entry.Name);
    EXPECT_TRUE(entry.Place.Known) << entry.Name;
    EXPECT_EQ(TemplatePathOfItem(ui.tree, index), entry.Name);
    EXPECT_EQ(TreeItemText(ui.tree, TreeItemAt(ui.tree, index)), FileNamePart(entry.Name));
    ShowTemplate(ui.main, archive, entry);
    int number = ShownNumber(entry.Name);
    EXPECT_GE(number, 0) << entry.Name << " shows " << ui.ViewText().substr(0, 60);
    EXPECT_EQ(ui.Status(), "File '" + entry.Name + "' loaded");
    ++shown[number];
  }
  EXPECT_EQ(Sorted(listed), Sorted(TemplateNames));
  EXPECT_EQ(shown.size(), TemplateNames.size()) << "each template is shown by exactly one node";
  for (const auto& [number, times] : shown) EXPECT_EQ(times, 1) << number;
}

// Names with a leading separator sit in one folder node "\" at the root (a folder: before the
// root's templates), apart from the root's own Rooted.pb, and each shows its own text.
TEST_F(OwnTemplateTest, LeadingSeparatorGetsAFolderOfItsOwn) {
  std::vector<TreeNodePlan> expected = {{"\\", 0}, {"Rooted.pb", 1}, {"Slashed.pbi", 1}, {"Rooted.pb", 0}};
  std::vector<TreeNodePlan> nodes;
  for (int i = 0; i < TreeItemCount(ui.tree); ++i) {
    HTREEITEM item = TreeItemAt(ui.tree, i);
    std::string text = TreeItemText(ui.tree, item);
    if (text == "\\" || text == "Rooted.pb" || text == "Slashed.pbi")
      nodes.push_back({text, TreeItemDepth(ui.tree, item)});
  }
  EXPECT_EQ(nodes, expected);
  for (const auto& [index, entry] : TemplateNodes()) {
    if (FileNamePart(entry.Name) != "Rooted.pb") continue;
    ShowTemplate(ui.main, archive, entry);
    EXPECT_EQ(ui.ViewText(), TextOf(entry.Name == "Rooted.pb" ? 14 : 13)) << index;
  }
}

// Both search modes list exactly the tree's templates, and each row selects and shows its own node.
TEST_F(OwnTemplateTest, EveryResultRowLeadsToItsOwnNode) {
  std::vector<std::string> inTree;
  for (const auto& node : TemplateNodes()) inTree.push_back(node.second.Name);
  struct Mode { const char* text; bool namesOnly; };
  for (const Mode& mode : {Mode{".pb", true}, Mode{"; #", false}}) {
    SCOPED_TRACE(mode.text);
    SearchRequest request;
    request.Text = mode.text;
    request.NamesOnly = mode.namesOnly;
    std::vector<EntryRef> results;
    std::vector<std::string> found;
    for (const SearchHit& hit : SearchTemplates(ZipTemplateSource(archive), request)) {
      results.push_back(hit.Entry);
      found.push_back(hit.Entry.Name);
    }
    ASSERT_EQ(results.size(), TemplateNames.size());
    EXPECT_EQ(Sorted(found), Sorted(inTree));

    ui.ShowResultRows(results);
    ResultContext context = CurrentResultContext();
    std::map<int, int> shown;
    for (size_t row = 0; row < results.size(); ++row) {
      const EntryRef& result = results[row];
      ui.SelectRow(static_cast<int>(row));
      ShowSelectedResult(ui.main, context);
      int node = TreeSelectedIndex(ui.tree);
      ASSERT_GE(node, 0);
      EntryRef selected = TemplateOfItem(ui.tree, node);
      EXPECT_EQ(selected.Name, TemplatePathOf(result.Name)) << row;
      EXPECT_EQ(selected.Place, result.Place) << row;
      EXPECT_EQ(ResultTipText(context, static_cast<int>(row)), TemplatePathOf(result.Name));
      ++shown[ShownNumber(selected.Name)];
    }
    EXPECT_EQ(shown.count(-1), 0u);
    EXPECT_EQ(shown.size(), TemplateNames.size()) << "each row shows a template of its own";
  }
}

}  // namespace
