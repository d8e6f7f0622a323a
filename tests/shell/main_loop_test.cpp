// The main loop in-process: events from the panels, dispatch, the search and find-next
// actions, favourites, the close event and the key poll on the real keyboard state.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/catalogue.h"
#include "codeview/code_view.h"
#include "codeview/search.h"
#include "main_window_fixture.h"
#include "platform/code_pages.h"
#include "shell/main_window_controls.h"
#include "settings/setup_window.h"
#include "platform/list_rows.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/platform_state.h"
#include "platform/status_bar.h"
#include "settings/key_value_file.h"
#include "settings/settings_state.h"
#include "shell/archive_tree.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/search_session.h"
#include "shell/template_display.h"
#include "support/e2e_driver.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"
#include "support/window_lookup.h"

namespace {

class MainLoopTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SetMessageBoxHook([this](const std::string& caption, const std::string& text, UINT) {
      messages.push_back(caption + ": " + text);
    });
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    MainWindowTest::TearDown();
  }
  static void SetText(int number, const std::string& text) { SetWindowTextW(MainControl(number), Wide(text).c_str()); }
  static int RowCount() { return static_cast<int>(SendMessageA(MainControl(ResultsList), LVM_GETITEMCOUNT, 0, 0)); }
  static std::string Row(int i) {
    char text[256] = {};
    LVITEMA item = {};
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(MainControl(ResultsList), LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    return text;
  }
  // A click on the control, as its notification delivers it.
  static void Dispatch(int number) {
    TakeEvent([number](MainWindow& w) { w.OnControl(number, ControlEventType::LeftClick); });
  }

  std::vector<std::string> messages;
};

// An archive of one folder with one template; the view then shows "marker" and will read the
// template anew when it is shown, so that a show is seen.
std::string OneFolderArchive(const TestFolder& folder) {
  std::string archive = folder / "one.zip";
  zipfix::Write(archive, {zipfix::Stored("Folder/File.pb", "Debug 1\r\n")});
  return archive;
}
void MarkTheView() {
  ForgetShownTemplate();
  SetCodeViewText(main_window::CurrentOrNone().codeView, "marker", false);
}

// The stand-in editing component's text selection after a find.
std::pair<LRESULT, LRESULT> Selection() {
  HWND view = MainControl(CodeView);
  return {SendMessageA(view, 2143 /* SCI_GETSELECTIONSTART */, 0, 0),
          SendMessageA(view, 2145 /* SCI_GETSELECTIONEND */, 0, 0)};
}

// Change commands that reach CodeView's parent.
int ChangeCommands = 0;
LRESULT CALLBACK CountChangeCommands(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && call->message == WM_COMMAND && HIWORD(call->wParam) == EN_CHANGE &&
      reinterpret_cast<HWND>(call->lParam) == MainControl(CodeView))
    ++ChangeCommands;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// An archive of count templates, Found0.pb ... in ten folders, each holding "Debug".
std::string ArchiveOfFoundTemplates(const TestFolder& folder, int count) {
  std::vector<zipfix::Entry> entries;
  for (int i = 0; i < count; ++i)
    entries.push_back(zipfix::Stored("F" + std::to_string(i % 10) + "/Found" + std::to_string(i) + ".pb",
                                     "Debug " + std::to_string(i) + "\r\n"));
  std::string archive = folder / "found.zip";
  zipfix::Write(archive, entries);
  return archive;
}

// The rows inserted into the results list: none, since the list asks for the rows it shows.
int RowsInserted = 0;

LRESULT CALLBACK WatchListFilling(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && call->hwnd == MainControl(ResultsList) &&
      (call->message == LVM_INSERTITEMW || call->message == LVM_INSERTITEMA))
    ++RowsInserted;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

