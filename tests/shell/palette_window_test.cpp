// The quick-open palette as a real window over an owner, its host a recording fake: filtering and
// ranking templates, previewing, keeping and going back, the recent list, declarations and lines.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "platform/dpi.h"
#include "platform/message_pump.h"
#include "shell/palette_window.h"
#include "support/e2e_driver.h"
#include "support/fake_palette_host.h"

namespace {

using Calls = std::vector<std::string>;

const char Bounce[] = "Drawing/Sprites/Bounce.pb";
const char Chinese[] = u8"示例/图形/弹跳球.pb";
const char Cyrillic[] = u8"Примеры/Графика/Прыжок.pb";

const char BounceText[] =
    "; Bounce a sprite\r\n"
    "Structure Ball\r\n  x.i\r\nEndStructure\r\n"
    "Procedure.i MoveBall(*b.Ball)\r\n  Debug \"Procedure Fake()\"\r\nEndProcedure\r\n"
    "DeclareModule Physics\r\n  Declare Bounce()\r\nEndDeclareModule\r\n"
    "Module Physics\r\n  Procedure Bounce()\r\n  EndProcedure\r\nEndModule\r\n";

class PaletteWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.paths = {"Drawing/Lines.pb",        "Games/SpriteBoard.pb", Bounce,
                  "Sound/BounceEffect.pb",   "Network/Server.pb",               "Network/Client.pb",
                  "Lists/Example.pb",        "ListEx/ListExModule.pbi",         Chinese,
                  Cyrillic,                  "Sprites/Sprite3D.pb",             "Sprites/SpriteZoom.pb"};
    host.texts[Bounce] = BounceText;
    host.texts["Network/Server.pb"] = "Procedure Serve()\nEndProcedure\n";
    ASSERT_TRUE(owner.Handle());
  }

  void Type(const std::string& text) {
    e2e::SetTextOf(palette.Field(), text);
    PumpWaitingMessages();
  }
  void Key(WPARAM key) {
    SendMessageW(palette.Field(), WM_KEYDOWN, key, 0);
    PumpWaitingMessages();
  }
  Calls Rows() const {
    Calls rows;
    for (size_t i = 0; i < palette.RowCount(); ++i) rows.push_back(palette.RowText(i));
    return rows;
  }
  std::string Selected() const { return palette.SelectedRow() < 0 ? "<none>" : palette.RowText(palette.SelectedRow()); }
  // What the list control itself shows in a row, as it asks the palette for it.
  std::string ListText(int row) const {
    wchar_t buffer[512] = {};
    LVITEMW item = {};
    item.iSubItem = 0;
    item.pszText = buffer;
    item.cchTextMax = 512;
    SendMessageW(palette.List(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return Utf8Of(buffer, wcslen(buffer));
  }

  OwnerWindow owner{120, 80, 800, 560};
  FakePaletteHost host;
  PaletteWindow palette{owner.Handle(), host};
};

TEST_F(PaletteWindowTest, TypingFiltersAndRanksWithoutPreviewing) {
  palette.Open(PaletteWindow::Mode::Templates);
  ASSERT_TRUE(palette.IsOpen());
  EXPECT_EQ(GetFocus(), palette.Field());
  struct Case {
    const char* typed;
    const char* first;  // "" when nothing may match
    size_t rows;
  } cases[] = {
      {"sprbou", Bounce, 1},
      {"lstex", "ListEx/ListExModule.pbi", 2},          // before Lists/Example.pb
      {u8"弹跳", Chinese, 1},
      {u8"прыж", Cyrillic, 1},                          // case folded as the names search folds it
      {u8"ГРАФИКА", Cyrillic, 1},
      {"zzqx", "", 0},
      {"Network\\Client", "Network/Client.pb", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(c.typed);
    EXPECT_EQ(palette.RowCount(), c.rows);
    EXPECT_EQ(ListView_GetItemCount(palette.List()), static_cast<int>(c.rows));
    if (c.rows == 0) {
      EXPECT_EQ(palette.SelectedRow(), -1);
      continue;
    }
    EXPECT_EQ(Selected(), c.first);
    EXPECT_EQ(ListText(0), c.first);
    EXPECT_EQ(ListView_GetNextItem(palette.List(), -1, LVNI_SELECTED), 0);
  }
  EXPECT_EQ(host.TakeCalls(), (Calls{"remember"}));

  // Another archive: opened again, the palette filters its templates.
  Key(VK_ESCAPE);
  host.paths = {"Other/Bouncing.pb"};
  palette.Open(PaletteWindow::Mode::Templates);
  Type("sprbou");
  EXPECT_EQ(palette.RowCount(), 0u);
  Type("bou");
  EXPECT_EQ(Rows(), (Calls{"Other/Bouncing.pb"}));
}

// Templates that come while the palette is open (a folder still loading, a refresh) are found for
// the text typed, the selected one staying selected and nothing previewed again.
TEST_F(PaletteWindowTest, TemplatesThatComeWhileOpenAreFound) {
  palette.Open(PaletteWindow::Mode::Templates);
  Type("bounce");
  const Calls before = Rows();
  ASSERT_GE(before.size(), 2u);
  Key(VK_DOWN);
  host.TakeCalls();
  host.paths.push_back("Later/Bounce.pb");
  palette.TemplatesChanged();
  const Calls after = Rows();
  EXPECT_EQ(after.size(), before.size() + 1);
  EXPECT_NE(std::find(after.begin(), after.end(), "Later/Bounce.pb"), after.end());
  EXPECT_EQ(Selected(), before[1]);
  EXPECT_EQ(ListView_GetNextItem(palette.List(), -1, LVNI_SELECTED), palette.SelectedRow() - palette.TopRow());
  EXPECT_EQ(host.TakeCalls(), Calls{});

  // The shown template's declarations stay as they are.
  host.shown = Bounce;
  Type("@");
  const Calls declarations = Rows();
  host.paths.push_back("Later/Other.pb");
  palette.TemplatesChanged();
  EXPECT_EQ(Rows(), declarations);
}

TEST_F(PaletteWindowTest, MovingPreviewsAndEnterKeeps) {
  palette.Open(PaletteWindow::Mode::Templates);
  Type("sprite");
  const Calls rows = Rows();
  ASSERT_GE(rows.size(), 4u);
  host.TakeCalls();
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_UP);
  Key(VK_UP);
  Key(VK_UP);  // already at the top: stays, nothing shown again
  EXPECT_EQ(host.TakeCalls(), (Calls{"preview " + rows[1], "preview " + rows[2], "preview " + rows[1],
                                     "preview " + rows[0]}));
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(host.TakeCalls(), (Calls{"preview " + rows[1], "keep " + rows[1]}));
  EXPECT_FALSE(palette.IsOpen());
}

TEST_F(PaletteWindowTest, PageKeysMoveByAPageAndStopAtTheEnds) {
  for (int i = 0; i < 200; ++i) host.paths.push_back("Many/Template" + std::to_string(i) + ".pb");
  palette.Open(PaletteWindow::Mode::Templates);
  Type("many");
  ASSERT_EQ(palette.RowCount(), 200u);
  const int page = ListView_GetCountPerPage(palette.List());
  ASSERT_GT(page, 2);
  // The list shows a page of the rows from TopRow on, the selected one among them and selected.
  auto expectSelectedInSight = [&](int selected) {
    SCOPED_TRACE(selected);
    EXPECT_EQ(palette.SelectedRow(), selected);
    const int top = palette.TopRow();
    EXPECT_LE(top, selected);
    EXPECT_GT(top + page, selected);
    EXPECT_EQ(ListView_GetItemCount(palette.List()), page);
    EXPECT_EQ(ListView_GetNextItem(palette.List(), -1, LVNI_SELECTED), selected - top);
    EXPECT_EQ(ListText(selected - top), palette.RowText(selected));
    EXPECT_EQ(ListText(0), palette.RowText(top));
  };
  Key(VK_NEXT);
  expectSelectedInSight(page - 1);
  Key(VK_NEXT);
  expectSelectedInSight(2 * page - 2);
  Key(VK_PRIOR);
  expectSelectedInSight(page - 1);
  Key(VK_PRIOR);
  expectSelectedInSight(0);
  for (int i = 0; i < 300 / page + 2; ++i) Key(VK_NEXT);
  expectSelectedInSight(199);
  Key(VK_UP);
  expectSelectedInSight(198);
  // The wheel scrolls the page and leaves the selection where it is.
  SendMessageW(palette.Field(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(palette.TopRow(), 200 - page - 3);
  EXPECT_EQ(palette.SelectedRow(), 198);
  EXPECT_EQ(ListText(0), palette.RowText(200 - page - 3));
  // Typing shows the first page again.
  Type("many/template1");
  EXPECT_EQ(palette.TopRow(), 0);
  EXPECT_EQ(palette.SelectedRow(), 0);
}

TEST_F(PaletteWindowTest, EscapeAndAClickOutsideRestoreAndKeepNothing) {
  for (int outside = 0; outside < 2; ++outside) {
    SCOPED_TRACE(outside ? "click outside" : "Escape");
    palette.Open(PaletteWindow::Mode::Templates);
    Type("network");
    Key(VK_DOWN);
    Key(VK_DOWN);  // past the last row: stays
    if (outside) {
      SetActiveWindow(owner.Handle());  // another window activated, as a click on it does
      PumpWaitingMessages();
    } else {
      Key(VK_ESCAPE);
    }
    EXPECT_EQ(host.TakeCalls(), (Calls{"remember", "preview Network/Client.pb", "restore"}));
    EXPECT_FALSE(palette.IsOpen());
    EXPECT_FALSE(IsWindowVisible(palette.Handle()));
    EXPECT_EQ(GetActiveWindow(), owner.Handle());  // the owner has the keys again
  }
}

TEST_F(PaletteWindowTest, EmptyFieldListsTheRecentTemplatesOfTheArchive) {
  host.recent = {"Network/Server.pb", "Gone/FromAnotherArchive.pb", Chinese};
  palette.Open(PaletteWindow::Mode::Templates);
  EXPECT_EQ(Rows(), (Calls{"Network/Server.pb", Chinese}));
  Type("lines");
  Type("  ");  // blanks only: empty again
  EXPECT_EQ(Rows(), (Calls{"Network/Server.pb", Chinese}));
  Key(VK_RETURN);
  EXPECT_EQ(host.TakeCalls(), (Calls{"remember", "keep Network/Server.pb"}));

  host.recent.clear();
  palette.Open(PaletteWindow::Mode::Templates);
  EXPECT_EQ(palette.RowCount(), 0u);
  Key(VK_RETURN);  // nothing to keep: the view as it was
  EXPECT_EQ(host.TakeCalls(), (Calls{"remember", "restore"}));
}

TEST_F(PaletteWindowTest, DeclarationsOfTheShownTemplate) {
  host.shown = Bounce;
  palette.Open(PaletteWindow::Mode::Declarations);
  EXPECT_EQ(e2e::WindowText(palette.Field()), "@");
  EXPECT_EQ(Rows(), (Calls{"Ball (Structure, line 2)", "MoveBall (Procedure, line 5)", "Physics (DeclareModule, line 8)",
                           "Physics (Module, line 11)", "Physics::Bounce (Procedure, line 12)"}));
  EXPECT_EQ(ListText(4), "Physics::Bounce (Procedure, line 12)");
  Type("@bou");
  EXPECT_EQ(Rows(), (Calls{"Physics::Bounce (Procedure, line 12)"}));
  Type("@b");  // filtered, still in file order
  EXPECT_EQ(Rows(), (Calls{"Ball (Structure, line 2)", "MoveBall (Procedure, line 5)",
                           "Physics::Bounce (Procedure, line 12)"}));
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(host.TakeCalls(), (Calls{"remember", "select Ball", "select Bounce", "select Ball", "select MoveBall",
                                     "select MoveBall"}));
  EXPECT_FALSE(palette.IsOpen());

  palette.Open(PaletteWindow::Mode::Declarations);
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_EQ(host.TakeCalls(), (Calls{"remember", "select Ball", "select MoveBall", "restore"}));
}

TEST_F(PaletteWindowTest, DeclarationsFollowThePreviewedTemplate) {
  host.shown = Bounce;
  palette.Open(PaletteWindow::Mode::Templates);
  Type("network/ser");
  Key(VK_DOWN);  // one row only: nothing moves
  Type("network/cli");
  Type("network");
  Key(VK_DOWN);
  Key(VK_UP);  // Network/Server.pb previewed
  Type("@");
  EXPECT_EQ(Rows(), (Calls{"Serve (Procedure, line 1)"}));
  Key(VK_RETURN);  // keeps the previewed template, at its declaration
  EXPECT_EQ(host.TakeCalls(), (Calls{"remember", "preview Network/Client.pb", "preview Network/Server.pb",
                                     "select Serve", "keep Network/Server.pb", "select Serve"}));

  // Ctrl+R while the palette is open: no new starting point, and the previewed template stays the
  // one Enter keeps.
  host.texts["Network/Client.pb"] = "Macro Connect()\nEndMacro\n";
  palette.Open(PaletteWindow::Mode::Templates);
  Type("network");
  Key(VK_DOWN);
  palette.Open(PaletteWindow::Mode::Declarations);
  EXPECT_EQ(Rows(), (Calls{"Connect (Macro, line 1)"}));
  Key(VK_RETURN);
  EXPECT_EQ(host.TakeCalls(), (Calls{"remember", "preview Network/Client.pb", "select Connect",
                                     "keep Network/Client.pb", "select Connect"}));

  host.shown = "Sprites/Sprite3D.pb";  // no declarations at all
  palette.Open(PaletteWindow::Mode::Declarations);
  EXPECT_EQ(palette.RowCount(), 0u);
  Type("@x");
  EXPECT_EQ(palette.RowCount(), 0u);
}

TEST_F(PaletteWindowTest, LineNumberGoesToItsLineAsTyped) {
  palette.Open(PaletteWindow::Mode::Templates);
  Type(":");
  Type(":1");
  Type(":12");
  Type(":12x");  // no line number: the view stays
  EXPECT_EQ(palette.RowCount(), 0u);
  Type(":12");
  Key(VK_RETURN);
  EXPECT_EQ(host.TakeCalls(), (Calls{"remember", "line 1", "line 12", "line 12", "line 12"}));
  EXPECT_FALSE(palette.IsOpen());

  palette.Open(PaletteWindow::Mode::Templates);
  Type(":30");
  Key(VK_ESCAPE);
  EXPECT_EQ(host.TakeCalls(), (Calls{"remember", "line 30", "restore"}));
}

TEST_F(PaletteWindowTest, OpensOverTheTopCentreOfItsOwner) {
  palette.Open(PaletteWindow::Mode::Templates);
  HWND window = palette.Handle();
  EXPECT_EQ(GetWindow(window, GW_OWNER), owner.Handle());
  EXPECT_EQ(GetActiveWindow(), window);
  EXPECT_EQ(GetDlgCtrlID(palette.Field()), PaletteFieldId);
  EXPECT_EQ(GetDlgCtrlID(palette.List()), PaletteListId);
  EXPECT_EQ(e2e::ClassOf(palette.Field()), "Edit");
  EXPECT_EQ(e2e::ClassOf(palette.List()), "SysListView32");

  const int dpi = WindowDpi(owner.Handle());
  const RECT client = e2e::ClientRectOf(window);
  EXPECT_EQ(client.right, ScaleToDpi(PaletteDesignWidth, dpi));
  EXPECT_EQ(client.bottom, ScaleToDpi(PaletteDesignHeight, dpi));
  POINT origin = {0, 0};
  ClientToScreen(owner.Handle(), &origin);
  const RECT outer = e2e::ScreenRectOf(window);
  const RECT ownerClient = e2e::ClientRectOf(owner.Handle());
  EXPECT_NEAR((outer.left + outer.right) / 2, origin.x + ownerClient.right / 2, 1);
  EXPECT_EQ(outer.top, origin.y + ScaleToDpi(8, dpi));
  // The field above the list, both across the palette.
  const RECT field = e2e::RectInParent(palette.Field()), list = e2e::RectInParent(palette.List());
  EXPECT_LT(field.bottom, list.top);
  EXPECT_EQ(field.left, list.left);
  EXPECT_EQ(field.right, list.right);
  EXPECT_LE(list.bottom, client.bottom);

  // Over a small owner it is narrower and lower, and still inside it; opened again, it follows
  // where its owner has gone.
  SetWindowPos(owner.Handle(), nullptr, 300, 200, 400, 220, SWP_NOZORDER);
  palette.Open(PaletteWindow::Mode::Templates);
  const RECT small = e2e::ScreenRectOf(window), smallOwner = e2e::ScreenRectOf(owner.Handle());
  EXPECT_LT(e2e::ClientRectOf(window).right, ScaleToDpi(PaletteDesignWidth, dpi));
  EXPECT_LT(e2e::ClientRectOf(window).bottom, ScaleToDpi(PaletteDesignHeight, dpi));
  EXPECT_GT(small.left, smallOwner.left);
  EXPECT_LT(small.right, smallOwner.right);
  EXPECT_LT(small.bottom, smallOwner.bottom);
}

TEST_F(PaletteWindowTest, RealKeysReachThePalette) {
  ASSERT_TRUE(e2e::BringToFront(owner.Handle()));
  palette.Open(PaletteWindow::Mode::Templates);
  ASSERT_EQ(GetForegroundWindow(), palette.Handle());
  e2e::TypeText("sprbou");
  ASSERT_TRUE(e2e::WaitFor([&] {
    PumpWaitingMessages();
    return e2e::WindowText(palette.Field()) == "sprbou";
  }));
  EXPECT_EQ(Selected(), Bounce);
  e2e::PressKey(VK_DOWN);  // the one row: nothing moves
  e2e::PressKey(VK_RETURN);
  ASSERT_TRUE(e2e::WaitFor([&] {
    PumpWaitingMessages();
    return !palette.IsOpen();
  }));
  EXPECT_EQ(host.TakeCalls(), (Calls{"remember", std::string("keep ") + Bounce}));
}

}  // namespace
