// Names in every script, end to end: Quillbox.exe runs from a folder named in scripts that no one
// ANSI code page holds together, reopens an archive in such a folder, and the test reads its tree,
// results list, captions and status bar from outside with the Unicode messages. Each kind of
// stored name has a folder of its own in the archive. The test runs on every system: Western,
// Russian, Chinese and German (support/system_locales.h).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "shell/main_window_controls.h"
#include "support/e2e_driver.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

constexpr uint16_t Utf8Flag = 1 << 11;
constexpr UINT SciGetSelectionStart = 2143;
constexpr UINT SciGetSelectionEnd = 2145;

struct Template {
  zipfix::Entry entry;
  std::string path;  // as the tree shows it, folders joined by '/'
};

Template Flagged(const std::string& name, const std::string& text) {
  zipfix::Entry entry = zipfix::Stored(name, text);
  entry.flags = Utf8Flag;
  return {entry, name};
}

// A name stored without the flag in the running system's OEM code page, as a Windows tool of that
// system writes it; not valid UTF-8, so it is read in that code page.
Template OemTemplate() {
  struct Oem {
    UINT codePage;
    const char* stored;
    const char* shown;
  } const names[] = {
      {437, "OEM/Caf\x82 \x9D.pb", "OEM/Caf\xC3\xA9 \xC2\xA5.pb"},                     // Café ¥
      {850, "OEM/Caf\x82 \x9D.pb", "OEM/Caf\xC3\xA9 \xC3\x98.pb"},                     // Café Ø
      {866, "OEM/\x8C\xA8\xE0.pb", "OEM/\xD0\x9C\xD0\xB8\xD1\x80.pb"},                  // Мир
      {936, "OEM/\xD6\xD0\xCE\xC4.pb", "OEM/\xE4\xB8\xAD\xE6\x96\x87.pb"},             // 中文
  };
  for (const Oem& oem : names)
    if (oem.codePage == GetOEMCP()) return {zipfix::Stored(oem.stored, "; oem\r\n"), oem.shown};
  ADD_FAILURE() << "no OEM fixture for code page " << GetOEMCP();
  return {zipfix::Stored("OEM/none.pb", "; oem\r\n"), "OEM/none.pb"};
}

const std::string Window = "\xE7\xAA\x97\xE5\x8F\xA3";                          // 窗口
const std::string Okno = "\xD0\x9E\xD0\xBA\xD0\xBD\xD0\xBE";                     // Окно
const std::string Parathyro = "\xCE\xA0\xCE\xB1\xCF\x81\xCE\xAC\xCE\xB8\xCF\x85\xCF\x81\xCE\xBF";  // Παράθυρο
const std::string Abg = "\xCE\xB1\xCE\xB2\xCE\xB3";                              // αβγ
const std::string One = "01_A0_\xE4\xB8\x80.pb", Two = "01_A0_\xE4\xBA\x8C.pb";  // 一, 二
const std::string Ellinika = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC.pb";  // Ελληνικά.pb

std::vector<Template> Templates() {
  Template field{zipfix::Stored("Field/_.pb", "; field\r\n"), "Field/" + Ellinika};
  field.entry.extra = zipfix::UnicodePathField("Field/_.pb", field.path);
  return {
      Flagged("\xE6\xA8\xA1\xE6\x9D\xBF/" + Window + ".pb", "; zh\r\n"),                        // 模板/窗口.pb
      Flagged("\xD0\xA8\xD0\xB0\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBD\xD1\x8B/" + Okno + ".pb", "; ru\r\n"),  // Шаблоны/Окно.pb
      Flagged("\xCE\xA0\xCF\x81\xCF\x8C\xCF\x84\xCF\x85\xCF\x80\xCE\xB1/" + Parathyro + ".pb",      // Πρότυπα/Παράθυρο.pb
              "\xEF\xBB\xBF; " + Parathyro + " " + Abg + "\r\n"),
      {zipfix::Stored("Linux/Caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87.pb", "; linux\r\n"),
       "Linux/Caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87.pb"},                                          // unflagged UTF-8
      Flagged("Same/" + Two, "; two\r\n"),
      Flagged("Same/" + One, "; one\r\n"),
      field,
      OemTemplate(),
  };
}

