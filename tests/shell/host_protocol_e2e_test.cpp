// Plug-in mode end to end: Quillbox.exe beside the Ozmire host stand-in, which writes down
// every plug-in message it receives. Also the clipboard output, which needs no host.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/main_window_controls.h"
#include "support/build_paths.h"
#include "support/e2e_driver.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

// Both line ends and the bare last line count, because the tests compare bytes: 12 + 15 + 3 = 30
// characters, so the host must log a size of 31 with the closing zero byte.
const char PlainTemplate[] = "; Greeting\r\nDebug \"Hello\"\r\nEnd";  // last line without line end
const char Utf8Body[] = "Debug \"caf\xC3\xA9 \xE2\x82\xAC\"\n";          // UTF-8, shown without its mark

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  // The unsigned type matters: a signed char such as 0xC3 would be negative and index in front of
  // the table. Here 0xC3 gives digits 12 and 3, "c3".
  for (unsigned char c : bytes) {
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

// Splits at any run of white space; a blank line gives an empty vector, which callers must test
// before they take words[0].
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The same decimal form serves Quillbox's command line and the comparisons with handles in the
// host's log.
std::string Decimal(HWND window) { return std::to_string(reinterpret_cast<ULONG_PTR>(window)); }

// OzmireHost.exe and its log.
class HostEditor {
 public:
  explicit HostEditor(const std::string& logPath) : log_(logPath) {}
  ~HostEditor() {
    // Neither the host nor a plug-in it started may outlive the test.
    std::vector<std::vector<std::string>> started = Lines("started");
    // The plug-in's process id is known only from the log, as the word after "started".
    // OpenProcess gives null if that process is already gone, which EndProcess accepts.
    if (!started.empty() && started[0].size() == 2)
      EndProcess(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, std::stoul(started[0][1])));
    EndProcess(process_);
  }

  // Starts the host; with a plug-in path it starts that as its plug-in.
  bool Start(const std::string& pluginExe = "") {
    std::string commandLine = "\"" + BinFolder() + "OzmireHost.exe\" \"" + log_ + "\"";
    if (!pluginExe.empty()) commandLine += " \"" + pluginExe + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // The program name is null, so Windows takes it from the first quoted part of the command
    // line; the quotes keep a path with blanks in one piece.
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
      return false;
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    // The handle has to come from the log, since CreateProcess returns before the host has a
    // window. If the line never comes, Start fails, but process_ is already set and the destructor
    // still ends the host.
    std::vector<std::string> line = WaitForLine("window");
    if (line.size() < 2) return false;
    window_ = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::stoul(line[1])));
    return true;
  }
  HWND Window() const { return window_; }

  // Reads the whole log anew on each call, so it can be polled while the host is writing. The kind
  // stays in front as word 0, and the values begin at index 1.
  std::vector<std::vector<std::string>> Lines(const std::string& kind) const {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(ReadFileBytes(log_));
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> words = Words(line);
      if (!words.empty() && words[0] == kind) lines.push_back(words);
    }
    return lines;
  }
  // The first line of that kind, waited for; empty after the timeout.
  std::vector<std::string> WaitForLine(const std::string& kind, size_t count = 1) const {
    e2e::WaitFor([&] { return Lines(kind).size() >= count; });
    std::vector<std::vector<std::string>> lines = Lines(kind);
    // count is one-based: 2 returns lines[1], the second line of that kind.
    return lines.size() >= count ? lines[count - 1] : std::vector<std::string>();
  }

  // Takes over the handle and closes it, so the caller must not use it afterwards.
  static void EndProcess(HANDLE process) {
    if (!process) return;
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process, 1);
      // TerminateProcess only starts the ending; the wait keeps the process from still holding its
      // files when the test folders are removed.
      WaitForSingleObject(process, e2e::DefaultTimeout);
    }
    CloseHandle(process);
  }

  // Needs a successful Start. The process handle stays open, so the destructor later finds the
  // host ended and merely closes the handle.
  bool End() {
    PostMessageA(window_, WM_CLOSE, 0, 0);
    return WaitForSingleObject(process_, e2e::DefaultTimeout) == WAIT_OBJECT_0;
  }

 private:
  std::string log_;
  HANDLE process_ = nullptr;
  HWND window_ = nullptr;
};

