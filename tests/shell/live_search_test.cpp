// The window's search while it runs: typing, cancelling, sorting by a header, and the window
// resized, given another archive or closed in the middle of a search.
#include <windows.h>
#include <commctrl.h>

#include <random>
#include <string>
#include <vector>

#include "archive/archive_search.h"
#include "archive/open_template_source.h"
#include "codeview/code_view.h"
#include "codeview/codeview_state.h"
#include "main_window_fixture.h"
#include "platform/code_pages.h"
#include "shell/main_window_controls.h"
#include "support/window_lookup.h"
#include "platform/status_bar.h"
#include "platform/tree_items.h"
#include "settings/settings_state.h"
#include "shell/archive_tree.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/search_session.h"
#include "shell/shell_state.h"
#include "shell/template_display.h"
#include "support/process_threads.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

const std::string Bom = "\xEF\xBB\xBF";
const std::string Image = "\xE5\x9B\xBE\xE5\x83\x8F";  // 图像, "image"

// Templates whose names and texts share letters, so that each prefix of "Window" finds others.
std::vector<zipfix::Entry> Templates(int copies) {
  std::vector<zipfix::Entry> entries;
  for (int i = 0; i < copies; ++i) {
    const std::string n = std::to_string(i);
    entries.push_back(zipfix::Deflated("Win/Window" + n + ".pb", "OpenWindow(" + n + ")\r\nWindowEvent()\r\n"));
    entries.push_back(zipfix::Deflated("Win/Wide" + n + ".pb", "; wide\r\nWinAPI_" + n + "()\r\n"));
    entries.push_back(zipfix::Deflated("Other/Gadget" + n + ".pbi", "ButtonGadget(" + n + ") ; no window\r\n"));
    entries.push_back(zipfix::Deflated("Other/" + Image + n + ".pb", Bom + "; " + Image + " " + n + "\r\nCreateImage(0)\r\n"));
  }
  return entries;
}

class LiveSearchTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    archive = folder / "live.zip";
    zipfix::Write(archive, Templates(50));
    Build();
    Env.CurrentArchive = archive;
    ASSERT_TRUE(LoadArchive(main_window::CurrentOrNone(), archive));
  }

  static void SetField(const std::string& text) { SetWindowTextW(MainControl(SearchTextField), Wide(text).c_str()); }
  static void ChooseMode(bool namesOnly) {
    SendMessageA(MainControl(namesOnly ? OnlyInFilenameOption : InWholeTextOption), BM_CLICK, 0, 0);
  }
  // Messages handled as the main loop does, for a while.
  static void Run(DWORD ms) {
    const DWORD start = GetTickCount();
    do {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      Sleep(1);
    } while (GetTickCount() - start < ms);
  }
  static void Click(int number) {
    TakeEvent([number](MainWindow& w) { w.OnControl(number, ControlEventType::LeftClick); });
  }
  static void PressEscape() {
    MSG escape = {MainControl(SearchTextField), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    TakeEvent([&escape](MainWindow& w) { w.OnKey(escape); });
  }
  static std::vector<std::string> ListedPaths() {
    std::vector<std::string> paths;
    for (const EntryRef& entry : LiveSearch.Rows().Entries()) paths.push_back(entry.Name);
    return paths;
  }
  static int RowCount() { return static_cast<int>(SendMessageA(MainControl(ResultsList), LVM_GETITEMCOUNT, 0, 0)); }
  // The same search at once, without the window.
  std::vector<std::string> OneShot(const std::string& text, bool namesOnly) const {
    SearchRequest request;
    request.Text = text;
    request.NamesOnly = namesOnly;
    std::vector<std::string> paths;
    for (const SearchHit& hit : SearchTemplates(*OpenTemplateSource(archive), archive_view::TreeCatalogue.entries, request))
      paths.push_back(hit.Entry.Name);
    return paths;
  }

  TestFolder folder;
  std::string archive;
};

int HandleCount() {
  DWORD count = 0;
  return GetProcessHandleCount(GetCurrentProcess(), &count) ? static_cast<int>(count) : -1;
}

}  // namespace

