// MainWindow built in-process: its controls, their first states, Tab order, the geometry
// taken from Settings, and who moves or stretches when the window is resized.
#include <windows.h>
#include <commctrl.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "shell/main_window_controls.h"
#include "platform/list_rows.h"
#include "platform/list_view.h"
#include "platform/status_bar.h"
#include "shell/main_window.h"
#include "support/build_paths.h"
#include "support/e2e_driver.h"
#include "support/expected_controls.h"
#include "support/window_lookup.h"

namespace {

// True when the whole set of bits in `style` is present, so a combination fails if one bit is
// missing. Extra bits do not matter: a value such as LVS_REPORT (1) is also found inside LVS_LIST
// (3).
bool HasStyle(int number, DWORD style) {
  return (static_cast<DWORD>(GetWindowLongA(MainControl(number), GWL_STYLE)) & style) == style;
}

bool IsChecked(int number) { return Button(MainControl(number)).CheckState() == BST_CHECKED; }

// Reads the extended style the window really has. ZOrderRequests, used further down, looks at what
// was asked for instead.
bool IsTopmost() { return (GetWindowLongA(main_window::Handle, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

}  // namespace

// Goes through the table of expected controls and compares each one with the live window.
// Positions are measured within the parent, so a control's x and y count from its panel and not
// from the window.
TEST_F(MainWindowTest, EveryControlIsBuiltWithItsNumberTextParentAndPlace) {
  Build();
  EXPECT_EQ(e2e::WindowText(main_window::Handle), "Quillbox");
  EXPECT_TRUE(IsWindowUnicode(main_window::Handle));  // also after the anchoring's subclass
  for (const ExpectedControl& c : ExpectedMainWindowControls()) {
    SCOPED_TRACE("control " + std::to_string(c.number));
    HWND control = MainControl(c.number);
    // An ASSERT and not an EXPECT: the checks below need a real handle, so a missing control ends
    // the test here, with its number in the trace.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetDlgCtrlID(control), c.number);
    // A negative parent in the table stands for the main window itself; any other value is the
    // number of the panel that holds the control.
    EXPECT_EQ(GetParent(control), c.parent < 0 ? main_window::Handle : MainControl(c.parent));
    // The code view is left out of the text and Unicode checks only; its number, parent and place
    // are checked like the others'.
    if (c.number != CodeView) {
      EXPECT_EQ(e2e::WindowText(control), c.text);
      // A Unicode window takes and gives every character; an ANSI one (a class or a subclass
      // installed through an A call) would turn the ones its code page lacks into '?'.
      EXPECT_TRUE(IsWindowUnicode(control));
    }
    RECT r = e2e::RectInParent(control);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.top, c.y);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
  }
  // The status bar is checked by class and parent alone; its place depends on the window's bottom
  // edge and is tested with the resizing.
  ASSERT_NE(MainControl(StatusBar), nullptr);
  EXPECT_EQ(e2e::ClassOf(MainControl(StatusBar)), "msctls_statusbar32");
  EXPECT_EQ(GetParent(MainControl(StatusBar)), main_window::Handle);
}

TEST_F(MainWindowTest, ControlStylesAndFonts) {
  Build();
  // HasStyle wants these three bits together. WS_GROUP on a push button also ends the group of
  // controls before it, so arrow keys do not run on into the button.
  const DWORD pushButton = BS_FLAT | WS_TABSTOP | WS_GROUP;
  for (int n : {BrowseButton, FavoritesButton, ExpandTreeButton, SearchButton, SetupButton, CompileRunButton})
    EXPECT_TRUE(HasStyle(n, pushButton)) << n;
  EXPECT_TRUE(HasStyle(ArchivePathField, ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP));
  EXPECT_FALSE(HasStyle(SearchTextField, ES_READONLY));
  // Radio buttons: the checked one of the group holds the tab stop.
  EXPECT_TRUE(HasStyle(OnlyInFilenameOption, BS_AUTORADIOBUTTON | WS_GROUP));
  EXPECT_TRUE(HasStyle(InWholeTextOption, BS_AUTORADIOBUTTON | WS_TABSTOP));
  // Without WS_GROUP this option stays in the group that OnlyInFilenameOption opens. With it, each
  // option would be a group of its own, and checking one would no longer uncheck the other.
  EXPECT_FALSE(HasStyle(InWholeTextOption, WS_GROUP));
  EXPECT_TRUE(HasStyle(ArchiveTree, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS));
  // A virtual list with a header: it asks for the rows it shows.
  EXPECT_TRUE(HasStyle(ResultsList, LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDATA | LVS_SHOWSELALWAYS));
  EXPECT_FALSE(HasStyle(ResultsList, LVS_NOCOLUMNHEADER));
  EXPECT_TRUE(SendMessageA(MainControl(ResultsList), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
  EXPECT_TRUE(GetWindowLongA(MainControl(CodeView), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(HasStyle(CodeView, WS_TABSTOP));  // Tab reaches the code
  // CodeFrame paints under everything in its panel, the check box on its title line included.
  EXPECT_EQ(GetWindow(MainControl(CodeFrame), GW_HWNDNEXT), nullptr);
  // Lying at the bottom of the Z order is not enough: without this style the frame could paint
  // over the siblings that overlap it whenever it is redrawn alone.
  EXPECT_TRUE(HasStyle(CodeFrame, WS_CLIPSIBLINGS));

  // Four columns, the name whole in view and the hits beside it.
  RECT list = {};
  GetClientRect(MainControl(ResultsList), &list);
  HWND header = reinterpret_cast<HWND>(SendMessageA(MainControl(ResultsList), LVM_GETHEADER, 0, 0));
  EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 4);
  const LRESULT name = SendMessageA(MainControl(ResultsList), LVM_GETCOLUMNWIDTH, 0, 0);
  const LRESULT hits = SendMessageA(MainControl(ResultsList), LVM_GETCOLUMNWIDTH, 1, 0);
  // Bounds and not exact widths: the name column takes more than a third of the client area, and
  // name and hits together still fit into it without scrolling sideways.
  EXPECT_GT(name, list.right / 3);
  EXPECT_LT(name + hits, list.right);

  struct Glyph {
    int number;
    int points;
  } glyphs[] = {{FavoritesButton, 10}, {ExpandTreeButton, 10}, {CollapseTreeButton, 10}, {NextFileButton, 10},
                {PreviousFileButton, 10}, {FindNextButton, 12}, {SetupButton, 10}, {CompileRunButton, 10}};
  HDC screen = GetDC(nullptr);
  // Fonts are sized from points through the screen's vertical resolution, so the test reads it too
  // and holds at other scalings.
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  for (const Glyph& g : glyphs) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(MainControl(g.number), WM_GETFONT, 0, 0));
    LOGFONTA info = {};
    ASSERT_TRUE(GetObjectA(font, sizeof info, &info)) << g.number;
    EXPECT_STREQ(info.lfFaceName, "Wingdings") << g.number;
    // A negative lfHeight gives the height of the characters without the internal leading. At 96
    // dpi, 10 points give -MulDiv(10, 96, 72) = -13 and 12 points give -16.
    EXPECT_EQ(info.lfHeight, -MulDiv(g.points, dpi, 72)) << g.number;
  }
  HFONT gui = reinterpret_cast<HFONT>(SendMessageA(MainControl(SearchButton), WM_GETFONT, 0, 0));
  // Compares handles, not font data: the button must use the stock font itself, and an equal font
  // made separately would fail.
  EXPECT_EQ(gui, GetStockObject(DEFAULT_GUI_FONT));
}

// Builds the window twice, first with the fixture's settings and then with the search defaults and
// AlwaysOnTop set to 1. Both radio buttons are checked each time, since exactly one of them may be
// on.
TEST_F(MainWindowTest, InitialStatesFollowSettings) {
  Build();
  EXPECT_FALSE(IsWindowEnabled(MainControl(ResultsList)));
  EXPECT_FALSE(IsWindowVisible(MainControl(SearchProgressBar)));
  EXPECT_TRUE(IsWindowVisible(MainControl(SearchButton)));
  EXPECT_FALSE(IsChecked(OnlyInFilenameOption));
  EXPECT_TRUE(IsChecked(InWholeTextOption));
  EXPECT_FALSE(IsChecked(CaseSensitiveBox));
  EXPECT_FALSE(IsChecked(AlwaysOnTopBox));
  EXPECT_FALSE(IsTopmost());
  EXPECT_EQ(TreeView_GetCount(MainControl(ArchiveTree)), 0u);
  EXPECT_EQ(SendMessageA(MainControl(SearchProgressBar), PBM_GETRANGE, FALSE, 0), 100);
  // The first window has to go before the second is built: the controls are looked up through the
  // one current window.
  DestroyWindow(main_window::Handle);

  Settings.Default_SearchOnlyInFilenames = 1;
  Settings.Default_SearchCaseSensitive = 1;
  Settings.AlwaysOnTop = 1;
  {
    // The block limits this recorder to the build. Exactly one request is expected, so building
    // must ask for topmost once and make no other such request.
    ZOrderRequests requests;
    BuildMainWindow();
    ASSERT_NE(main_window::Handle, nullptr);
    EXPECT_EQ(requests.Seen(), std::vector<HWND>{HWND_TOPMOST});
  }
  EXPECT_TRUE(IsChecked(OnlyInFilenameOption));
  EXPECT_FALSE(IsChecked(InWholeTextOption));
  EXPECT_TRUE(IsChecked(CaseSensitiveBox));
  EXPECT_TRUE(IsChecked(AlwaysOnTopBox));
  // A new recorder, so the list below holds just the two calls that follow. The window is topmost
  // at this point; 0 has to take that back and 1 has to set it again.
  ZOrderRequests requests;
  main_window::Current()->ApplyAlwaysOnTop(0);
  main_window::Current()->ApplyAlwaysOnTop(1);
  EXPECT_EQ(requests.Seen(), (std::vector<HWND>{HWND_NOTOPMOST, HWND_TOPMOST}));
}

// The Tab order follows what the user sees: each panel top to bottom, left to right, down to
// the code view and its buttons.
TEST_F(MainWindowTest, TabWalksTheControlsInVisualOrder) {
  Build();
  // Tab stops only: ResultsList is disabled, the progress bar hidden, and of the two radio
  // buttons the checked one holds the group's tab stop.
  const int order[] = {ArchivePathField, FavoritesButton, BrowseButton, ArchiveTree, ExpandTreeButton,
                       CollapseTreeButton, SearchTextField, SearchButton, InWholeTextOption, FindNextButton,
                       CaseSensitiveBox, WholeWordsBox, PreviousFileButton, NextFileButton, AlwaysOnTopBox, CodeView,
                       CopyToClipboardButton, CopyToHostButton, NewTabInHostButton, CompileRunButton,
                       SetupButton};
  // The remainder closes the circle: with 21 entries, the neighbour of the last (index 20) is (20
  // + 1) % 21 = 0, so Tab on SetupButton leads back to ArchivePathField.
  const size_t count = sizeof order / sizeof order[0];
  for (size_t i = 0; i < count; ++i) {
    // Only asks the dialog manager for the neighbour and moves no focus. Each pair is tried
    // forwards (FALSE) and backwards (TRUE), so Shift+Tab is covered as well.
    HWND next = GetNextDlgTabItem(main_window::Handle, MainControl(order[i]), FALSE);
    EXPECT_EQ(next, MainControl(order[(i + 1) % count])) << "after " << order[i];
    HWND previous = GetNextDlgTabItem(main_window::Handle, MainControl(order[(i + 1) % count]), TRUE);
    EXPECT_EQ(previous, MainControl(order[i])) << "before " << order[(i + 1) % count];
  }

  // The Tab key itself, through the dialog manager.
  SetFocus(MainControl(SearchTextField));
  // The key message is made by hand and given straight to IsDialogMessageA, which handles it and
  // moves the focus itself. One step is enough here, as the whole order was checked above.
  MSG tab = {MainControl(SearchTextField), WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_TRUE(IsDialogMessageA(main_window::Handle, &tab));
  EXPECT_EQ(GetFocus(), MainControl(SearchButton));
}

TEST_F(MainWindowTest, DefaultGeometryIsTheDesignSizeCentred) {
  Build();
  EXPECT_EQ(InnerSize().cx, MainWindowDesignWidth);
  EXPECT_EQ(InnerSize().cy, MainWindowDesignHeight);
  EXPECT_EQ(OuterRect().left, CentredPosition().x);
  EXPECT_EQ(OuterRect().top, CentredPosition().y);
  EXPECT_FALSE(IsZoomed(main_window::Handle));
  EXPECT_TRUE(IsWindowVisible(main_window::Handle));
}

// The stored position is that of the outer window, but the stored size is that of the client area:
// 900 by 700 is the room inside the frame, and the frame comes on top of it.
TEST_F(MainWindowTest, StoredPositionAndInnerSize) {
  Settings.LastWindowX = 40;
  Settings.LastWindowY = 30;
  Settings.LastWindowW = 900;
  Settings.LastWindowH = 700;
  Build();
  EXPECT_EQ(OuterRect().left, 40);
  EXPECT_EQ(OuterRect().top, 30);
  EXPECT_EQ(InnerSize().cx, 900);
  EXPECT_EQ(InnerSize().cy, 700);
}

// A size under the minimum costs the stored position too: 300 by 200 at 10, 10 opens at the design
// size in the centre and not at 10, 10.
TEST_F(MainWindowTest, SizeBelowTheMinimumIsRaisedAndStaysCentred) {
  Settings.LastWindowX = 10;
  Settings.LastWindowY = 10;
  Settings.LastWindowW = 300;
  Settings.LastWindowH = 200;
  Build();
  EXPECT_EQ(InnerSize().cx, MainWindowDesignWidth);
  EXPECT_EQ(InnerSize().cy, MainWindowDesignHeight);
  EXPECT_EQ(OuterRect().left, CentredPosition().x);
  EXPECT_EQ(OuterRect().top, CentredPosition().y);
}

// The axes are decided separately: PositionNotSet in X centres the window across, while the stored
// Y of 200 is still used.
TEST_F(MainWindowTest, OneStoredCoordinateKeepsTheOtherCentred) {
  Settings.LastWindowX = PositionNotSet;
  Settings.LastWindowY = 200;
  Build();
  EXPECT_EQ(OuterRect().left, CentredPosition().x);
  EXPECT_EQ(OuterRect().top, 200);
}

// Opened maximised, the window ignores the stored width of 1000 as well: the size it would restore
// to is the design's, centred.
TEST_F(MainWindowTest, ZoomedOpensMaximisedAndRestoresToTheDesignSize) {
  Settings.WindowZoomed = 1;
  Settings.LastWindowX = 5;  // not applied when maximised
  Settings.LastWindowW = 1000;
  Build();
  EXPECT_TRUE(IsZoomed(main_window::Handle));
  EXPECT_TRUE(IsWindowVisible(main_window::Handle));
  // Where restoring puts it. (Read from the placement: without a window manager on the test
  // display, Wine re-maximises a window that was mapped maximised when it is restored.)
  WINDOWPLACEMENT placement = {};
  // GetWindowPlacement needs the length filled in beforehand and fails without it.
  placement.length = sizeof placement;
  ASSERT_TRUE(GetWindowPlacement(main_window::Handle, &placement));
  RECT normal = placement.rcNormalPosition, frame = {0, 0, 0, 0};
  // Adjusting an empty rectangle leaves the frame alone: its edges move outwards from 0, so right
  // minus left is the width the frame adds. Taking that from the outer size below gives the client
  // size.
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  EXPECT_EQ(normal.left, CentredPosition().x);
  EXPECT_EQ(normal.top, CentredPosition().y);
  EXPECT_EQ((normal.right - normal.left) - (frame.right - frame.left), MainWindowDesignWidth);
  EXPECT_EQ((normal.bottom - normal.top) - (frame.bottom - frame.top), MainWindowDesignHeight);
}

namespace {

// What a resize does to one control: dx and dy are how far its upper left corner moves, dw and dh
// how much its size grows. A control that only moves has 0 in the last two.
struct Change {
  int dx, dy, dw, dh;
};

// The rectangles are relative to each control's parent. A control that merely rides along with its
// panel therefore shows no change at all.
std::map<int, RECT> ControlRects() {
  std::map<int, RECT> rects;
  for (const ExpectedControl& c : ExpectedMainWindowControls()) rects[c.number] = e2e::RectInParent(MainControl(c.number));
  return rects;
}

// Checks every control in `before`, not just those named in `expected`: one that is not listed
// must have kept both place and size. Tests thus list only what changes, and an unwanted move
// still fails.
void ExpectChanges(const std::map<int, RECT>& before, const std::map<int, Change>& expected) {
  std::map<int, RECT> after = ControlRects();
  for (const auto& [number, was] : before) {
    Change want = expected.count(number) ? expected.at(number) : Change{0, 0, 0, 0};
    const RECT& now = after[number];
    EXPECT_EQ(now.left - was.left, want.dx) << "x of control " << number;
    EXPECT_EQ(now.top - was.top, want.dy) << "y of control " << number;
    EXPECT_EQ((now.right - now.left) - (was.right - was.left), want.dw) << "width of control " << number;
    EXPECT_EQ((now.bottom - now.top) - (was.bottom - was.top), want.dh) << "height of control " << number;
  }
}

// Grows or, with negative values, shrinks the outer window and leaves its corner in place. The
// frame keeps its thickness, so the client area changes by the same amount, as far as the window's
// minimum allows.
void GrowWindow(int dw, int dh) {
  RECT r = {};
  GetWindowRect(main_window::Handle, &r);
  SetWindowPos(main_window::Handle, nullptr, 0, 0, r.right - r.left + dw, r.bottom - r.top + dh, SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

TEST_F(MainWindowTest, HundredPixelsWider) {
  Build();
  std::map<int, RECT> before = ControlRects();
  GrowWindow(100, 0);
  // The code panel takes the whole 100 pixels. What is tied to its right edge moves by 100, the
  // code view stretches by 100, and the left half is not listed because it must stay as it was.
  ExpectChanges(before, {{CodePanel, {0, 0, 100, 0}},
                         {CodeFrame, {0, 0, 100, 0}},
                         {CodeView, {0, 0, 100, 0}},
                         {SetupButton, {100, 0, 0, 0}},
                         {CompileRunButton, {100, 0, 0, 0}},
                         {OpenInIdeButton, {100, 0, 0, 0}},
                         {AlwaysOnTopBox, {100, 0, 0, 0}}});
}

TEST_F(MainWindowTest, FiftyPixelsTaller) {
  Build();
  std::map<int, RECT> before = ControlRects();
  GrowWindow(0, 50);
  // The archive panel takes the height on the left, so the search panel slides down by 50
  // unchanged in size. Its own controls are not listed: measured inside the panel, they have not
  // moved.
  ExpectChanges(before, {{ArchivePanel, {0, 0, 0, 50}},
                         {ArchiveTree, {0, 0, 0, 50}},
                         {ArchiveFrame, {0, 0, 0, 50}},
                         {ExpandTreeButton, {0, 50, 0, 0}},
                         {CollapseTreeButton, {0, 50, 0, 0}},
                         {SearchPanel, {0, 50, 0, 0}},
                         {CodePanel, {0, 0, 0, 50}},
                         {CodeFrame, {0, 0, 0, 50}},
                         {CodeView, {0, 0, 0, 50}},
                         {SetupButton, {0, 50, 0, 0}},
                         {CompileRunButton, {0, 50, 0, 0}},
                         {OpenInIdeButton, {0, 50, 0, 0}},
                         {CopyToClipboardButton, {0, 50, 0, 0}},
                         {CopyToHostButton, {0, 50, 0, 0}},
                         {NewTabInHostButton, {0, 50, 0, 0}}});
  // The status bar follows the bottom edge too.
  RECT client = {}, status = e2e::RectInParent(MainControl(StatusBar));
  GetClientRect(main_window::Handle, &client);
  EXPECT_EQ(status.bottom, client.bottom);
  EXPECT_EQ(status.right, client.right);
}

// WM_PAINT each window receives, sent or posted.
std::map<HWND, int> Paints;
// Hook for messages sent straight to a window procedure, which is how UpdateWindow delivers
// WM_PAINT. These do not pass through the queue, so the other hook would miss them.
LRESULT CALLBACK CountSentPaints(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && call->message == WM_PAINT) ++Paints[call->hwnd];
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
LRESULT CALLBACK CountPostedPaints(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  // Only messages being taken off the queue count. One that is first looked at with PM_NOREMOVE
  // and fetched afterwards would otherwise be counted twice.
  if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_PAINT) ++Paints[message->hwnd];
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Moved or stretched by the anchors, a control that is not repainted keeps what it showed at
// its old place and size (a frame's old line, a button drawn twice).
TEST_F(MainWindowTest, EveryControlRepaintsAfterResizeMaximiseAndRestore) {
  Build();
  // The order matters, as each step starts from what the one before left: restoring needs a
  // maximised window, and shrinking takes back the 120 by 90 of the first step. From the design
  // size it would be refused.
  struct Step {
    const char* name;
    void (*act)();
  } steps[] = {{"resize", [] { GrowWindow(120, 90); }},
               {"maximise", [] { ShowWindow(main_window::Handle, SW_MAXIMIZE); }},
               {"restore", [] { ShowWindow(main_window::Handle, SW_RESTORE); }},
               {"shrink", [] { GrowWindow(-120, -90); }}};
  // Both hooks are bound to this thread, so they need no module handle, and paints in other
  // threads are not counted.
  HHOOK sent = SetWindowsHookExA(WH_CALLWNDPROC, CountSentPaints, nullptr, GetCurrentThreadId());
  HHOOK posted = SetWindowsHookExA(WH_GETMESSAGE, CountPostedPaints, nullptr, GetCurrentThreadId());
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Lets paints still outstanding from the previous step arrive before the counts are cleared;
    // otherwise they could pass for the repaint this step has to cause.
    Settle();
    Paints.clear();
    step.act();
    Settle();
    std::vector<HWND> controls = {MainControl(StatusBar)};
    for (const ExpectedControl& c : ExpectedMainWindowControls()) controls.push_back(MainControl(c.number));
    for (HWND control : controls)
      if (IsWindowVisible(control)) {
        // Hidden controls are skipped above because Windows sends them no WM_PAINT. More than one
        // paint is fine; only a count of 0 fails.
        EXPECT_GT(Paints[control], 0) << "control " << GetDlgCtrlID(control);
      }
  }
  UnhookWindowsHookEx(sent);
  UnhookWindowsHookEx(posted);
}

// Asks for 100 by 80 less than the design size and expects the window to stay at that size in both
// directions.
TEST_F(MainWindowTest, ShrinkingBelowTheDesignSizeIsRefused) {
  Build();
  GrowWindow(-100, -80);
  EXPECT_EQ(InnerSize().cx, MainWindowDesignWidth);
  EXPECT_EQ(InnerSize().cy, MainWindowDesignHeight);
}

TEST_F(MainWindowTest, ScrollListToItemPutsTheItemOnTop) {
  Build();
  HWND list = MainControl(ResultsList);
  EnableWindow(list, TRUE);
  // In a virtual list the row count alone makes it scrollable; no items have to be added.
  ListView(list).SetVirtualRowCount(40);
  ScrollListToItem(list, 12);
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 12);
  // Now upwards: row 3 lies above the view, and it too must end as the top row, not merely become
  // visible.
  ScrollListToItem(list, 3);
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 3);
  // A null list must be accepted; there is nothing to compare, the call just has to return.
  ScrollListToItem(nullptr, 3);
}

TEST_F(MainWindowTest, StatusTextRoundTrip) {
  Build();
  EXPECT_EQ(StatusText(), "");
  SetStatusText("Reading archive ...");
  EXPECT_EQ(StatusText(), "Reading archive ...");
  DestroyWindow(main_window::Handle);
  EXPECT_EQ(main_window::Handle, nullptr);
  // With the window gone the text is dropped, not kept for later: reading it back gives an empty
  // string, not "gone".
  SetStatusText("gone");  // no window: ignored
  EXPECT_EQ(StatusText(), "");
}

namespace {

// Carries the question into the enumeration callback and the answer out of it: `control` is what
// to look for, `found` stays null until a tooltip matches.
struct TipSearch {
  HWND control;
  HWND found;
};

// The tooltip control that holds a tool for this control (the tree and the list have tooltips
// of their own).
BOOL CALLBACK MatchTooltip(HWND window, LPARAM param) {
  TipSearch* search = reinterpret_cast<TipSearch*>(param);
  // TRUE continues the enumeration, FALSE ends it. Windows of other classes are passed over before
  // they are sent a tooltip message.
  if (e2e::ClassOf(window) != TOOLTIPS_CLASSA) return TRUE;
  TTTOOLINFOA tool = {};
  // The size of the structure without its last, reserved field. Older versions of the common
  // controls refuse the full size, and the query would then fail for every tool.
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.hwnd = GetParent(search->control);
  // Tools are found by the pair of owner window and id. This one matches tools registered with the
  // control's handle as id; a tool registered by number is not found this way.
  tool.uId = reinterpret_cast<UINT_PTR>(search->control);
  if (!SendMessageA(window, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool))) return TRUE;
  search->found = window;
  return FALSE;
}

HWND TooltipOf(HWND control) {
  TipSearch search = {control, nullptr};
  // A tooltip is a popup and not a child of the main window, so the thread's top-level windows are
  // searched.
  EnumThreadWindows(GetCurrentThreadId(), MatchTooltip, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The text of the tool the tooltip shows now, "" when it shows none.
std::string ShownTip(HWND tips, HWND control) {
  if (!IsWindowVisible(tips)) return "";
  char text[128] = {};
  TTTOOLINFOA tool = {};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.lpszText = text;
  if (!SendMessageA(tips, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&tool))) return "";
  // A tip still showing for another control counts as none, so a caller that waits is not misled
  // by the previous button's text.
  return tool.uId == reinterpret_cast<UINT_PTR>(control) ? text : "";
}

void MoveMouseTo(POINT screen) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // Absolute mouse input runs from 0 to 65535 across the primary screen, whatever its resolution.
  // On a screen 1024 wide, x = 0 gives 0 and x = 1023 gives 65535, hence the division by the width
  // less one.
  input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

}  // namespace

// The mouse resting on a glyph button (or the browse button) shows its tooltip.
TEST_F(MainWindowTest, TooltipsShowWhenTheMouseRestsOnTheirButtons) {
  Env.PureBasicFolder = StandInInstallation();  // with its IDE: the open-in-PureBasic button is on
  Build();
  const struct {
    int number;
    const char* tip;
  } tips[] = {
      {BrowseButton, "Open an archive or a folder (right click: a folder)"},         {FavoritesButton, "Favorite archives"},
      {ExpandTreeButton, "Expand tree"},             {CollapseTreeButton, "Collapse tree"},
      {NextFileButton, "Next file [PgDown]"},        {PreviousFileButton, "Previous file [PgUp]"},
      {FindNextButton, "Find next position in text [F3]"}, {SetupButton, "Setup"},
      {CompileRunButton, "Compile/Run source [F5]"},       {OpenInIdeButton, "Open in PureBasic [Ctrl+E]"},
  };
  HWND tooltip = TooltipOf(MainControl(BrowseButton));
  ASSERT_NE(tooltip, nullptr);
  // The count must match the table exactly, so a tool added to this tooltip without a line in the
  // table fails here.
  EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), static_cast<LRESULT>(std::size(tips)));
  SendMessageA(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, 50);  // the test need not wait half a second
  for (const auto& t : tips) {
    HWND control = MainControl(t.number);
    // All these buttons share one tooltip control, which is why the shorter delay set above holds
    // for each of them.
    ASSERT_EQ(TooltipOf(control), tooltip) << t.tip;
    RECT r = e2e::ScreenRectOf(control);
    MoveMouseTo({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    std::string shown;
    // Polls for up to three seconds and stops as soon as the right text shows. Settle is needed in
    // each round because the tooltip works through this thread's messages. The unsigned
    // subtraction stays right even when the tick count wraps.
    for (DWORD start = GetTickCount(); shown != t.tip && GetTickCount() - start < 3000; Sleep(10)) {
      Settle();
      shown = ShownTip(tooltip, control);
    }
    EXPECT_EQ(shown, t.tip);
  }
  MoveMouseTo({0, 0});
}

// Without an IDE the button is disabled, and a disabled control gets no mouse messages: its tip
// lies on its parent over its place, follows it when the window grows, and shows on hovering.
TEST_F(MainWindowTest, TheDisabledOpenInPureBasicButtonSaysWhy) {
  TestFolder noIde;
  Env.PureBasicFolder = noIde.Path();
  Build();
  HWND button = MainControl(OpenInIdeButton);
  ASSERT_FALSE(IsWindowEnabled(button));
  HWND tooltip = TooltipOf(MainControl(BrowseButton));
  ASSERT_NE(tooltip, nullptr);
  // Reads the tool that stands in for the disabled button. It is registered under the button's
  // number, not its handle, and covers a rectangle of the parent, which is returned. Pass null
  // when only the rectangle matters.
  auto toolOnParent = [&](std::string* text) {
    char buffer[256] = {};
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = GetParent(button);
    tool.uId = OpenInIdeButton;
    tool.lpszText = buffer;
    EXPECT_TRUE(SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)));
    SendMessageA(tooltip, TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&tool));
    if (text) *text = buffer;
    return tool.rect;
  };
  // Where the button is now, in the client coordinates of its parent, the same ones the tool's
  // rectangle uses. Mapping two points converts both corners of the RECT.
  auto placeInParent = [&] {
    RECT r = e2e::ScreenRectOf(button);
    MapWindowPoints(nullptr, GetParent(button), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  std::string text;
  RECT rect = toolOnParent(&text);
  EXPECT_EQ(text, "Open in PureBasic: no PureBasic.exe was found in the PureBasic folder");
  RECT place = placeInParent();
  EXPECT_TRUE(EqualRect(&rect, &place));

  RECT outer = e2e::ScreenRectOf(main_window::Handle);
  SetWindowPos(main_window::Handle, nullptr, 0, 0, outer.right - outer.left + 120, outer.bottom - outer.top + 60,
               SWP_NOMOVE | SWP_NOZORDER);
  Settle();
  // Both rectangles are read anew after the resize: the tool has to follow the button, and a tip
  // left at the old place would no longer match.
  rect = toolOnParent(nullptr);
  RECT moved = placeInParent();
  EXPECT_TRUE(EqualRect(&rect, &moved));
  EXPECT_NE(moved.left, static_cast<LONG>(339));  // the button did move

  SendMessageA(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, 50);
  RECT r = e2e::ScreenRectOf(button);
  MoveMouseTo({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  std::string shown;
  // Unlike the loop in the test above, this one ends at the first text shown for this tool, right
  // or wrong; the comparison after it decides.
  for (DWORD start = GetTickCount(); shown.empty() && GetTickCount() - start < 3000; Sleep(10)) {
    Settle();
    char buffer[256] = {};
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.lpszText = buffer;
    if (IsWindowVisible(tooltip) && SendMessageA(tooltip, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) &&
        tool.uId == static_cast<UINT_PTR>(OpenInIdeButton))
      shown = buffer;
  }
  EXPECT_EQ(shown, text);
  MoveMouseTo({0, 0});
}