// The tree those templates make: folders in the order of their UTF-8 bytes.
std::vector<std::pair<std::string, int>> ExpectedTree(const std::string& oemName) {
  return {
      {"Field", 0}, {Ellinika, 1},
      {"Linux", 0}, {"Caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87.pb", 1},
      {"OEM", 0}, {oemName, 1},
      {"Same", 0}, {One, 1}, {Two, 1},
      {"\xCE\xA0\xCF\x81\xCF\x8C\xCF\x84\xCF\x85\xCF\x80\xCE\xB1", 0}, {Parathyro + ".pb", 1},
      {"\xD0\xA8\xD0\xB0\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBD\xD1\x8B", 0}, {Okno + ".pb", 1},
      {"\xE6\xA8\xA1\xE6\x9D\xBF", 0}, {Window + ".pb", 1},
  };
}

std::string NamePart(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

class NamesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::RegisterStandInInstallation();
    templates = Templates();
    std::vector<zipfix::Entry> entries;
    for (const Template& t : templates) entries.push_back(t.entry);
    zipfix::Write(archive, entries);
    // The settings name the archive in UTF-8, behind the mark, and ask for the tree in the names'
    // byte order: the same on every system, where Explorer's follows each system's collation.
    program.WriteSettings("\xEF\xBB\xBF" + e2e::ReopenArchiveSettings(archive) + "Option_TreeOrder = 1\r\n" +
                          "[Favorites]\r\nFavCount = 1\r\nFAV_1 = " + archive + "\r\n");
    ASSERT_TRUE(app.Start(program));
    tree = app.Control(ArchiveTree);
    view = app.Control(CodeView);
    results = app.Control(ResultsList);
    statusBar = app.StatusBar();
    ASSERT_TRUE(tree && view && results && statusBar);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::Send(tree, TVM_GETCOUNT) == 15; })) << e2e::WindowText(statusBar);
  }

  std::string Text(int control) const { return e2e::WindowText(app.Control(control)); }
  std::string SelectedTreePath() const { return app.SelectedTreePath(tree); }
  // The template's own text, as the code view shows it (without a UTF-8 mark).
  static std::string Shown(const Template& t) {
    const std::string& data = t.entry.data;
    return data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? data.substr(3) : data;
  }
  const Template& Named(const std::string& path) const {
    for (const Template& t : templates)
      if (t.path == path) return t;
    ADD_FAILURE() << "no template " << path;
    return templates.front();
  }
  // Types the text into the search field as a user would, and searches with Enter.
  void Search(const std::string& text, bool namesOnly) {
    // The search reads the options' states; set without a click, they leave the focus alone.
    e2e::Send(app.Control(OnlyInFilenameOption), BM_SETCHECK, namesOnly ? BST_CHECKED : BST_UNCHECKED);
    e2e::Send(app.Control(InWholeTextOption), BM_SETCHECK, namesOnly ? BST_UNCHECKED : BST_CHECKED);
    HWND field = app.Control(SearchTextField);
    e2e::SetTextOf(field, "");
    FocusInto(field);
    e2e::TypeText(text);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(field) == text; })) << e2e::WindowText(field);
    e2e::ClickButton(app.Control(SearchButton));
  }
  // The field takes the focus when it is clicked (the search has just hidden the button that had it).
  void FocusInto(HWND field) {
    ASSERT_TRUE(e2e::BringToFront(app.MainWindow()));
    PostMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(field, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    DWORD thread = GetWindowThreadProcessId(field, nullptr);
    ASSERT_TRUE(e2e::WaitFor([&] {
      GUITHREADINFO gui{};
      gui.cbSize = sizeof gui;
      return GetGUIThreadInfo(thread, &gui) && gui.hwndFocus == field;
    }));
  }
  // status: what the status bar says then; by default that the template was loaded (a search
  // or a step through the results says how many were found or where it is instead).
  bool Shows(const std::string& path, const std::string& status = "") const {
    const Template& t = Named(path);
    return app.CodeViewText(view) == Shown(t) && Text(CodeFrame) == NamePart(path) &&
           e2e::WindowText(statusBar) == (status.empty() ? "File '" + path + "' loaded" : status);
  }

  TestFolder archives{"\xD0\x90\xD1\x80\xD1\x85\xD0\xB8\xD0\xB2 \xE6\xA8\xA1\xE6\x9D\xBF \xCE\x91\xCF\x81\xCF\x87\xCE\xB5\xCE\xAF\xCE\xBF"};  // Архив 模板 Αρχείο
  std::string archive = archives / "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80\xD1\x8B & \xE4\xB8\xAD\xE6\x96\x87.zip";  // Примеры & 中文.zip
  // Its own copies of the libraries, loaded from there.
  e2e::ProgramFolder program{true, "Quillbox \xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD0\xB0 \xE7\xA8\x8B\xE5\xBA\x8F"};  // Программа 程序
  e2e::QuillboxProcess app;
  std::vector<Template> templates;
  HWND tree = nullptr, view = nullptr, results = nullptr, statusBar = nullptr;
};

}  // namespace