namespace {

// One position a search gave the progress bar, with what was visible at that moment.
struct ProgressStep {
  int position;
  bool barVisible, buttonVisible;
  std::string status;
};
std::vector<ProgressStep> ProgressSteps;

bool HasVisibleStyle(HWND control) { return (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0; }

LRESULT CALLBACK WatchProgress(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && call->message == PBM_SETPOS && call->hwnd == MainControl(SearchProgressBar))
    ProgressSteps.push_back({static_cast<int>(call->wParam), HasVisibleStyle(call->hwnd),
                             HasVisibleStyle(MainControl(SearchButton)), StatusText()});
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// While a whole-text search runs, the progress bar stands in the search button's place and the
// status bar says what is looked for; the button is back when it ends.
TEST_F(MainLoopTest, ProgressTakesTheSearchButtonsPlace) {
  TestFolder folder;
  Build();
  Env.CurrentArchive = ArchiveOfFoundTemplates(folder, 300);
  SendMessageA(MainControl(InWholeTextOption), BM_CLICK, 0, 0);
  SetText(SearchTextField, "debug");
  ProgressSteps.clear();
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchProgress, nullptr, GetCurrentThreadId());
  Dispatch(SearchButton);
  ASSERT_TRUE(FinishSearch());
  UnhookWindowsHookEx(hook);
  ASSERT_GE(ProgressSteps.size(), 2u);
  EXPECT_EQ(ProgressSteps.front().position, 0);
  EXPECT_EQ(ProgressSteps.back().position, 100);
  for (size_t i = 0; i < ProgressSteps.size(); ++i) {
    const ProgressStep& step = ProgressSteps[i];
    EXPECT_TRUE(step.barVisible && !step.buttonVisible) << "step " << i;
    if (i > 0) {
      EXPECT_GE(step.position, ProgressSteps[i - 1].position) << "step " << i;
    }
  }
  EXPECT_EQ(StatusText(), "300 templates found");
  EXPECT_TRUE(HasVisibleStyle(MainControl(SearchButton)));
  EXPECT_FALSE(HasVisibleStyle(MainControl(SearchProgressBar)));
}

// Notifications reach the handlers as they arrive: clicks from the panels' controls, a menu
// choice, the close box; the dialog manager's Enter and Escape arrive as id-only commands, which
// are no menu choice and no click.
TEST_F(MainLoopTest, NotificationsReachTheHandlersAsTheyArrive) {
  TestFolder folder;
  const std::string chosen = folder / "c.zip";
  zipfix::Write(chosen, {zipfix::Stored("C.pb", "Debug 3\n")});
  Favorites = {MakeFavorite(folder / "a.zip"), MakeFavorite(folder / "b.zip"), MakeFavorite(chosen)};
  Build();
  SetText(SearchTextField, "ab");
  SendMessageA(MainControl(SearchButton), BM_CLICK, 0, 0);
  EXPECT_EQ(StatusText(), "Nothing searched: the text to find needs at least 3 characters");
  SendMessageA(MainControl(AlwaysOnTopBox), BM_CLICK, 0, 0);
  EXPECT_EQ(Settings.AlwaysOnTop, 1);

  SendMessageA(main_window::Handle, WM_COMMAND, IDOK, 0);
  SendMessageA(main_window::Handle, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(Env.CurrentArchive, "");
  SendMessageA(main_window::Handle, WM_COMMAND, FavoritesMenuFirstId + 2, 0);
  EXPECT_EQ(Env.CurrentArchive, chosen);

  SendMessageA(main_window::Handle, WM_CLOSE, 0, 0);
  EXPECT_EQ(main_window::Handle, nullptr);
}

// A long action pumps the waiting messages to keep the window painted; a click among them is
// not acted on.
TEST_F(MainLoopTest, PumpingPassesOverTheClicksItDelivers) {
  Build();
  SetText(SearchTextField, "ab");
  SetStatusText("before");
  PostMessageA(MainControl(SearchButton), BM_CLICK, 0, 0);
  PumpWaitingMessages();
  EXPECT_EQ(StatusText(), "before");
  EXPECT_EQ(find_next::SearchText, "");
  // The same click outside the pump is a search.
  SendMessageA(MainControl(SearchButton), BM_CLICK, 0, 0);
  EXPECT_EQ(find_next::SearchText, "ab");
}

// A text too short to search says so, and the results of the last search, which no longer
// belong to the text in the field, are cleared.
TEST_F(MainLoopTest, ShortSearchStoresTheTextSaysWhyAndClearsTheResults) {
  Build();
  HWND list = MainControl(ResultsList);
  InsertListRow(list, 0, "earlier.pb");
  EnableWindow(list, TRUE);
  LiveSearch.Rows().Append({SearchHit{EntryRef{"earlier.pb"}, 1, 0, {}}});
  SetText(SearchTextField, "  ab ");
  Dispatch(SearchButton);
  EXPECT_EQ(find_next::SearchText, "ab");  // stored before the length test, for F3
  EXPECT_EQ(RowCount(), 0);
  EXPECT_EQ(LiveSearch.Rows().Count(), 0u);
  EXPECT_FALSE(IsWindowEnabled(list));
  EXPECT_EQ(StatusText(), "Nothing searched: the text to find needs at least 3 characters");
  EXPECT_TRUE(messages.empty());
}

TEST_F(MainLoopTest, SearchFillsTheResultsAndKeepsTheFirstWord) {
  TestFolder folder;
  std::string archive = folder / "templates.zip";
  zipfix::Write(archive, {zipfix::Stored("Windows/Open.pb", "; demo\nOpenWindow(0, 0, 0, 100, 100, \"x\")\nCloseWindow(0)\n"),
                          zipfix::Stored("Other.pb", "Debug 1\n"),
                          zipfix::Stored("Windows/Lib/Both.pbi", "CloseWindow(1) : OpenWindow(1)\n")});
  Build();
  Env.CurrentArchive = archive;
  SetText(SearchTextField, "OpenWindow  CloseWindow");
  Dispatch(SearchButton);
  ASSERT_TRUE(FinishSearch());
  ASSERT_EQ(RowCount(), 2);
  EXPECT_EQ(Row(0), "Open.pb");
  EXPECT_EQ(Row(1), "Both.pbi");
  EXPECT_TRUE(IsWindowEnabled(MainControl(ResultsList)));
  EXPECT_EQ(SendMessageA(MainControl(ResultsList), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
  EXPECT_EQ(find_next::SearchText, "OpenWindow");  // F3 then looks for the first word
  EXPECT_EQ(StatusText(), "2 templates found");

  // Nothing found: the list is emptied and disabled, and F3 has nothing to look for.
  SetText(SearchTextField, "NoSuchWord");
  Dispatch(SearchButton);
  ASSERT_TRUE(FinishSearch());
  EXPECT_EQ(StatusText(), "No template found");
  EXPECT_EQ(RowCount(), 0);
  EXPECT_FALSE(IsWindowEnabled(MainControl(ResultsList)));
  EXPECT_EQ(find_next::SearchText, "");
}

// Inserted one by one, 10,000 results kept the window frozen for minutes: the list is a virtual
// one, told only the number of rows, that asks for the texts of the rows it shows; a header names
// its columns, whose texts are read from outside as from any list.
TEST_F(MainLoopTest, ResultsListAsksForTheRowsItShows) {
  TestFolder folder;
  Env.CurrentArchive = ArchiveOfFoundTemplates(folder, 60);
  Build();
  HWND list = MainControl(ResultsList);
  EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & LVS_OWNERDATA);
  SendMessageA(MainControl(InWholeTextOption), BM_CLICK, 0, 0);
  SetText(SearchTextField, "Debug");
  RowsInserted = 0;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchListFilling, nullptr, GetCurrentThreadId());
  Dispatch(SearchButton);
  ASSERT_TRUE(FinishSearch());
  UpdateWindow(main_window::Handle);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(RowsInserted, 0);
  ASSERT_EQ(RowCount(), 60);
  auto cell = [list](int row, int column) {
    char text[256] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return std::string(text);
  };
  EXPECT_EQ(cell(41, 0), "Found41.pb");
  EXPECT_EQ(cell(41, 1), "1");
  EXPECT_EQ(cell(41, 2), "1: Debug 41");
  EXPECT_EQ(cell(41, 3), "F1");
  HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
  ASSERT_TRUE(header);
  std::vector<std::string> titles;
  for (int column = 0; column < 4; ++column) {
    char text[64] = {};
    LVCOLUMNA spec = {};
    spec.mask = LVCF_TEXT;
    spec.pszText = text;
    spec.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&spec));
    titles.push_back(text);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Name", "Hits", "First hit", "Folder"}));
}

// The lists' and trees' key-down notifications are packed structures: the sender may put one at
// an address no NMHDR may have, and reading its header in place is undefined (a trap in the
// checked build). Both receivers of notifications take them at an odd address.
TEST_F(MainLoopTest, KeyDownNotificationsAtAnyAddressAreRead) {
  TestFolder folder;
  Env.CurrentArchive = OneFolderArchive(folder);
  Build();
  LoadArchive(main_window::CurrentOrNone(), Env.CurrentArchive);
  SendMessageA(MainControl(OnlyInFilenameOption), BM_CLICK, 0, 0);
  SetText(SearchTextField, "File");
  Dispatch(SearchButton);
  ASSERT_TRUE(FinishSearch());
  ASSERT_EQ(RowCount(), 1);
  MarkTheView();
  std::vector<std::string> shown;
  struct Case {
    int control;
    UINT code;
  } cases[] = {{ResultsList, static_cast<UINT>(LVN_KEYDOWN)},
               {ArchiveTree, static_cast<UINT>(TVN_KEYDOWN)},
               {ResultsList, static_cast<UINT>(LVN_ITEMCHANGED)}};
  for (const Case& c : cases) {
    alignas(8) char bytes[sizeof(NMLISTVIEW) + 8] = {};
    NMHDR header = {MainControl(c.control), static_cast<UINT_PTR>(c.control), c.code};
    std::memcpy(bytes + 1, &header, sizeof header);
    if (c.code == static_cast<UINT>(LVN_ITEMCHANGED)) {
      NMLISTVIEW change = {};
      change.hdr = header;
      change.uNewState = LVIS_SELECTED;
      std::memcpy(bytes + 1, &change, sizeof change);
    }
    SendMessageW(GetParent(MainControl(c.control)), WM_NOTIFY, static_cast<WPARAM>(c.control),
                 reinterpret_cast<LPARAM>(bytes + 1));
    shown.push_back(CodeViewBytes());
  }
  // A key-down is no event; a new selection is, and shows its result.
  EXPECT_EQ(shown, (std::vector<std::string>{"marker", "marker", "Debug 1\r\n"}));
}

// As a user meets it: many results, a click on a row, then Down.
TEST_F(MainLoopTest, ClickingAResultRowAndPressingDown) {
  TestFolder folder;
  Env.CurrentArchive = ArchiveOfFoundTemplates(folder, 40);
  Build();
  LoadArchive(main_window::CurrentOrNone(), Env.CurrentArchive);
  ASSERT_TRUE(e2e::BringToFront(main_window::Handle));
  SendMessageA(MainControl(OnlyInFilenameOption), BM_CLICK, 0, 0);
  SetText(SearchTextField, "Found");
  Dispatch(SearchButton);
  ASSERT_TRUE(FinishSearch());
  ASSERT_EQ(RowCount(), 40);
  HWND list = MainControl(ResultsList);
  RECT row = {};
  row.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row)));
  // On the name: the row's columns reach beyond the list's width.
  POINT at = {row.left + 20, (row.top + row.bottom) / 2};
  ClientToScreen(list, &at);
  SetCursorPos(at.x, at.y);
  INPUT click[2] = {};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, click, sizeof click[0]);
  auto runLoop = [] {
    MSG waiting;
    for (int i = 0; i < 200 && PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE); ++i) RunMainLoopPass();
  };
  ASSERT_TRUE(e2e::WaitFor([&] { runLoop(); return SelectedListRow(list) == 2; }, 3000));
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(CodeViewBytes(), "Debug 2\r\n") << "the clicked row's template";
  // The view follows the arrow keys, as it follows the tree.
  e2e::PressKey(VK_DOWN);
  EXPECT_TRUE(e2e::WaitFor([&] { runLoop(); return SelectedListRow(list) == 3; }, 3000));
  EXPECT_TRUE(e2e::WaitFor([&] { runLoop(); return CodeViewBytes() == "Debug 3\r\n"; }, 3000)) << CodeViewBytes();
  e2e::PressKey(VK_UP);
  EXPECT_TRUE(e2e::WaitFor([&] { runLoop(); return CodeViewBytes() == "Debug 2\r\n"; }, 3000)) << CodeViewBytes();
}

