// Quick open in the running program: Ctrl+P previews templates and Escape brings the view back,
// Enter selects the tree node, Ctrl+R lists the shown template's declarations; and at the next
// start the template last shown comes back where it was.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <map>

#include "shell/main_window_controls.h"
#include "shell/palette_window.h"
#include "support/e2e_driver.h"
#include "support/zip_writer.h"

namespace {

// Drives a running program from outside: the fixture writes an archive of five small templates and
// settings that reopen it, starts the program, and waits until the tree is full. Tests then select
// tree nodes with messages, send keystrokes to the palette, and read tree, code view and palette
// back. The program answers in its own time, so most steps poll until the expected state appears.
// Every template has a different text, so the code view's contents alone tell which one is shown.
constexpr UINT GetSelectionStart = 2143, GetSelectionEnd = 2145, SetSel = 2160, GetFirstVisibleLine = 2152,
               LineScroll = 2168, LinesOnScreen = 2370, LineFromPosition = 2166, PositionFromLine = 2167;

// 150 lines; line 10 and line 120 declare procedures.
std::string LongTemplate() {
  std::string text;
  for (int line = 1; line <= 150; ++line) {
    if (line == 10) {
      text += "Procedure Other()\r\n";
    } else if (line == 120) {
      text += "Procedure.s Bounce(x)\r\n";
    } else {
      text += "Debug " + std::to_string(line) + " ; " + std::string(static_cast<size_t>(line % 7) * 9, '=') + "\r\n";
    }
  }
  return text;
}

class QuickOpen : public ::testing::Test {
 protected:
  // The settings must be on disk before Start, as the program learns from them which archive to
  // reopen. The map hands out its entries sorted by path, so the archive's order is that of the
  // keys, not the order written here.
  void SetUp() override {
    e2e::RegisterStandInInstallation();
    texts = {{"Long.pb", LongTemplate()},
             {"Drawing/Sprites/Bounce.pb", "; bounce\r\n"},
             {"Drawing/Canvas.pb", "; canvas\r\n"},
             {"Basics/Loops.pb", "; loops\r\n"},
             {"Lists/Sort.pb", "; sort\r\n"}};
    archive = folder.Path() + "Templates.zip";
    std::vector<zipfix::Entry> entries;
    for (const auto& t : texts) entries.push_back(zipfix::Stored(t.first, t.second));
    zipfix::Write(archive, entries);
    folder.WriteSettings(e2e::ReopenArchiveSettings(archive));
    Start();
  }
  // A test may have closed the program itself, or its start may have failed; then there is nothing
  // to close.
  void TearDown() override {
    if (app.IsRunning()) {
      EXPECT_TRUE(app.Close());
    }
  }

  // Also used for a second start within a test: the new process has new windows, so the handles
  // are fetched again.
  void Start() {
    ASSERT_TRUE(app.Start(folder));
    tree = app.Control(ArchiveTree);
    view = app.Control(CodeView);
    // Nine nodes: the five templates and the folders Drawing, Drawing/Sprites, Basics and Lists. A
    // template added to the archive changes this count.
    ASSERT_TRUE(e2e::WaitFor([&] { return app.TreeItems(tree).size() == 9; }));
  }

  bool CodeIs(const std::string& text) { return e2e::WaitFor([&] { return app.CodeViewText(view) == text; }, 5000); }
  std::pair<LRESULT, LRESULT> Selection() {
    return {app.SciCall(view, GetSelectionStart, 0, 0), app.SciCall(view, GetSelectionEnd, 0, 0)};
  }
  LRESULT FirstLine() { return app.SciCall(view, GetFirstVisibleLine, 0, 0); }

  // Selects the tree node with that text, as a click would.
  void ShowFromTree(const std::string& name) {
    // Compares a node's own text, not its path, so a name must occur just once in the tree.
    for (const e2e::TreeItem& item : app.TreeItems(tree))
      if (item.text == name) e2e::Send(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item.handle));
  }