// Each keystroke's search replaces the last one's, whichever of them has ended: the list ends with
// exactly what one search for the whole word finds, and typing alone never moves the view, the
// tree or the focus.
TEST_F(LiveSearchTest, TypingLetterByLetterEndsWithTheOneShotResults) {
  for (bool namesOnly : {true, false}) {
    ChooseMode(namesOnly);
    SetFocus(MainControl(SearchTextField));
    SetField("");
    Run(20);
    ForgetShownTemplate();
    SetCodeViewText(main_window::CurrentOrNone().codeView, "marker", false);
    const int treeSelection = TreeSelectedIndex(MainControl(ArchiveTree));
    const std::string word = "Window";
    for (size_t letters = 1; letters <= word.size(); ++letters) {
      SetField(word.substr(0, letters));
      Run(letters % 2 ? 0 : 5);  // some keystrokes come before the last one's search has ended
    }
    ASSERT_TRUE(FinishSearch()) << namesOnly;
    const std::vector<std::string> expected = OneShot(word, namesOnly);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ListedPaths(), expected) << "names only: " << namesOnly;
    EXPECT_EQ(RowCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(StatusText(), std::to_string(expected.size()) + " templates found");
    EXPECT_EQ(CodeViewBytes(), "marker") << "typing shows no template";
    EXPECT_EQ(TreeSelectedIndex(MainControl(ArchiveTree)), treeSelection);
    EXPECT_EQ(GetFocus(), MainControl(SearchTextField));
    // Enter (the Search button's action) then shows the first row, with its first hit selected.
    Click(SearchButton);
    ASSERT_TRUE(FinishSearch());
    EXPECT_EQ(SendMessageA(MainControl(ResultsList), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
    EXPECT_NE(CodeViewBytes(), "marker");
  }
}

// Names are searched from the first character; the whole text from the second when the text is
// Chinese, else from the third.
TEST_F(LiveSearchTest, TwoChineseCharactersAreSearchedInNamesAndText) {
  for (bool namesOnly : {true, false}) {
    ChooseMode(namesOnly);
    SetField(Image);
    Click(SearchButton);
    ASSERT_TRUE(FinishSearch());
    EXPECT_EQ(RowCount(), 50) << namesOnly;
    EXPECT_EQ(ListedPaths(), OneShot(Image, namesOnly));
  }
  ChooseMode(false);
  SetField("Wi");
  Click(SearchButton);
  EXPECT_EQ(RowCount(), 0);
  EXPECT_EQ(StatusText(), "Nothing searched: the text to find needs at least 3 characters");
  ChooseMode(true);
  SetField("W");
  Run(30);
  ASSERT_TRUE(FinishSearch());
  EXPECT_EQ(ListedPaths(), OneShot("W", true));
}

// Escape stops a search at once, and a search stopped is never announced as complete; a new
// text stops the running search too and ends with its own results only.
TEST_F(LiveSearchTest, EscapeAndANewTextCancel) {
  // Long enough to be stopped half-way: large templates, on one thread.
  std::vector<zipfix::Entry> entries;
  std::string text;
  // About 90 MB to read: a busy machine must not let it end between the click and the key.
  constexpr int Templates = 300;
  for (int line = 0; line < 10000; ++line) text += "Debug " + std::to_string(line) + " ; a comment to read\r\n";
  for (int i = 0; i < Templates; ++i)
    entries.push_back(zipfix::Deflated("T/T" + std::to_string(i) + ".pb", text + (i % 2 ? "CreateImage()\r\n" : "ButtonGadget()\r\n")));
  zipfix::Write(archive, entries);
  ASSERT_TRUE(LoadArchive(main_window::CurrentOrNone(), archive));
  Settings.Option_SearchThreads = 1;
  ChooseMode(false);
  SetField("CreateImage");
  Click(SearchButton);
  PressEscape();
  EXPECT_TRUE(LiveSearch.Cancelled());
  EXPECT_EQ(StatusText().rfind("Search cancelled", 0), 0u) << StatusText();
  Run(100);
  EXPECT_EQ(StatusText().rfind("Search cancelled", 0), 0u) << "no late announcement: " << StatusText();
  EXPECT_TRUE(IsWindowVisible(MainControl(SearchButton)));
  EXPECT_FALSE(IsWindowVisible(MainControl(SearchProgressBar)));
  EXPECT_LT(RowCount(), Templates / 2);

  Click(SearchButton);
  SetField("ButtonGadget");  // the running search for CreateImage ends here
  EXPECT_TRUE(LiveSearch.Cancelled() || !LiveSearch.Live());
  ASSERT_TRUE(FinishSearch());
  EXPECT_EQ(ListedPaths(), OneShot("ButtonGadget", false));
}

// A click on a header sorts the rows; the selected result stays selected; the third click on the
// same header gives back the search's order.
TEST_F(LiveSearchTest, HeaderClicksSortTheListedRows) {
  ChooseMode(true);
  SetField("Wi");
  ASSERT_TRUE(FinishSearch());
  const std::vector<std::string> searchOrder = ListedPaths();
  ASSERT_EQ(searchOrder.size(), 100u);
  Click(SearchButton);
  ASSERT_TRUE(FinishSearch());
  const std::string selected = searchOrder[0];
  TakeEvent([](MainWindow& w) { w.OnResultsHeaderClick(static_cast<int>(ResultColumn::Name)); });
  std::vector<std::string> sorted = ListedPaths();
  EXPECT_EQ(sorted.front(), "Win\\Wide0.pb");
  EXPECT_EQ(sorted.back(), "Win\\Window9.pb");
  int row = static_cast<int>(SendMessageA(MainControl(ResultsList), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  ASSERT_GE(row, 0);
  EXPECT_EQ(sorted[static_cast<size_t>(row)], selected);
  TakeEvent([](MainWindow& w) { w.OnResultsHeaderClick(static_cast<int>(ResultColumn::Name)); });
  EXPECT_EQ(ListedPaths().front(), "Win\\Window9.pb");
  TakeEvent([](MainWindow& w) { w.OnResultsHeaderClick(static_cast<int>(ResultColumn::Name)); });
  EXPECT_EQ(ListedPaths(), searchOrder);
}

// The window resized during a search goes on; another archive opened ends the search with the
// list emptied; closing ends it with the geometry stored; none leaves a thread behind.
TEST_F(LiveSearchTest, ResizeOpenAnotherArchiveAndCloseDuringASearch) {
  zipfix::Write(archive, Templates(800));
  ASSERT_TRUE(LoadArchive(main_window::CurrentOrNone(), archive));
  const int threadsBefore = ProcessThreadCount();
  ChooseMode(false);
  SetField("CreateImage");
  Click(SearchButton);
  for (int size = 0; size < 6; ++size) {
    SetWindowPos(main_window::Handle, nullptr, 0, 0, 800 + 40 * size, 640 + 20 * size, SWP_NOMOVE | SWP_NOZORDER);
    Run(2);
  }
  ASSERT_TRUE(FinishSearch());
  EXPECT_EQ(ListedPaths(), OneShot("CreateImage", false));

  const std::string other = folder / "other.zip";
  zipfix::Write(other, {zipfix::Stored("One.pb", "CreateImage(1)\r\n")});
  Click(SearchButton);
  ASSERT_TRUE(LoadArchive(main_window::CurrentOrNone(), other));
  EXPECT_FALSE(LiveSearch.Live());
  EXPECT_EQ(RowCount(), 0);
  Run(50);
  EXPECT_EQ(RowCount(), 0) << "nothing of the old search arrives";

  Env.CurrentArchive = archive;
  ASSERT_TRUE(LoadArchive(main_window::CurrentOrNone(), archive));
  Click(SearchButton);
  Settings.LastWindowW = 0;
  TakeEvent([](MainWindow& w) { w.Close(); });
  EXPECT_EQ(main_window::Handle, nullptr);
  EXPECT_FALSE(LiveSearch.Live());
  EXPECT_GT(Settings.LastWindowW, 0);
  EXPECT_EQ(ProcessThreadCount(), threadsBefore);
}

// Searches go through the templates of the archive loaded last: kept from one search to the
// next, taken anew when an archive is loaded, also one written anew under the same path.
TEST_F(LiveSearchTest, ASearchGoesThroughTheArchiveLoadedLast) {
  ChooseMode(true);
  SetField("Window");
  ASSERT_TRUE(FinishSearch());
  EXPECT_EQ(RowCount(), 50);
  zipfix::Write(archive, {zipfix::Stored("New/Window.pb", "x\r\n"), zipfix::Stored("New/Other.pb", "Window\r\n")});
  ASSERT_TRUE(LoadArchive(*main_window::Current(), archive));
  SetField("");
  SetField("Window");
  ASSERT_TRUE(FinishSearch());
  EXPECT_EQ(ListedPaths(), std::vector<std::string>{"New\\Window.pb"});
}

// Searches started, cancelled and replaced at random points, with the window resized and the
// archive switched: no crash, no hang, and the threads and handles back where they were.
TEST_F(LiveSearchTest, RandomStartsCancelsAndResizesLeaveNothingBehind) {
  const std::string other = folder / "other.zip";
  zipfix::Write(other, Templates(120));
  const int threadsBefore = ProcessThreadCount(), handlesBefore = HandleCount();
  std::mt19937 random(20261219);
  const std::vector<std::string> texts = {"W", "Win", "Window", "CreateImage", Image, "Gadget", "wide", "()"};
  for (int round = 0; round < 300; ++round) {
    switch (random() % 6) {
      case 0: ChooseMode(random() % 2 == 0); break;
      case 1: SetField(texts[random() % texts.size()]); break;
      case 2: Click(SearchButton); break;
      case 3: PressEscape(); break;
      case 4:
        SetWindowPos(main_window::Handle, nullptr, 0, 0, 700 + static_cast<int>(random() % 300),
                     600 + static_cast<int>(random() % 200), SWP_NOMOVE | SWP_NOZORDER);
        break;
      case 5:
        Env.CurrentArchive = random() % 2 ? archive : other;
        ASSERT_TRUE(LoadArchive(main_window::CurrentOrNone(), Env.CurrentArchive));
        break;
    }
    Run(random() % 3);
  }
  ASSERT_TRUE(FinishSearch());
  LiveSearch.Clear();
  Run(20);
  EXPECT_EQ(ProcessThreadCount(), threadsBefore);
  EXPECT_EQ(HandleCount(), handlesBefore);
}
