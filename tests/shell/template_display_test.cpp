// Template paths of tree nodes and showing templates in CodeView.
#include <gtest/gtest.h>

#include "archive/catalogue.h"
#include "codeview/code_view.h"
#include "platform/code_pages.h"
#include "shell/main_window_controls.h"
#include "platform/status_bar.h"
#include "platform/tree_items.h"
#include "shell/archive_tree.h"
#include "shell/shell_state.h"
#include "shell/template_display.h"
#include "support/archive_ui.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

using zipfix::Deflated;
using zipfix::Stored;

namespace {

class TemplateDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    archive = folder / "Templates.zip";
    zipfix::Write(archive,
                  {Stored("Main.PB", "; main\r\nEnd"), Deflated("Graphics/Lib/Draw.pbi", "Procedure Draw()\r\nEndProcedure"),
                   Stored("Save & Load.pb", "save"), Stored("Bom.pb", "\xEF\xBB\xBF" "Debug \"caf\xC3\xA9\""),
                   Stored("OnlyBom.pb", "\xEF\xBB\xBF"), Stored("Nul.pb", std::string("before\0after", 12)),
                   Stored("Zero.pb", ""), Stored("Old\\Back.pb", "backslash"), Stored("Box\xC4.pb", "oem box")});
    LoadArchive(ui.window, archive);
    ui.ClearView();
  }
  // Shows the template as a click on its node does.
  void Click(const std::string& path) {
    int index = ui.IndexOfPath(path);
    ASSERT_GE(index, 0) << path;
    ShowTemplate(ui.window, archive, TemplatePathOfItem(ui.tree, index));
  }
  std::string Shown() const { return ui.View().texts.empty() ? "<nothing>" : ui.View().texts.back(); }

  TestFolder folder;
  ArchiveUi ui;
  std::string archive;
};

int IndexOfText(const ArchiveUi& ui, const std::string& text) {
  std::vector<TreeNodePlan> nodes = ui.Nodes();
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].Text == text) return static_cast<int>(i);
  return -1;
}

// A stored OEM name as the tree shows it.
std::string ShownOemName(const std::string& oem) { return FromCodePage(oem, CP_OEMCP); }

TEST_F(TemplateDisplayTest, PathsOfNodes) {
  EXPECT_EQ(TemplatePathOfItem(ui.tree, IndexOfText(ui, "Draw.pbi")), "Graphics/Lib/Draw.pbi");
  EXPECT_EQ(TemplatePathOfItem(ui.tree, IndexOfText(ui, "Main.PB")), "Main.PB");
  EXPECT_EQ(TemplatePathOfItem(ui.tree, IndexOfText(ui, "Lib")), "Graphics/Lib");
  EXPECT_EQ(TemplatePathOfItem(ui.tree, -1), "");
  EXPECT_EQ(TemplatePathOfItem(ui.tree, TreeItemCount(ui.tree)), "");
  EXPECT_EQ(TemplatePathOfItem(nullptr, 0), "");
}

TEST_F(TemplateDisplayTest, ShowsATemplateWithItsTexts) {
  Click("Graphics/Lib/Draw.pbi");
  EXPECT_EQ(Shown(), "Procedure Draw()\r\nEndProcedure");
  EXPECT_EQ(ui.View().codePage, 0);
  EXPECT_EQ(ui.Status(), "File 'Graphics/Lib/Draw.pbi' loaded");
  EXPECT_EQ(ui.Text(CodeFrame), "Draw.pbi");
  EXPECT_EQ(ui.Text(AlwaysOnTopBox), "Always on top");
  EXPECT_EQ(archive_view::Shown.path, "Graphics/Lib/Draw.pbi");
  EXPECT_EQ(archive_view::Shown.archive, archive);
}

TEST_F(TemplateDisplayTest, SameTemplateAgainDoesNothing) {
  Click("Main.PB");
  ui.window.statusBar.SetPartText(0, "changed");
  Click("Main.PB");
  EXPECT_EQ(ui.View().texts.size(), 1u);
  EXPECT_EQ(ui.Status(), "changed");
}

TEST_F(TemplateDisplayTest, ContentCases) {
  struct Case { std::string path; std::string shown; int codePage; const char* caption; };
  for (const Case& c : {Case{"Bom.pb", "Debug \"caf\xC3\xA9\"", 65001, "Bom.pb"},
                        Case{"OnlyBom.pb", "\xEF\xBB\xBF", 0, "OnlyBom.pb"},
                        Case{"Nul.pb", std::string("before\0after", 12), 0, "Nul.pb"},  // every byte
                        Case{"Save & Load.pb", "save", 0, "Save - Load.pb"},
                        Case{"Old/Back.pb", "backslash", 0, "Back.pb"},
                        Case{ShownOemName("Box\xC4.pb"), "oem box", 0, nullptr}}) {
    Click(c.path);
    EXPECT_EQ(Shown(), c.shown) << c.path;
    EXPECT_EQ(ui.View().codePage, c.codePage) << c.path;
    EXPECT_EQ(ui.Status(), "File '" + c.path + "' loaded");
    if (c.caption) {
      EXPECT_EQ(ui.Text(CodeFrame), c.caption) << c.path;
    }
  }
}