// Rows that read alike are told apart by their tips: the list asks its parent for a row's info
// tip (ANSI or wide), and gets the result's whole path, cut to the buffer it offers.
TEST_F(MainLoopTest, ResultRowTipsShowTheWholePath) {
  TestFolder folder;
  std::string archive = folder / "templates.zip";
  zipfix::Write(archive, {zipfix::Stored("A/Core.pb", "a"), zipfix::Stored("B/Sub/Core.pb", "b")});
  Build();
  HWND list = MainControl(ResultsList);
  EXPECT_TRUE(SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_INFOTIP);
  Env.CurrentArchive = archive;
  SendMessageA(MainControl(OnlyInFilenameOption), BM_CLICK, 0, 0);
  SetText(SearchTextField, "Core");
  Dispatch(SearchButton);
  ASSERT_TRUE(FinishSearch());
  ASSERT_EQ(RowCount(), 2);
  EXPECT_EQ(Row(1), "Core.pb");

  auto ansiTip = [&](int row, int room) {
    std::string buffer(static_cast<size_t>(room) + 8, '#');
    std::snprintf(&buffer[0], static_cast<size_t>(room), "%s", "Core.pb");
    NMLVGETINFOTIPA tip = {};
    tip.hdr = {list, static_cast<UINT_PTR>(ResultsList), static_cast<UINT>(LVN_GETINFOTIPA)};
    tip.pszText = &buffer[0];
    tip.cchTextMax = room;
    tip.iItem = row;
    SendMessageA(GetParent(list), WM_NOTIFY, ResultsList, reinterpret_cast<LPARAM>(&tip));
    EXPECT_EQ(buffer.substr(static_cast<size_t>(room)), std::string(8, '#')) << "nothing written past the room";
    return std::string(buffer.c_str());
  };
  EXPECT_EQ(ansiTip(0, 1024), "A/Core.pb");
  EXPECT_EQ(ansiTip(1, 1024), "B/Sub/Core.pb");
  EXPECT_EQ(ansiTip(1, 5), "B/Su");

  wchar_t wide[64] = L"Core.pb";
  NMLVGETINFOTIPW tip = {};
  tip.hdr = {list, static_cast<UINT_PTR>(ResultsList), static_cast<UINT>(LVN_GETINFOTIPW)};
  tip.pszText = wide;
  tip.cchTextMax = 64;
  tip.iItem = 1;
  SendMessageA(GetParent(list), WM_NOTIFY, ResultsList, reinterpret_cast<LPARAM>(&tip));
  EXPECT_EQ(std::wstring(wide), L"B/Sub/Core.pb");
}