  // Ctrl+P or Ctrl+R in the main window; the palette, visible with the focus.
  HWND OpenPalette(WORD key) {
    EXPECT_TRUE(e2e::BringToFront(app.MainWindow()));
    e2e::PressKeyWith(VK_CONTROL, key);
    HWND found = nullptr;
    e2e::WaitFor([&] {
      // The window is looked up by class and may exist while hidden, so being found is not enough;
      // the keys typed next also need it in the foreground.
      found = FindWindowW(L"QuillboxPalette", nullptr);
      return found && IsWindowVisible(found) && GetForegroundWindow() == found;
    });
    return found;
  }
  std::vector<std::string> PaletteRows(HWND palette) { return app.ListRows(app.Control(PaletteListId, palette)); }
  bool Hidden(HWND palette) { return e2e::WaitFor([&] { return !IsWindowVisible(palette); }, 3000); }

  // Declared before the process, so destroyed after it: the folder outlives the program that runs
  // from it.
  e2e::ProgramFolder folder;
  e2e::QuillboxProcess app;
  std::map<std::string, std::string> texts;
  std::string archive;
  HWND tree = nullptr, view = nullptr;
};

}  // namespace

TEST_F(QuickOpen, PreviewsFollowTheSelectionAndEscapeBringsTheViewBack) {
  ShowFromTree("Long.pb");
  ASSERT_TRUE(CodeIs(texts["Long.pb"]));
  app.SciCall(view, SetSel, 300, 310);
  // The message scrolls by a distance, so the target line is turned into a difference from the
  // current one.
  app.SciCall(view, LineScroll, 0, 40 - FirstLine());
  ASSERT_EQ(FirstLine(), 40);
  const auto selection = Selection();

  HWND palette = OpenPalette('P');
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(PaletteRows(palette), std::vector<std::string>{"Long.pb"});  // the templates shown, newest first
  e2e::TypeText("pb");
  ASSERT_TRUE(e2e::WaitFor([&] { return PaletteRows(palette).size() == 5; }));
  const std::vector<std::string> rows = PaletteRows(palette);
  // Typing has selected row 0 without previewing it, so the first Down previews row 1. The order
  // is read from the palette, not assumed, and each row's text is a key of texts.
  for (size_t row = 1; row <= 3; ++row) {
    SCOPED_TRACE(rows[row]);
    e2e::PressKey(VK_DOWN);
    EXPECT_TRUE(CodeIs(texts[rows[row]]));
    EXPECT_EQ(app.SelectedTreePath(tree), "Long.pb");  // a preview leaves the tree alone
    EXPECT_EQ(GetForegroundWindow(), palette);
  }
  e2e::PressKey(VK_ESCAPE);
  ASSERT_TRUE(Hidden(palette));
  EXPECT_TRUE(CodeIs(texts["Long.pb"]));
  EXPECT_EQ(FirstLine(), 40);
  EXPECT_EQ(Selection(), selection);
  EXPECT_EQ(app.SelectedTreePath(tree), "Long.pb");
  EXPECT_TRUE(e2e::WaitFor([&] { return GetForegroundWindow() == app.MainWindow(); }, 3000));
}