// A window of another program, next in line for the activation when Quillbox's window goes:
// the host gets the focus back only if Quillbox hands it over.
class Bystander {
 public:
  Bystander() {
    // A window's messages go to the thread that created it, so creation, message loop and
    // destruction all take place on this one thread.
    thread_ = std::thread([this] {
      window_ = CreateWindowExA(0, "Static", "Bystander", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300, 200, 120,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
      // Set after window_: the atomic store makes the handle visible to the test thread that waits
      // for the flag.
      ready_ = true;
      MSG message;
      while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // DestroyWindow works only on the window's own thread, which is why the destructor posts a
        // message instead of calling it.
        if (message.message == WM_APP) DestroyWindow(window_);
        DispatchMessageA(&message);
        // Nothing here posts WM_QUIT, so the loop has to end by itself once the window is gone;
        // otherwise join would wait forever.
        if (!IsWindow(window_)) break;
      }
    });
    e2e::WaitFor([this] { return ready_.load(); });
    e2e::BringToFront(window_);
  }
  ~Bystander() {
    PostMessageA(window_, WM_APP, 0, 0);
    thread_.join();
  }

 private:
  std::thread thread_;
  std::atomic<bool> ready_{false};
  HWND window_ = nullptr;
};

class HostProtocol : public ::testing::Test {
 protected:
  // Prepares the files and settings but starts no process, so that each test can choose how host
  // and Quillbox come up.
  void SetUp() override {
    e2e::RegisterStandInInstallation();
    archive_ = scratch_ / "Templates.zip";
    zipfix::Write(archive_, {zipfix::Stored("Greeting.pb", PlainTemplate),
                             zipfix::Stored("Unicode.pb", std::string("\xEF\xBB\xBF") + Utf8Body)});
    program_.WriteSettings(e2e::ReopenArchiveSettings(archive_));
  }

  // Quillbox started as a plug-in of the running host.
  void StartPlugin() {
    // The host comes first because its window handle is part of Quillbox's command line, the word
    // "Ozmire" followed by the decimal handle.
    ASSERT_TRUE(host_.Start());
    ASSERT_TRUE(app_.Start(program_, "Ozmire " + Decimal(host_.Window())));
  }

  // Selects the top-level tree item with that text, which shows its template.
  void ShowTemplate(const std::string& name, const std::string& expectedText) {
    HWND tree = app_.Control(ArchiveTree);
    ASSERT_TRUE(e2e::WaitFor([&] { return !app_.TreeItems(tree).empty(); }));
    std::vector<e2e::TreeItem> items = app_.TreeItems(tree);
    // Walks the siblings in step with the item list, which fits because both templates lie at the
    // top level of the archive. A name that is not found runs past the last sibling, and item
    // becomes 0.
    LRESULT item = e2e::Send(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    for (size_t i = 0; i < items.size() && items[i].text != name; ++i)
      item = e2e::Send(tree, TVM_GETNEXTITEM, TVGN_NEXT, item);
    ASSERT_NE(item, 0) << name;
    e2e::Send(tree, TVM_SELECTITEM, TVGN_CARET, item);
    HWND view = app_.Control(CodeView);
    ASSERT_TRUE(e2e::WaitFor([&] { return app_.CodeViewText(view) == expectedText; })) << name;
  }

  // True only if both show; false may still mean that one is visible, so the test for hidden
  // buttons asks for each separately.
  bool HostButtonsVisible() const {
    return IsWindowVisible(app_.Control(CopyToHostButton)) && IsWindowVisible(app_.Control(NewTabInHostButton));
  }

  // The order of these members counts: host_ takes its log path from scratch_, and destruction
  // runs backwards, so Quillbox and the host are ended before the folder with the log goes.
  TestFolder scratch_;
  std::string archive_;
  e2e::ProgramFolder program_;
  HostEditor host_{scratch_ / "host.log"};
  e2e::QuillboxProcess app_;
};

TEST_F(HostProtocol, HostStartsQuillboxWhichAnnouncesItsMainWindow) {
  ASSERT_TRUE(host_.Start(program_.ExePath()));
  std::vector<std::string> started = host_.WaitForLine("started");
  ASSERT_EQ(started.size(), 2u);
  std::vector<std::string> announce = host_.WaitForLine("announce");
  ASSERT_EQ(announce.size(), 3u);
  EXPECT_EQ(announce[1], "0");
  HWND announced = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::stoul(announce[2])));
  DWORD owner = 0;
  GetWindowThreadProcessId(announced, &owner);
  // Ties the two log lines together: the announced window must belong to the very process the host
  // started.
  EXPECT_EQ(std::to_string(owner), started[1]);
  EXPECT_EQ(e2e::WindowText(announced), "Quillbox");
  // A close that arrives while the archive is still loading is dropped, so ask until it ends.
  EXPECT_TRUE(e2e::WaitFor([&] {
    PostMessageA(announced, WM_CLOSE, 0, 0);
    Sleep(200);
    return !host_.Lines("exited").empty();
  }));
  EXPECT_EQ(host_.WaitForLine("exited"), (std::vector<std::string>{"exited", "0"}));
  // Several WM_CLOSE messages may have been posted above, yet the host must hear of the closing
  // just once.
  EXPECT_EQ(host_.Lines("closing").size(), 1u);
}