TEST_F(MainLoopTest, FindNextTakesTheFieldsFirstWordWhenNoSearchSetIt) {
  Build();
  SendMessageA(MainControl(CodeView), 2181 /* SCI_SETTEXT */, 0,
               reinterpret_cast<LPARAM>("If x\n  Debug x\nEndIf ; Debug again\n"));
  SetText(SearchTextField, " Debug  more ");
  Dispatch(FindNextButton);
  EXPECT_EQ(find_next::SearchText, "Debug");
  EXPECT_EQ(Selection(), std::make_pair(LRESULT{7}, LRESULT{12}));
  Dispatch(FindNextButton);  // onwards from the caret
  EXPECT_EQ(Selection(), std::make_pair(LRESULT{23}, LRESULT{28}));
  Dispatch(FindNextButton);  // nothing further: once more from the top
  EXPECT_EQ(Selection(), std::make_pair(LRESULT{7}, LRESULT{12}));
  // Shift+F3 goes back: from the first one round to the last, then to the one before it.
  main_window::Current()->OnShortcut(KeyAction::FindPrevious);
  EXPECT_EQ(Selection(), std::make_pair(LRESULT{23}, LRESULT{28}));
  main_window::Current()->OnShortcut(KeyAction::FindPrevious);
  EXPECT_EQ(Selection(), std::make_pair(LRESULT{7}, LRESULT{12}));

  find_next::SearchText.clear();
  SetText(SearchTextField, "ab Debug");  // the first word is too short: nothing is looked for
  Dispatch(FindNextButton);
  EXPECT_EQ(find_next::SearchText, "");
}

// F3 and Find next follow "Case sensitive": ticked, debug does not select Debug.
TEST_F(MainLoopTest, FindNextFollowsCaseSensitive) {
  Build();
  SetCodeViewText(main_window::CurrentOrNone().codeView, "Debug 1 ; debug\n", false);
  SetText(SearchTextField, "debug");
  for (bool ticked : {true, false}) {
    SendMessageA(MainControl(CaseSensitiveBox), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageA(MainControl(CodeView), 2025 /* SCI_GOTOPOS */, 0, 0);
    Dispatch(FindNextButton);
    EXPECT_EQ(Selection(), ticked ? std::make_pair(LRESULT{10}, LRESULT{15}) : std::make_pair(LRESULT{0}, LRESULT{5}))
        << (ticked ? "ticked" : "not ticked");
  }
}

// The editing component announces every change of its text with a change command, and every
// modification, paint and caret move with notifications; none of them is the user's doing.
TEST_F(MainLoopTest, TheViewsOwnAnnouncementsAreNoEvents) {
  Build();
  ChangeCommands = 0;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CountChangeCommands, nullptr, GetCurrentThreadId());
  SetCodeViewText(main_window::CurrentOrNone().codeView, "If a\n  Debug a\nEndIf\n", false);
  SetCodeViewText(main_window::CurrentOrNone().codeView, "Debug 2\n", false);
  InvalidateRect(MainControl(CodeView), nullptr, TRUE);
  UpdateWindow(MainControl(CodeView));  // SCN_UPDATEUI, SCN_STYLENEEDED, SCN_MODIFIED, SCN_PAINTED
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(ChangeCommands, 3);  // inserted; deleted, inserted
  EXPECT_EQ(StatusText(), "");
}