TEST_F(QuickOpen, EnterSelectsTheTreeNodeAndTheTemplateBecomesRecent) {
  ShowFromTree("Canvas.pb");
  ASSERT_TRUE(CodeIs(texts["Drawing/Canvas.pb"]));
  HWND palette = OpenPalette('P');
  ASSERT_NE(palette, nullptr);
  e2e::TypeText("sprbou");
  // Waits for the exact list, as rows for a partly typed text may show first.
  ASSERT_TRUE(e2e::WaitFor([&] { return PaletteRows(palette) == std::vector<std::string>{"Drawing/Sprites/Bounce.pb"}; }));
  e2e::PressKey(VK_RETURN);
  ASSERT_TRUE(Hidden(palette));
  EXPECT_TRUE(e2e::WaitFor([&] { return app.SelectedTreePath(tree) == "Drawing/Sprites/Bounce.pb"; }, 3000));
  EXPECT_TRUE(CodeIs(texts["Drawing/Sprites/Bounce.pb"]));

  palette = OpenPalette('P');
  ASSERT_NE(palette, nullptr);
  // The template kept with Enter now stands before the one shown from the tree.
  EXPECT_EQ(PaletteRows(palette), (std::vector<std::string>{"Drawing/Sprites/Bounce.pb", "Drawing/Canvas.pb"}));
  e2e::PressKey(VK_ESCAPE);
  ASSERT_TRUE(Hidden(palette));
  EXPECT_TRUE(CodeIs(texts["Drawing/Sprites/Bounce.pb"]));
}

TEST_F(QuickOpen, CtrlRGoesToTheDeclarationTyped) {
  ShowFromTree("Long.pb");
  ASSERT_TRUE(CodeIs(texts["Long.pb"]));
  HWND palette = OpenPalette('R');
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(e2e::WindowText(app.Control(PaletteFieldId, palette)), "@");
  ASSERT_TRUE(e2e::WaitFor([&] { return PaletteRows(palette).size() == 2; }));
  // The typed letters follow the "@" already in the field, which keeps the palette listing
  // declarations.
  e2e::TypeText("bounce");
  ASSERT_TRUE(e2e::WaitFor([&] { return PaletteRows(palette).size() == 1; }));
  e2e::PressKey(VK_RETURN);
  ASSERT_TRUE(Hidden(palette));
  const auto selection = Selection();
  const LRESULT line = app.SciCall(view, LineFromPosition, static_cast<WPARAM>(selection.first), 0);
  EXPECT_EQ(line, 119);
  const LRESULT lineStart = app.SciCall(view, PositionFromLine, 119, 0);
  EXPECT_EQ(selection.first - lineStart, 12);  // "Procedure.s " then the name
  EXPECT_EQ(selection.second - selection.first, 6);
  // Together with the next check: the declaration's line is within the lines on screen.
  EXPECT_LE(FirstLine(), line);
  EXPECT_GT(FirstLine() + app.SciCall(view, LinesOnScreen, 0, 0), line);
  EXPECT_EQ(app.SelectedTreePath(tree), "Long.pb");
}

TEST_F(QuickOpen, TheTemplateLastShownComesBackAtTheNextStart) {
  ShowFromTree("Long.pb");
  ASSERT_TRUE(CodeIs(texts["Long.pb"]));
  app.SciCall(view, SetSel, 2000, 2007);
  app.SciCall(view, LineScroll, 0, 55 - FirstLine());
  ASSERT_EQ(FirstLine(), 55);
  const auto selection = Selection();
  ASSERT_TRUE(app.Close());

  Start();
  EXPECT_TRUE(CodeIs(texts["Long.pb"]));
  EXPECT_EQ(app.SelectedTreePath(tree), "Long.pb");
  EXPECT_EQ(FirstLine(), 55);
  EXPECT_EQ(Selection(), selection);
  ASSERT_TRUE(app.Close());

  // A template that has gone from the archive: the start is as without one, and says nothing.
  std::string ini = folder.ReadSettings();
  const size_t at = ini.find("LastTemplate = Long.pb");
  ASSERT_NE(at, std::string::npos);
  // 22 is the length of "LastTemplate = Long.pb"; the rest of the settings stay, so the archive is
  // still reopened.
  ini.replace(at, 22, "LastTemplate = Gone\\Missing.pb");
  folder.WriteSettings(ini);
  Start();
  EXPECT_EQ(app.SelectedTreeIndex(tree), -1);
  EXPECT_EQ(app.CodeViewText(view), "");
  EXPECT_EQ(app.ShownMessageBoxes(), "");
}
