// The demo archive the build zips from demo/templates: every template is listed and shows.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "archive/catalogue.h"
#include "archive/template_display.h"
#include "archive/tree_items.h"
#include "archive_ui.h"
#include "codeview/code_view.h"
#include "platform/files.h"
#include "support/build_paths.h"

namespace {

TEST(DemoArchiveTest, EveryTemplateIsListedAndShown) {
  std::string archive = BinFolder() + "..\\demo\\Templates.zip";
  ASSERT_TRUE(FileExists(archive)) << "build the demo_archive target";
  ArchiveUi ui;
  LoadArchive(archive, ui.tree);
  int templates = 0;
  for (int i = 0; i < TreeItemCount(ui.tree); ++i) {
    HTREEITEM item = TreeItemAt(ui.tree, i);
    // An item with children is a folder; only leaves have a template to show.
    if (TreeView_GetChild(ui.tree, item)) continue;
    ++templates;
    // Cleared before each template, so that the single text expected below can only come from this
    // ShowTemplate call.
    ui.ClearView();
    std::string path = TemplatePathOfItem(ui.tree, i);
    ShowTemplate(archive, path, SetCodeViewText);
    ASSERT_EQ(ui.View().texts.size(), 1u) << path;
    EXPECT_EQ(ui.View().texts[0].compare(0, 1, ";"), 0) << path << " starts with a comment line";
    // 65001 is UTF-8; the other templates are expected to arrive with code page 0.
    EXPECT_EQ(ui.View().codePage, path == "Strings/Unicode/Accents.pb" ? 65001 : 0) << path;
  }
  // Without a lower bound, an empty tree would pass, since the loop would check nothing.
  EXPECT_GE(templates, 30);
  EXPECT_EQ(ui.IndexOfPath("Readme.txt"), -1);
}

}  // namespace