// The dialog manager selects the whole text of a control it tabs into when the control asks
// for that, as the editing component does; the view is no tab stop, so F3 goes on from the
// last find however the user tabs through the window.
TEST_F(MainLoopTest, TabbingThroughTheWindowLeavesWhereFindNextGoesOn) {
  Build();
  ASSERT_TRUE(e2e::BringToFront(main_window::Handle));
  SetCodeViewText(main_window::CurrentOrNone().codeView, "Debug 1\nDebug 2\nDebug 3\n", false);
  SetText(SearchTextField, "Debug");
  Dispatch(FindNextButton);
  Dispatch(FindNextButton);
  ASSERT_EQ(Selection(), std::make_pair(LRESULT{8}, LRESULT{13}));
  SetFocus(MainControl(SearchTextField));
  std::vector<HWND> visited;
  for (int tab = 0; tab < 30; ++tab) {
    PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
    MSG waiting;
    for (int i = 0; i < 50 && PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE); ++i) RunMainLoopPass();
    if (std::find(visited.begin(), visited.end(), GetFocus()) == visited.end()) visited.push_back(GetFocus());
    ASSERT_EQ(Selection(), std::make_pair(LRESULT{8}, LRESULT{13})) << "after Tab " << tab + 1;
  }
  EXPECT_GT(visited.size(), 8u) << "Tab went round the controls";
  Dispatch(FindNextButton);
  EXPECT_EQ(Selection(), std::make_pair(LRESULT{16}, LRESULT{21}));
}

// Copy says how much it copied, in characters as the user counts them: an accented letter or an
// emoji (two UTF-16 units) is one.
TEST_F(MainLoopTest, CopySaysHowManyCharactersItCopied) {
  Build();
  SetCodeViewText(main_window::CurrentOrNone().codeView, "Debug \"\xC3\xA9\xF0\x9F\x98\x80\"\r\n", true);
  Dispatch(CopyToClipboardButton);
  EXPECT_EQ(StatusText(), "Copied 12 characters");
  SetCodeViewText(main_window::CurrentOrNone().codeView, std::string(2544, 'x').c_str(), false);
  Dispatch(CopyToClipboardButton);
  EXPECT_EQ(StatusText(), "Copied 2,544 characters");
}

namespace {

// Clicks in the Options window once it is up, one a tick, the last one closing it.
std::vector<int> OptionsClicks;
void CALLBACK ClickNextOption(HWND, UINT, UINT_PTR, DWORD) {
  if (!setup_window::Handle || OptionsClicks.empty()) return;
  PostMessageA(SetupControl(OptionsClicks.front()), BM_CLICK, 0, 0);
  OptionsClicks.erase(OptionsClicks.begin());
}

}  // namespace

// What changes in the Options window means for the main window, which applies it when the window
// has closed: the search mode goes back to the stored default, the letter-case box shows the
// new default, and the colours are loaded again.
TEST_F(MainLoopTest, OptionsReachTheSearchControlsAndTheColours) {
  TestFolder prefs;
  WriteFileBytes(prefs / "Purebasic.prefs", "[Editor]\r\nCommentColor = 255\r\n");
  Env.PrefsFolder = prefs.Path();
  Settings.Default_SearchOnlyInFilenames = 0;
  Settings.Default_SearchCaseSensitive = 0;
  Settings.ImportColorsFromPBPrefs = 0;
  Build();
  ASSERT_NE(code_view::ColorTable[2], 255u);
  // The user had switched to "Only in filename" since start-up.
  SendMessageA(MainControl(OnlyInFilenameOption), BM_CLICK, 0, 0);
  ASSERT_EQ(Button(MainControl(OnlyInFilenameOption)).CheckState(), BST_CHECKED);
  auto runOptions = [](std::vector<int> clicks) {
    OptionsClicks = std::move(clicks);
    UINT_PTR timer = SetTimer(nullptr, 0, 30, ClickNextOption);
    Dispatch(SetupButton);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(OptionsClicks.empty()) << "the window closed before every click";
  };
  runOptions({SearchCaseBox, WholeWordsDefaultBox, ImportColorsBox, CloseButton});
  EXPECT_EQ(Settings.Default_SearchCaseSensitive, 1);
  EXPECT_EQ(Button(MainControl(CaseSensitiveBox)).CheckState(), BST_CHECKED);
  EXPECT_EQ(Settings.Default_WholeWords, 1);
  EXPECT_TRUE(main_window::Current()->WholeWordsWanted());
  EXPECT_EQ(Button(MainControl(OnlyInFilenameOption)).CheckState(), BST_UNCHECKED);
  EXPECT_EQ(Button(MainControl(InWholeTextOption)).CheckState(), BST_CHECKED);
  EXPECT_EQ(code_view::ColorTable[2], 255u) << "the colours were loaded again at once";

  runOptions({SearchFilenamesBox, SearchCaseBox, WholeWordsDefaultBox, CloseButton});
  EXPECT_EQ(Button(MainControl(CaseSensitiveBox)).CheckState(), BST_UNCHECKED);
  EXPECT_FALSE(main_window::Current()->WholeWordsWanted());
  EXPECT_EQ(Button(MainControl(OnlyInFilenameOption)).CheckState(), BST_CHECKED);
  EXPECT_EQ(Button(MainControl(InWholeTextOption)).CheckState(), BST_UNCHECKED);
}