TEST_F(NamesEndToEnd, EveryNameAsItIsOnEverySystem) {
  // The tree, its captions and the status bar.
  std::vector<e2e::TreeItem> items = app.TreeItems(tree);
  std::vector<std::pair<std::string, int>> shown;
  for (const e2e::TreeItem& item : items) shown.emplace_back(item.text, item.depth);
  EXPECT_EQ(shown, ExpectedTree(NamePart(templates.back().path)));
  EXPECT_EQ(Text(ArchivePathField), archive);
  EXPECT_EQ(Text(ArchiveFrame), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80\xD1\x8B - \xE4\xB8\xAD\xE6\x96\x87.zip");
  EXPECT_EQ(e2e::WindowText(statusBar), "'" + archive + "' loaded");

  // Every template node shows its own template, named in the frame and the status bar.
  for (const Template& t : templates) {
    std::string folder = t.path.substr(0, t.path.find('/'));
    HTREEITEM node = nullptr;
    for (size_t i = 0; i + 1 < items.size(); ++i)
      if (items[i].depth == 0 && items[i].text == folder)
        for (size_t j = i + 1; j < items.size() && items[j].depth == 1; ++j)
          if (items[j].text == NamePart(t.path)) node = items[j].handle;
    ASSERT_NE(node, nullptr) << t.path;
    e2e::Send(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
    EXPECT_TRUE(e2e::WaitFor([&] { return Shows(t.path); }, 3000))
        << t.path << ": " << Text(CodeFrame) << " / " << e2e::WindowText(statusBar);
  }

  // File names, typed in any script; Cyrillic letter case folds.
  Search("\xD0\xBE\xD0\x9A\xD0\xBD\xD0\xBE", true);  // оКно
  ASSERT_TRUE(e2e::WaitFor([&] { return app.ListRows(results).size() == 1; })) << e2e::WindowText(statusBar);
  EXPECT_EQ(app.ListRows(results), std::vector<std::string>{Okno + ".pb"});
  std::string okno = "\xD0\xA8\xD0\xB0\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBD\xD1\x8B/" + Okno + ".pb";
  EXPECT_TRUE(e2e::WaitFor([&] { return Shows(okno, "1 template found") && SelectedTreePath() == okno; }, 3000)) << SelectedTreePath();

  // Two names that differ in one character are two results, each leading to its own template.
  Search("01_A0_", true);
  ASSERT_TRUE(e2e::WaitFor([&] { return app.ListRows(results).size() == 2; })) << e2e::WindowText(statusBar);
  EXPECT_EQ(app.ListRows(results), (std::vector<std::string>{Two, One}));  // the archive's order
  EXPECT_TRUE(e2e::WaitFor([&] { return Shows("Same/" + Two, "2 templates found") && SelectedTreePath() == "Same/" + Two; }, 3000));
  e2e::ClickButton(app.Control(NextFileButton));
  EXPECT_TRUE(e2e::WaitFor([&] { return Shows("Same/" + One, "Result 2 of 2") && SelectedTreePath() == "Same/" + One; }, 3000))
      << SelectedTreePath();

  // The whole text of a template marked as UTF-8, with the first hit (the first word) selected.
  Search(Parathyro + " " + Abg, false);
  ASSERT_TRUE(e2e::WaitFor([&] { return app.ListRows(results).size() == 1; })) << e2e::WindowText(statusBar);
  EXPECT_EQ(app.ListRows(results), std::vector<std::string>{Parathyro + ".pb"});
  long end = static_cast<long>(2 + Parathyro.size());
  EXPECT_TRUE(e2e::WaitFor([&] {
    return app.SciCall(view, SciGetSelectionStart, 0, 0) == 2 && app.SciCall(view, SciGetSelectionEnd, 0, 0) == end;
  }, 3000));

  // The settings keep every path: in UTF-8 behind the mark, as no ANSI code page holds them.
  ASSERT_TRUE(app.Close());
  std::string ini = program.ReadSettings();
  EXPECT_EQ(ini.compare(0, 3, "\xEF\xBB\xBF"), 0);
  EXPECT_NE(ini.find("LastArchive = " + archive + "\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("FAV_1 = " + archive + "\r\n"), std::string::npos) << ini;
}