TEST_F(TemplateDisplayTest, FolderNodesAndMissingEntriesChangeNothing) {
  Click("Main.PB");
  ui.ClearView();
  ui.window.statusBar.SetPartText(0, "kept");
  ShowTemplate(ui.window, archive, TemplatePathOfItem(ui.tree, ui.IndexOfPath("Graphics")));
  ShowTemplate(ui.window, archive, "Not/There.pb");
  ShowTemplate(ui.window, folder / "missing.zip", "Main.PB");
  EXPECT_TRUE(ui.View().texts.empty());
  EXPECT_EQ(ui.Status(), "kept");
  EXPECT_EQ(ui.Text(CodeFrame), "Main.PB");
  EXPECT_EQ(archive_view::Shown.path, "Main.PB");
}

TEST_F(TemplateDisplayTest, UnreadableEntryIsRecordedButNotShown) {
  Click("Main.PB");
  ui.ClearView();
  ShowTemplate(ui.window, archive, "Zero.pb");  // found, but empty
  EXPECT_TRUE(ui.View().texts.empty());
  EXPECT_EQ(archive_view::Shown.path, "Zero.pb");
  EXPECT_EQ(ui.Text(CodeFrame), "Main.PB");
}

// A template whose data cannot be read says so in the status bar and the view's frame, and leaves
// no other template's text in view to pass for its own.
TEST_F(TemplateDisplayTest, DamagedTemplateSaysSoAndEmptiesTheView) {
  auto damaged = [](zipfix::Entry entry, void (*damage)(zipfix::Entry&)) {
    damage(entry);
    return entry;
  };
  const std::string text(3000, 'q');
  std::string other = folder / "Damaged.zip";
  zipfix::Write(other, {Stored("Good.pb", "good"),
                        damaged(Deflated("Crc.pb", text), [](zipfix::Entry& e) { e.badCrc = true; }),
                        damaged(Deflated("Garbled.pb", text + "tail"), [](zipfix::Entry& e) { e.corruptData = true; }),
                        damaged(Stored("Method.pb", text), [](zipfix::Entry& e) { e.claimedMethod = 12; })});
  LoadArchive(ui.window, other);
  for (const std::string path : {"Crc.pb", "Garbled.pb", "Method.pb"}) {
    ShowTemplate(ui.window, other, "Good.pb");
    ASSERT_EQ(Shown(), "good");
    ShowTemplate(ui.window, other, path);
    EXPECT_EQ(ui.Status(), "'" + path + "' could not be read: its data is damaged");
    EXPECT_EQ(ui.Text(CodeFrame), path + " (could not be read)");
    EXPECT_EQ(Shown(), "") << path;
  }
}

// A central record claiming 4 GiB (0xFFFFFFFF, no ZIP64 field) for 166 bytes of data: the
// template is shown all the same, as its data holds it, whether the local header claims the same
// or, as a faulty writer leaves it, holds the true sizes.
TEST_F(TemplateDisplayTest, EntryClaimingFourGigabytesIsShown) {
  std::string text = "; claims 4 GiB\r\n";
  while (text.size() < 166) text += "Debug 1\r\n";
  text.resize(166);
  auto claiming = [&](zipfix::Entry entry, bool trueLocalSizes) {
    entry.claimedSize = 0xFFFFFFFF;
    if (trueLocalSizes) {
      entry.claimedLocalSize = 166;
      entry.claimedCentralCompressedSize = 0xFFFFFFFF;
    }
    return entry;
  };
  std::string other = folder / "Claims.zip";
  zipfix::Write(other, {claiming(Deflated("Claims/Huge.pb", text), false),
                        claiming(Deflated("Claims/Local.pb", text), true),
                        claiming(Stored("Claims/LocalStored.pb", text), true)});
  LoadArchive(ui.window, other);
  for (const std::string path : {"Claims/Huge.pb", "Claims/Local.pb", "Claims/LocalStored.pb"}) {
    ui.ClearView();
    ShowTemplate(ui.window, other, TemplatePathOfItem(ui.tree, ui.IndexOfPath(path)));
    EXPECT_EQ(Shown(), text) << path;
    EXPECT_EQ(ui.Status(), "File '" + path + "' loaded");
  }
}

// The record names the archive too: the same path in another archive is that archive's file.
TEST_F(TemplateDisplayTest, SamePathInAnotherArchiveIsShown) {
  Click("Main.PB");
  std::string other = folder / "Other.zip";
  zipfix::Write(other, {Stored("Main.PB", "other archive's main")});
  LoadArchive(ui.window, other);
  ShowTemplate(ui.window, other, TemplatePathOfItem(ui.tree, 0));
  EXPECT_EQ(Shown(), "other archive's main");
}

// An archive opened again is read again: it may have been replaced on disk since (a collection
// updated), and its template at the same place with the same name must show its new text.
TEST_F(TemplateDisplayTest, ArchiveOpenedAgainShowsItsNewText) {
  Click("Main.PB");
  zipfix::Write(archive, {Stored("Main.PB", "; main, new edition\r\nEnd"), Stored("Other.pb", "other")});
  LoadArchive(ui.window, archive);
  Click("Main.PB");
  EXPECT_EQ(Shown(), "; main, new edition\r\nEnd");
}

}  // namespace