TEST_F(MainLoopTest, FavouriteMenuChoiceLoadsOnlyAnotherArchive) {
  TestFolder folder;
  std::string first = folder / "first.zip", second = folder / "second.zip";
  zipfix::Write(first, {zipfix::Stored("A.pb", "Debug 1\n")});
  zipfix::Write(second, {zipfix::Stored("B.pb", "Debug 2\n")});
  Favorites = {MakeFavorite(first), MakeFavorite(second)};
  Build();
  Env.CurrentArchive = first;
  auto choose = [](int item) { SendMessageA(main_window::Handle, WM_COMMAND, FavoritesMenuFirstId + item, 0); };
  choose(1);
  EXPECT_EQ(Env.CurrentArchive, second);
  EXPECT_EQ(e2e::WindowText(MainControl(ArchivePathField)), second);

  SetWindowTextA(MainControl(ArchivePathField), "untouched");
  choose(1);  // the archive already shown: no reload
  EXPECT_EQ(e2e::WindowText(MainControl(ArchivePathField)), "untouched");
  choose(2);  // beyond the list
  EXPECT_EQ(Env.CurrentArchive, second);
}

namespace {

// A drop as Explorer makes one: a DROPFILES block with the paths as wide strings after it.
HDROP DropOf(const std::vector<std::string>& paths) {
  std::wstring names;
  for (const std::string& path : paths) names += Wide(path) + L'\0';
  names += L'\0';
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  auto* block = static_cast<DROPFILES*>(GlobalLock(memory));
  block->pFiles = sizeof(DROPFILES);
  block->fWide = TRUE;
  memcpy(reinterpret_cast<char*>(block) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

}  // namespace

// Files dragged from Explorer onto the window: the first archive among them opens; anything
// else is said to be no zip archive and changes nothing.
TEST_F(MainLoopTest, DroppedFilesOpenTheFirstArchive) {
  TestFolder folder;
  const std::string open = folder / "open.zip", first = folder / "\xD0\x9C\xD0\xB8\xD1\x80 first.zip",  // Мир
      second = folder / "second.zip", text = folder / "notes.txt";
  zipfix::Write(open, {zipfix::Stored("Open.pb", "Debug 0\n")});
  zipfix::Write(first, {zipfix::Stored("First.pb", "Debug 1\n")});
  zipfix::Write(second, {zipfix::Stored("Second.pb", "Debug 2\n")});
  WriteFileBytes(text, "no archive");
  struct Case {
    std::vector<std::string> dropped;
    std::string opened;  // the archive open afterwards
    std::string says;    // the status bar's text, from its start
  } const cases[] = {
      {{first}, first, "'" + first + "' loaded"},
      {{text}, open, "'" + text + "' is not a zip archive"},
      {{text, second, first}, second, "'" + second + "' loaded (the first archive of 3 dropped files)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dropped[0]);
    Build();
    Env.CurrentArchive = open;
    LoadArchive(main_window::CurrentOrNone(), open);
    Settle();
    SendMessageW(main_window::Handle, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(c.dropped)), 0);
    EXPECT_EQ(Env.CurrentArchive, c.opened);
    EXPECT_EQ(e2e::WindowText(MainControl(ArchivePathField)), c.opened);
    EXPECT_EQ(StatusText(), c.says);
    MainWindowTest::TearDown();
  }
}

TEST_F(MainLoopTest, AlwaysOnTopBoxSetsTheOption) {
  Build();
  ZOrderRequests requests;
  Button(MainControl(AlwaysOnTopBox)).SetCheckState(BST_CHECKED);
  Dispatch(AlwaysOnTopBox);
  EXPECT_EQ(Settings.AlwaysOnTop, 1);
  Button(MainControl(AlwaysOnTopBox)).SetCheckState(BST_UNCHECKED);
  Dispatch(AlwaysOnTopBox);
  EXPECT_EQ(Settings.AlwaysOnTop, 0);
  EXPECT_EQ(requests.Seen(), (std::vector<HWND>{HWND_TOPMOST, HWND_NOTOPMOST}));
}

TEST_F(MainLoopTest, CloseStoresTheGeometry) {
  Settings.LastWindowX = 33;
  Settings.LastWindowY = 44;
  Settings.LastWindowW = 800;
  Settings.LastWindowH = 620;
  Build();
  Settings = SettingsRecord();
  PostMessageA(main_window::Handle, WM_CLOSE, 0, 0);
  while (RunMainLoopPass()) {
  }
  EXPECT_EQ(main_window::Handle, nullptr);
  EXPECT_EQ(Settings.LastWindowX, 33);
  EXPECT_EQ(Settings.LastWindowY, 44);
  EXPECT_EQ(Settings.LastWindowW, 800);
  EXPECT_EQ(Settings.LastWindowH, 620);
  EXPECT_EQ(Settings.WindowZoomed, 0);
}

TEST_F(MainLoopTest, CloseWhileMaximisedStoresTheMaximisedGeometry) {
  Settings.WindowZoomed = 1;  // maximised before it is mapped: see the end-to-end test
  Build();
  ASSERT_TRUE(IsZoomed(main_window::Handle));
  RECT outer = OuterRect();
  SIZE inner = InnerSize();
  SendMessageA(main_window::Handle, WM_CLOSE, 0, 0);
  EXPECT_EQ(main_window::Handle, nullptr);
  EXPECT_EQ(Settings.WindowZoomed, 1);
  EXPECT_EQ(Settings.LastWindowX, outer.left);
  EXPECT_EQ(Settings.LastWindowY, outer.top);
  EXPECT_EQ(Settings.LastWindowW, inner.cx);
  EXPECT_EQ(Settings.LastWindowH, inner.cy);
}

TEST_F(MainLoopTest, CloseWhileMinimisedStoresWhereTheWindowComesBack) {
  Settings.LastWindowX = 60;
  Settings.LastWindowY = 70;
  Settings.LastWindowW = 700;
  Settings.LastWindowH = 600;
  Build();
  ShowWindow(main_window::Handle, SW_MINIMIZE);
  Settle();
  ASSERT_TRUE(IsIconic(main_window::Handle));
  SendMessageA(main_window::Handle, WM_CLOSE, 0, 0);
  EXPECT_EQ(main_window::Handle, nullptr);
  EXPECT_EQ(Settings.LastWindowX, 60);
  EXPECT_EQ(Settings.LastWindowY, 70);
  EXPECT_EQ(Settings.LastWindowW, 700);
  EXPECT_EQ(Settings.LastWindowH, 600);
  EXPECT_EQ(Settings.WindowZoomed, 0);
}

// Expanding the tree reselects its top node and then the selection: two selection changes the
// action raises itself, which show nothing.
TEST_F(MainLoopTest, EventsAnActionRaisesAreNotActedOn) {
  TestFolder folder;
  Env.CurrentArchive = OneFolderArchive(folder);
  Build();
  LoadArchive(main_window::CurrentOrNone(), Env.CurrentArchive);
  HWND tree = MainControl(ArchiveTree);
  HTREEITEM top = TreeView_GetRoot(tree);
  HTREEITEM file = TreeView_GetChild(tree, top);
  ASSERT_NE(file, nullptr);
  TreeView_SelectItem(tree, file);
  EXPECT_EQ(CodeViewBytes(), "Debug 1\r\n") << "a selection outside an action shows its template";
  MarkTheView();
  PostMessageA(MainControl(ExpandTreeButton), BM_CLICK, 0, 0);
  MSG waiting;
  for (int i = 0; i < 50 && PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE); ++i) EXPECT_TRUE(RunMainLoopPass());
  EXPECT_EQ(TreeView_GetSelection(tree), file);
  EXPECT_TRUE(TreeView_GetItemState(tree, top, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_EQ(CodeViewBytes(), "marker");
}

// Without a window the loop returns at once, without waiting for a message: one that waits
// before is still there afterwards.
TEST(MainLoopWithoutWindow, ReturnsAtOnce) {
  ASSERT_EQ(main_window::Handle, nullptr);
  const UINT waiting = WM_APP + 7;
  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), waiting, 0, 0));
  RunMainLoop();
  MSG message;
  EXPECT_TRUE(PeekMessageA(&message, nullptr, waiting, waiting, PM_REMOVE));
}