TEST_F(HostProtocol, ButtonsDeliverTheShownTemplateExactly) {
  StartPlugin();
  EXPECT_TRUE(HostButtonsVisible());
  EXPECT_EQ(host_.WaitForLine("announce"), (std::vector<std::string>{"announce", "0", Decimal(app_.MainWindow())}));

  // Nothing is shown yet: nothing is sent.
  e2e::ClickButton(app_.Control(CopyToHostButton));
  ShowTemplate("Greeting.pb", PlainTemplate);
  e2e::ClickButton(app_.Control(CopyToHostButton));
  std::string plain = PlainTemplate;
  // The size includes the closing zero byte, hence the "00" after the text. This button's message
  // carries 2, the new-tab button's below carries 5.
  EXPECT_EQ(host_.WaitForLine("copydata"),
            (std::vector<std::string>{"copydata", Decimal(app_.MainWindow()), "2", std::to_string(plain.size() + 1),
                                      Hex(plain) + "00"}));

  ShowTemplate("Unicode.pb", Utf8Body);
  e2e::ClickButton(app_.Control(NewTabInHostButton));
  std::string utf8 = Utf8Body;
  // The mark in front of the archived text must not be sent: 18 bytes of text plus the zero byte
  // make 19.
  EXPECT_EQ(host_.WaitForLine("copydata", 2),
            (std::vector<std::string>{"copydata", Decimal(app_.MainWindow()), "5", std::to_string(utf8.size() + 1),
                                      Hex(utf8) + "00"}));
  EXPECT_EQ(host_.Lines("copydata").size(), 2u);  // the click on the empty view sent nothing

  // Created before Quillbox is brought to the front, so that it lies directly behind Quillbox when
  // that closes.
  Bystander bystander;
  ASSERT_TRUE(e2e::BringToFront(app_.MainWindow()));
  ASSERT_TRUE(app_.Close());
  std::vector<std::string> closing = host_.WaitForLine("closing");
  EXPECT_EQ(closing, (std::vector<std::string>{"closing", "0", "0", "focus", "1", "foreground", "1"}));
}

TEST_F(HostProtocol, HostGoneHidesBothButtonsAtTheFirstClick) {
  StartPlugin();
  ShowTemplate("Greeting.pb", PlainTemplate);
  ASSERT_TRUE(host_.End());
  EXPECT_TRUE(HostButtonsVisible());  // nobody has noticed yet
  e2e::ClickButton(app_.Control(NewTabInHostButton));
  EXPECT_TRUE(e2e::WaitFor([&] {
    return !IsWindowVisible(app_.Control(CopyToHostButton)) && !IsWindowVisible(app_.Control(NewTabInHostButton));
  }));
  EXPECT_TRUE(host_.Lines("copydata").empty());
  EXPECT_EQ(app_.FindWindowTitled("ERROR"), nullptr);  // no message
  ASSERT_TRUE(app_.Close());
  EXPECT_EQ(app_.ExitCode(), 0u);
}

TEST_F(HostProtocol, NormalModePostsNothing) {
  // The host runs although Quillbox is not told of it; without a host to write the log, the empty
  // lists below would prove nothing.
  ASSERT_TRUE(host_.Start());
  ASSERT_TRUE(app_.Start(program_));
  EXPECT_FALSE(IsWindowVisible(app_.Control(CopyToHostButton)));
  EXPECT_FALSE(IsWindowVisible(app_.Control(NewTabInHostButton)));
  ShowTemplate("Greeting.pb", PlainTemplate);
  ASSERT_TRUE(app_.Close());
  // A message posted last would have arrived by the time the host answers this one.
  e2e::Send(host_.Window(), WM_NULL);
  EXPECT_TRUE(host_.Lines("announce").empty());
  EXPECT_TRUE(host_.Lines("copydata").empty());
  EXPECT_TRUE(host_.Lines("closing").empty());
}

std::string ClipboardText() {
  std::string text;
  // A busy clipboard gives a text no template matches, so a polling caller simply tries again.
  if (!OpenClipboard(nullptr)) return "<clipboard busy>";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
      // Copied while locked, since the memory belongs to the clipboard and the pointer holds only
      // until the unlock.
      text = bytes;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

TEST_F(HostProtocol, CopyToClipboardTakesTheWholeText) {
  ASSERT_TRUE(app_.Start(program_));
  ShowTemplate("Greeting.pb", PlainTemplate);
  // Emptied first, so that the same text left by an earlier run cannot pass for a fresh copy.
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  e2e::ClickButton(app_.Control(CopyToClipboardButton));
  EXPECT_TRUE(e2e::WaitFor([] { return ClipboardText() == PlainTemplate; })) << ClipboardText();
  ASSERT_TRUE(app_.Close());
}

}  // namespace
