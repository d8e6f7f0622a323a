// The demo archive the build zips from demo/templates: every template is listed and shows.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "archive/catalogue.h"
#include "codeview/code_view.h"
#include "platform/files.h"
#include "platform/tree_items.h"
#include "shell/archive_tree.h"
#include "shell/template_display.h"
#include "support/archive_ui.h"
#include "support/build_paths.h"

namespace {

TEST(DemoArchiveTest, EveryTemplateIsListedAndShown) {
  std::string archive = BinFolder() + "..\\demo\\Templates.zip";
  ASSERT_TRUE(FileExists(archive)) << "build the demo_archive target";
  ArchiveUi ui;
  LoadArchive(ui.window, archive);
  int templates = 0;
  for (int i = 0; i < TreeItemCount(ui.tree); ++i) {
    HTREEITEM item = TreeItemAt(ui.tree, i);
    if (TreeView_GetChild(ui.tree, item)) continue;
    ++templates;
    ui.ClearView();
    std::string path = TemplatePathOfItem(ui.tree, i);
    ShowTemplate(ui.window, archive, path);
    ASSERT_EQ(ui.View().texts.size(), 1u) << path;
    EXPECT_EQ(ui.View().texts[0].compare(0, 1, ";"), 0) << path << " starts with a comment line";
    bool marked = path == "Strings/Unicode/Accents.pb" || path.compare(0, 6, "World/") == 0;
    EXPECT_EQ(ui.View().codePage, marked ? 65001 : 0) << path;
  }
  EXPECT_GE(templates, 30);
  EXPECT_EQ(ui.IndexOfPath("Readme.txt"), -1);
}

// The build's zip tool stores the names of World/ as UTF-8 without the flag, as Linux tools do;
// they show as they are, in the order of their UTF-8 bytes.
TEST(DemoArchiveTest, NamesInOtherScriptsShowAsTheyAre) {
  std::string archive = BinFolder() + "..\\demo\\Templates.zip";
  ArchiveUi ui;
  LoadArchive(ui.window, archive);
  const char* const paths[] = {
      "World/Fran\xC3\xA7" "ais/Caf\xC3\xA9 cr\xC3\xA8me.pb",                                        // Français/Café crème
      "World/\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC/"
      "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xCF\x83\xCE\xBF\xCF\x85.pb",                             // Ελληνικά/Γειά σου
      "World/\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9/"
      "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80.pb",         // Русский/Привет, мир
      "World/\xE4\xB8\xAD\xE6\x96\x87/\xE7\xAA\x97\xE5\x8F\xA3.pb",                                  // 中文/窗口
  };
  int previous = -1;
  for (const char* path : paths) {
    int index = ui.IndexOfPath(path);
    EXPECT_GT(index, previous) << path;
    previous = index;
  }
}

}  // namespace