// The key poll on the real keyboard state: keys pressed with SendInput, as a user would.
class KeyPollGlueTest : public MainLoopTest {
 protected:
  void SetUp() override {
    MainLoopTest::SetUp();
    Build();
    ASSERT_TRUE(e2e::BringToFront(main_window::Handle));
  }
  void TearDown() override {
    ReleaseAll();
    MainLoopTest::TearDown();
  }
  static void Hold(WORD key) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    if (key == VK_NEXT || key == VK_PRIOR) input.ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
    SendInput(1, &input, sizeof input);
    held.push_back(key);
    e2e::WaitFor([key] { return (GetAsyncKeyState(key) & 0x8000) != 0; }, 2000);
    Settle();
  }
  static void ReleaseAll() {
    for (WORD key : held) {
      INPUT input = {};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = key;
      input.ki.dwFlags = KEYEVENTF_KEYUP | (key == VK_NEXT || key == VK_PRIOR ? KEYEVENTF_EXTENDEDKEY : 0);
      SendInput(1, &input, sizeof input);
    }
    held.clear();
    Sleep(80);
    Settle();
  }
  // One poll as the loop runs it, due.
  static KeyAction Poll() {
    key_poll::LastKeyPoll = 0;
    return PollShortcutKeys();
  }
  static std::vector<WORD> held;
};
std::vector<WORD> KeyPollGlueTest::held;

TEST_F(KeyPollGlueTest, EnterDependsOnTheFocus) {
  SetFocus(MainControl(SearchTextField));
  Hold(VK_RETURN);
  EXPECT_EQ(Poll(), KeyAction::ClickSearchButton);
  SetFocus(MainControl(ArchiveTree));
  EXPECT_EQ(Poll(), KeyAction::None);
  EnableWindow(MainControl(ResultsList), TRUE);
  SetFocus(MainControl(ResultsList));
  EXPECT_EQ(Poll(), KeyAction::ClickResultsList);
}

TEST_F(KeyPollGlueTest, PagingAndCompileKeys) {
  SetFocus(MainControl(ArchiveTree));
  Hold(VK_NEXT);
  EXPECT_EQ(Poll(), KeyAction::ClickNextFile);
  SetFocus(MainControl(CodeView));
  EXPECT_EQ(Poll(), KeyAction::None);  // the code view scrolls instead
  ReleaseAll();
  Hold(VK_F5);
  EXPECT_EQ(Poll(), KeyAction::ClickCompileRun);  // whatever has the focus
  ReleaseAll();
  SetFocus(MainControl(SearchTextField));
  Hold(VK_PRIOR);
  EXPECT_EQ(Poll(), KeyAction::ClickPreviousFile);
}

TEST_F(KeyPollGlueTest, OncePerIntervalAndOnlyInTheForeground) {
  SetFocus(MainControl(ArchiveTree));
  Hold(VK_F5);
  key_poll::LastKeyPoll = 0;
  EXPECT_EQ(PollShortcutKeys(), KeyAction::ClickCompileRun);
  EXPECT_EQ(PollShortcutKeys(), KeyAction::None);  // within 100 ms of the last poll
  Sleep(150);
  EXPECT_EQ(PollShortcutKeys(), KeyAction::ClickCompileRun);

  HWND other = CreateWindowExA(0, "Static", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_TRUE(e2e::BringToFront(other));
  EXPECT_EQ(Poll(), KeyAction::None);
  DestroyWindow(other);
}

// A tap shorter than the poll interval: the key is up again by the time any poll could see it,
// but its first key-down message still makes the loop act, once; auto-repeats do not.
TEST_F(KeyPollGlueTest, ATapInsideTheIntervalIsNotLost) {
  HWND field = MainControl(SearchTextField);
  SetFocus(field);
  SetText(SearchTextField, "ab");
  PumpWaitingMessages();
  auto passWithKeyDown = [&](LPARAM flags) {
    find_next::SearchText = "";
    key_poll::LastKeyPoll = GetTickCount();  // a poll has just run
    PostMessageA(field, WM_KEYDOWN, VK_RETURN, 1 | flags);
    MSG waiting;
    for (int i = 0; i < 20 && PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE); ++i) EXPECT_TRUE(RunMainLoopPass());
    return find_next::SearchText;
  };
  EXPECT_EQ(passWithKeyDown(0), "ab");          // Enter in the search field: a search
  EXPECT_EQ(passWithKeyDown(1L << 30), "");     // a repeat within the interval: nothing
}

TEST_F(KeyPollGlueTest, CtrlFPutsTheFocusInTheSearchFieldWithItsTextSelected) {
  SetText(SearchTextField, "OpenWindow");
  SetFocus(MainControl(ArchiveTree));
  e2e::PressKeyWith(VK_CONTROL, 'F');
  auto runLoop = [] {
    MSG waiting;
    for (int i = 0; i < 50 && PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE); ++i) RunMainLoopPass();
  };
  EXPECT_TRUE(e2e::WaitFor([&] { runLoop(); return GetFocus() == MainControl(SearchTextField); }, 3000));
  DWORD start = 0, end = 0;
  SendMessageW(MainControl(SearchTextField), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 10u);
}

// The code view asks for every key, so the dialog manager alone would keep Tab in it.
TEST_F(KeyPollGlueTest, TabAndShiftTabGoIntoAndOutOfTheCodeView) {
  SetCodeViewText(main_window::CurrentOrNone().codeView, "Debug 1\nDebug 2\n", false);
  auto tab = [](WORD modifier) {
    HWND from = GetFocus();
    if (modifier) e2e::PressKeyWith(modifier, VK_TAB); else e2e::PressKey(VK_TAB);
    e2e::WaitFor([&] {
      MSG waiting;
      for (int i = 0; i < 50 && PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE); ++i) RunMainLoopPass();
      return GetFocus() != from;
    }, 3000);
    return GetFocus();
  };
  SetFocus(MainControl(AlwaysOnTopBox));
  EXPECT_EQ(tab(0), MainControl(CodeView));
  EXPECT_EQ(SendMessageA(MainControl(CodeView), 2143 /* SCI_GETSELECTIONSTART */, 0, 0),
            SendMessageA(MainControl(CodeView), 2145 /* SCI_GETSELECTIONEND */, 0, 0)) << "no text selected on the way in";
  EXPECT_EQ(tab(0), MainControl(CopyToClipboardButton));
  EXPECT_EQ(tab(VK_SHIFT), MainControl(CodeView));
  EXPECT_EQ(tab(VK_SHIFT), MainControl(AlwaysOnTopBox));
}

// A stored place from a garbled settings file, or from a template that has changed since, is held
// to the text shown; a stored template the archive no longer has is passed over without a word.
TEST_F(MainLoopTest, TheStoredTemplateComesBackHeldToItsText) {
  TestFolder folder;
  const std::string archive = folder / "kept.zip";
  const std::string text = "Debug 1\r\nDebug 2\r\nDebug 3\r\n";
  zipfix::Write(archive, {zipfix::Stored("Folder/File.pb", text), zipfix::Stored("Other.pb", "Debug 0\r\n")});
  Build();
  ASSERT_TRUE(LoadArchive(main_window::CurrentOrNone(), archive));
  Env.CurrentArchive = archive;
  MainWindow& window = *main_window::Current();
  CodeViewControl view(MainControl(CodeView));

  Settings.LastTemplate = "Folder\\File.pb";
  Settings.LastTemplateSelStart = -7;
  Settings.LastTemplateSelEnd = 1 << 30;
  Settings.LastTemplateFirstLine = 99999;
  window.RestoreStoredTemplate();
  EXPECT_EQ(SelectedTemplate(MainControl(ArchiveTree))->Name, "Folder/File.pb");
  ASSERT_EQ(view.Length(), static_cast<long>(text.size()));
  EXPECT_EQ(view.SelectionStart(), 0);
  EXPECT_EQ(view.SelectionEnd(), static_cast<long>(text.size()));
  EXPECT_GE(view.FirstVisibleLine(), 0);
  EXPECT_LT(view.FirstVisibleLine(), view.LineCount());

  // What close stores is what the next start reads: the path with '\' separators, the place.
  view.SetSel(9, 14);
  window.StoreShownTemplate();
  EXPECT_EQ(Settings.LastTemplate, "Folder\\File.pb");
  EXPECT_EQ(Settings.LastTemplateSelStart, 9);
  EXPECT_EQ(Settings.LastTemplateSelEnd, 14);

  for (const char* gone : {"Folder\\Gone.pb", "..\\..\\Folder\\File.pb", "Folder"}) {
    SCOPED_TRACE(gone);
    Settings.LastTemplate = gone;
    window.RestoreStoredTemplate();
    EXPECT_EQ(SelectedTemplate(MainControl(ArchiveTree))->Name, "Folder/File.pb");
    EXPECT_EQ(view.SelectionStart(), 9);
  }
  EXPECT_TRUE(messages.empty());
}
