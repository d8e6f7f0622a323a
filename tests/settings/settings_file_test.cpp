// Quillbox.ini: the reader's rules, the exact bytes written, and load/save round trips.
// Text in these tests assumes Wine's default ANSI code page 1252.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "settings/color_import.h"
#include "settings/key_value_file.h"
#include "settings/settings.h"
#include "support/system_locales.h"
#include "support/test_folder.h"

namespace {

KeyValueFile Parsed(const std::string& bytes) {
  KeyValueFile file;
  file.Load(bytes);
  return file;
}

TEST(KeyValueFile, GroupsAndKeysIgnoreLetterCase) {
  KeyValueFile file = Parsed("[OPTIONS]\r\nenablesyntaxcoloring = 0\r\nLastArchive = C:\\a.zip\r\n");
  ASSERT_TRUE(file.SelectGroup("Options"));
  EXPECT_EQ(file.ReadNumber("EnableSyntaxColoring", 1), 0);
  EXPECT_EQ(file.ReadString("LASTARCHIVE", ""), "C:\\a.zip");
}

TEST(KeyValueFile, NumbersReadAsAtoiDoes) {
  KeyValueFile file = Parsed(
      "[G]\nempty =\nword = abc\nsigned = -65535\nplus = +7\ntail = 12abc\nspaced = 3 4\nbig = 2147483647\n");
  ASSERT_TRUE(file.SelectGroup("G"));
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"empty", 0}, {"word", 0}, {"signed", -65535}, {"plus", 7},
               {"tail", 12}, {"spaced", 3}, {"big", 2147483647}, {"missing", 42}};
  for (const Case& c : cases) EXPECT_EQ(file.ReadNumber(c.key, 42), c.expected) << c.key;
  EXPECT_TRUE(file.HasKey("empty"));
  EXPECT_FALSE(file.HasKey("missing"));
}

TEST(KeyValueFile, LineRules) {
  KeyValueFile file = Parsed(
      "; comment\r\n"
      "\t [Paths] trailing text\r\n\r\n\n"
      "plain=C:\\x\r\n"                 // no blanks around "="
      "  spaced \t=\t  C:\\y \t \r\n"   // blanks and tabs never belong to key or value
      ";hidden = 1\r"                   // a comment, not a key
      "a = 1 = 2\n"                     // the first "=" splits
      "nokey line  \r\n"                // no "=": whole line is the key, value empty
      "dup = first\r\n"
      "DUP = second\r\n"
      "[Other]\r\n"
      "only = there\r\n"
      "[paths]\r\n"
      "late = ignored\r\n");
  ASSERT_TRUE(file.SelectGroup("Paths"));
  EXPECT_EQ(file.ReadString("plain", "-"), "C:\\x");
  EXPECT_EQ(file.ReadString("spaced", "-"), "C:\\y");
  EXPECT_EQ(file.ReadString(";hidden", "-"), "-");
  EXPECT_EQ(file.ReadString("hidden", "-"), "-");
  EXPECT_EQ(file.ReadString("a", "-"), "1 = 2");
  EXPECT_TRUE(file.HasKey("nokey line"));
  EXPECT_EQ(file.ReadString("nokey line", "-"), "");
  EXPECT_EQ(file.ReadString("dup", "-"), "first");
  EXPECT_EQ(file.ReadString("only", "-"), "-");  // belongs to the next group
  EXPECT_EQ(file.ReadString("late", "-"), "-");  // only the first [Paths] counts
  EXPECT_EQ(file.KeysOfGroup(), (std::vector<std::string>{"plain", "spaced", "a", "nokey line", "dup", "DUP"}));
}

TEST(KeyValueFile, MissingGroupGivesDefaults) {
  KeyValueFile file = Parsed("[A]\nkey = 1\n");
  EXPECT_FALSE(file.SelectGroup("B"));
  EXPECT_EQ(file.ReadNumber("key", 5), 5);
  EXPECT_EQ(file.ReadString("key", "d"), "d");
  EXPECT_TRUE(file.KeysOfGroup().empty());
  // Keys before any group line belong to no group.
  KeyValueFile loose = Parsed("key = 1\n");
  EXPECT_FALSE(loose.SelectGroup(""));
}

// Values come out as UTF-8 from both kinds of file (code page 1252 assumed for ANSI files).
TEST(KeyValueFile, MarkedAndAnsiFilesGiveUtf8Values) {
  KeyValueFile file = Parsed("\xEF\xBB\xBF[Options]\r\nPath = C:\\Caf\xC3\xA9\\\xE4\xB8\xAD.zip  \r\n");
  ASSERT_TRUE(file.SelectGroup("options"));
  EXPECT_EQ(file.ReadString("path", ""), "C:\\Caf\xC3\xA9\\\xE4\xB8\xAD.zip");
  KeyValueFile ansi = Parsed("[Options]\r\nPath = Caf\xE9\r\nTwo = Caf\xC3\xA9\r\n");
  ansi.SelectGroup("Options");
  EXPECT_EQ(ansi.ReadString("Path", ""), "Caf\xC3\xA9");
  // Without the mark, bytes that look like UTF-8 are ANSI text all the same.
  EXPECT_EQ(ansi.ReadString("Two", ""), "Caf\xC3\x83\xC2\xA9");
  // A file of just the mark (not longer than 2 bytes after it counts) holds nothing.
  EXPECT_FALSE(Parsed("\xEF\xBB\xBF").SelectGroup("Options"));
}

TEST(KeyValueFile, OpenReportsMissingFile) {
  TestFolder folder;
  KeyValueFile file;
  EXPECT_FALSE(file.Open(folder / "none.ini"));
  WriteFileBytes(folder / "x.ini", "[G]\nk = v\n");
  ASSERT_TRUE(file.Open(folder / "x.ini"));
  ASSERT_TRUE(file.SelectGroup("G"));
  EXPECT_EQ(file.ReadString("k", ""), "v");
}

// Junk lines of a group no one reads, to make a file of about `bytes` bytes.
std::string Padding(const char* group, size_t bytes) {
  std::string text = std::string("[") + group + "]\r\n";
  for (int n = 0; text.size() < bytes; ++n) text += "entry" + std::to_string(n) + " = some text of no use\r\n";
  return text;
}

TEST(KeyValueFile, FileOfAnySizeIsReadPieceByPiece) {
  TestFolder folder;
  // A key line across the boundary of the reader's 64 KB pieces, with its CR and LF apart too;
  // the group that matters comes after more than 16 MB.
  std::string text = "[First]\r\n";
  text += std::string(65536 - text.size() - 4, ';') + "\r\n";
  text += "key = across";                           // from 2 bytes before the first boundary
  text += std::string(2 * 65536 - 1 - text.size(), ' ');  // trailing blanks, not part of the value
  text += "\r\n";                                   // CR ends the second piece, LF begins the third
  text += Padding("Junk", 17 * 1024 * 1024) + "[First]\r\nkey = again\r\n[Last]\r\nend = found\r\n";
  WriteFileBytes(folder / "big.ini", text);
  KeyValueFile file;
  ASSERT_TRUE(file.Open(folder / "big.ini"));
  ASSERT_TRUE(file.SelectGroup("First"));
  EXPECT_EQ(file.ReadString("key", "-"), "across");
  ASSERT_TRUE(file.SelectGroup("Last"));
  EXPECT_EQ(file.ReadString("end", "-"), "found");
  EXPECT_EQ(file.KeysOfGroup(), std::vector<std::string>{"end"});
}

const char FreshFile[] =
    "; Quillbox\r\n"
    "[Options]\r\n"
    "EnableSyntaxColoring = 1\r\n"
    "ImportColorsFromPBPrefs = 0\r\n"
    "Default_SearchOnlyInFilenames = 0\r\n"
    "Default_SearchCaseSensitive = 0\r\n"
    "Default_WholeWords = 0\r\n"
    "Option_ReloadLastArchive = 0\r\n"
    "ArchiveDefaultPath = C:\\PureBasic\\\r\n"
    "LastArchive = \r\n"
    "UncommentTagsBeforeCompile = 0\r\n"
    "Option_TreeOrder = 0\r\n"
    "Option_SearchThreads = 0\r\n"
    "ColorSchemeFile = \r\n"
    "LastTemplate = \r\n"
    "LastTemplateSelStart = 0\r\n"
    "LastTemplateSelEnd = 0\r\n"
    "LastTemplateFirstLine = 0\r\n"
    "[Window]\r\n"
    "LastWindowX = -65535\r\n"
    "LastWindowY = -65535\r\n"
    "LastWindowH = 583\r\n"
    "LastWindowW = 682\r\n"
    "AlwaysOnTop = 0\r\n"
    "WindowZoomed = 0\r\n"
    "Window_SplitLeftRight = 0\r\n"
    "Window_SplitTreeResults = 0\r\n"
    "[Favorites]\r\n"
    "FavCount = 0\r\n"
    "[Recent]\r\n"
    "RecentCount = 0\r\n";

SettingsRecord DefaultsWithPath(const std::string& defaultPath) {
  SettingsRecord record;
  record.ArchiveDefaultPath = defaultPath;
  return record;
}

TEST(SettingsText, FreshSave) {
  EXPECT_EQ(FormatSettingsText(DefaultsWithPath("C:\\PureBasic\\"), {}), FreshFile);
}

TEST(SettingsText, EveryFieldAndFavorites) {
  SettingsRecord s;
  s.EnableSyntaxColoring = 0;
  s.ImportColorsFromPBPrefs = 1;
  s.Default_SearchOnlyInFilenames = 1;
  s.Default_SearchCaseSensitive = 1;
  s.Default_WholeWords = 1;
  s.Option_ReloadLastArchive = 2;
  s.ArchiveDefaultPath = "";
  s.LastArchive = "D:\\t\\Last one.zip";
  s.UncommentTagsBeforeCompile = 1;
  s.Option_TreeOrder = 1;
  s.Option_SearchThreads = 3;
  s.ColorSchemeFile = "C:\\Schemes\\Dark.prefs";
  s.LastTemplate = "Gadgets\\Canvas.pb";
  s.LastTemplateSelStart = 120;
  s.LastTemplateSelEnd = 131;
  s.LastTemplateFirstLine = 40;
  s.LastWindowX = -8;
  s.LastWindowY = 10;
  s.LastWindowH = 700;
  s.LastWindowW = 900;
  s.AlwaysOnTop = 1;
  s.WindowZoomed = 1;
  s.Window_SplitLeftRight = 250;
  s.Window_SplitTreeResults = 310;
  s.RecentArchives = {"D:\\t\\Last one.zip", "D:\\Templates\\"};
  std::vector<Favorite> favorites = {MakeFavorite("C:\\a\\One.zip"), MakeFavorite("E:/b/Two.zip")};
  EXPECT_EQ(FormatSettingsText(s, favorites),
            "; Quillbox\r\n[Options]\r\nEnableSyntaxColoring = 0\r\nImportColorsFromPBPrefs = 1\r\n"
            "Default_SearchOnlyInFilenames = 1\r\nDefault_SearchCaseSensitive = 1\r\nDefault_WholeWords = 1\r\n"
            "Option_ReloadLastArchive = 2\r\n"
            "ArchiveDefaultPath = \r\nLastArchive = D:\\t\\Last one.zip\r\nUncommentTagsBeforeCompile = 1\r\n"
            "Option_TreeOrder = 1\r\nOption_SearchThreads = 3\r\nColorSchemeFile = C:\\Schemes\\Dark.prefs\r\n"
            "LastTemplate = Gadgets\\Canvas.pb\r\nLastTemplateSelStart = 120\r\nLastTemplateSelEnd = 131\r\n"
            "LastTemplateFirstLine = 40\r\n"
            "[Window]\r\nLastWindowX = -8\r\nLastWindowY = 10\r\nLastWindowH = 700\r\nLastWindowW = 900\r\n"
            "AlwaysOnTop = 1\r\nWindowZoomed = 1\r\nWindow_SplitLeftRight = 250\r\nWindow_SplitTreeResults = 310\r\n"
            "[Favorites]\r\nFavCount = 2\r\nFAV_1 = C:\\a\\One.zip\r\nFAV_2 = E:/b/Two.zip\r\n"
            "[Recent]\r\nRecentCount = 2\r\nRECENT_1 = D:\\t\\Last one.zip\r\nRECENT_2 = D:\\Templates\\\r\n");
  EXPECT_EQ(favorites[0].Name, "One.zip");
  EXPECT_EQ(favorites[1].Name, "Two.zip");
}

// Load and save against a program folder of the test's own.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    Env.ProgramFolder = folder_.Path();
    Settings = DefaultsWithPath("C:\\PureBasic\\");
  }
  std::string Ini() const { return folder_ / "Quillbox.ini"; }
  std::string Archive(const std::string& name, const std::string& bytes = "PK") const {
    WriteFileBytes(folder_ / name, bytes);
    return folder_ / name;
  }
  std::vector<std::string> FavoritePaths() const {
    std::vector<std::string> paths;
    for (const Favorite& f : Favorites) paths.push_back(f.Path);
    return paths;
  }

  TestFolder folder_;
};

TEST_F(SettingsFile, NoFileKeepsDefaultsAndSaveWritesFreshFile) {
  Favorites.push_back(MakeFavorite("left over"));
  LoadSettings();
  EXPECT_TRUE(Favorites.empty());
  EXPECT_EQ(Settings.EnableSyntaxColoring, 1);
  EXPECT_EQ(Settings.LastWindowX, PositionNotSet);
  EXPECT_EQ(Settings.LastWindowW, 682);
  EXPECT_EQ(Settings.ArchiveDefaultPath, "C:\\PureBasic\\");
  SaveSettings();
  EXPECT_EQ(ReadFileBytes(Ini()), FreshFile);
  EXPECT_FALSE(FileExists(Ini() + ".tmp"));
}

TEST_F(SettingsFile, HandWrittenFileReadByTheRules) {
  WriteFileBytes(Ini(),
                 "[WINDOW]\nlastwindowx=12\n  LastWindowY\t=\t-3 \nLastWindowH =\nlastWindoww = wide\n"
                 "; my note\n[options]\nARCHIVEDEFAULTPATH = D:\\Zips\\   \nunknown = 5\n"
                 "EnableSyntaxColoring = 0\n");
  LoadSettings();
  EXPECT_EQ(Settings.LastWindowX, 12);
  EXPECT_EQ(Settings.LastWindowY, -3);
  EXPECT_EQ(Settings.LastWindowH, 0);  // present but empty: 0, not the default
  EXPECT_EQ(Settings.LastWindowW, 0);  // non-numeric: 0
  EXPECT_EQ(Settings.AlwaysOnTop, 0);
  EXPECT_EQ(Settings.ArchiveDefaultPath, "D:\\Zips\\");
  EXPECT_EQ(Settings.EnableSyntaxColoring, 0);
  EXPECT_EQ(Settings.LastArchive, "");        // missing: default
  EXPECT_EQ(Settings.Default_SearchCaseSensitive, 0);
  SaveSettings();
  std::string saved = ReadFileBytes(Ini());
  EXPECT_EQ(saved.find("my note"), std::string::npos);  // rewritten from memory only
  EXPECT_EQ(saved.find("unknown"), std::string::npos);
  EXPECT_NE(saved.find("\r\nLastWindowX = 12\r\nLastWindowY = -3\r\nLastWindowH = 0\r\n"), std::string::npos);
}

// A favourite is kept while it names an archive or a folder of templates.
TEST_F(SettingsFile, VanishedFavoritesDroppedAndRenumbered) {
  std::string one = Archive("One.zip");
  std::string three = Archive("Three.zip");
  std::string empty = Archive("Empty.zip", "");
  WriteFileBytes(Ini(), "[Favorites]\r\nFavCount = 5\r\nFAV_1 = " + one + "\r\nFAV_2 = " + folder_.Path() +
                            "Gone.zip\r\nFAV_3 = " + three + "\r\nfav_4 = " + empty + "\r\nFAV_5 = " +
                            folder_.Path() + "\r\n");
  LoadSettings();
  ASSERT_EQ(FavoritePaths(), (std::vector<std::string>{one, three, folder_.Path()}));
  EXPECT_EQ(Favorites[1].Name, "Three.zip");
  EXPECT_EQ(Favorites[2].Name, FileNamePart(folder_.Path().substr(0, folder_.Path().size() - 1)));
  SaveSettings();
  std::string saved = ReadFileBytes(Ini());
  EXPECT_NE(saved.find("[Favorites]\r\nFavCount = 3\r\nFAV_1 = " + one + "\r\nFAV_2 = " + three + "\r\nFAV_3 = " +
                       folder_.Path() + "\r\n[Recent]"),
            std::string::npos);
  EXPECT_EQ(saved.substr(saved.size() - 17), "RecentCount = 0\r\n");  // nothing after the last line
}

// The recent list reads like the favourites: what no longer exists is left out, a garbled count
// bounds nothing beyond the keys present, and no more than eight come back.
TEST_F(SettingsFile, RecentListKeepsWhatExistsUpToEight) {
  std::string text = "[Recent]\r\nRecentCount = 12\r\n";
  std::vector<std::string> expected;
  for (int i = 1; i <= 11; ++i) {
    std::string path = i == 3 ? folder_.Path() + "Gone.zip" : Archive("R" + std::to_string(i) + ".zip");
    text += "recent_" + std::to_string(i) + " = " + path + "\r\n";
    if (i != 3 && expected.size() < MaxRecentArchives) expected.push_back(path);
  }
  WriteFileBytes(Ini(), text);
  LoadSettings();
  EXPECT_EQ(Settings.RecentArchives, expected);
  SaveSettings();
  Settings = SettingsRecord();
  LoadSettings();
  EXPECT_EQ(Settings.RecentArchives, expected);
}

TEST(RecentArchives, NewestFirstWithoutTwinsAndAtMostEight) {
  std::vector<std::string> recent;
  for (int i = 1; i <= 10; ++i) RememberRecentArchive(recent, "C:\\Zips\\" + std::to_string(i) + ".zip");
  ASSERT_EQ(recent.size(), MaxRecentArchives);
  EXPECT_EQ(recent.front(), "C:\\Zips\\10.zip");
  EXPECT_EQ(recent.back(), "C:\\Zips\\3.zip");
  // The same file again, named with another case and separator, moves up rather than doubling.
  RememberRecentArchive(recent, "c:/zips/5.ZIP");
  ASSERT_EQ(recent.size(), MaxRecentArchives);
  EXPECT_EQ(recent.front(), "c:/zips/5.ZIP");
  EXPECT_EQ(std::count_if(recent.begin(), recent.end(),
                          [](const std::string& p) { return SameFilePath(p, "C:\\Zips\\5.zip"); }),
            1);
  EXPECT_EQ(recent.back(), "C:\\Zips\\3.zip");  // nothing fell out: the list did not grow
}

TEST_F(SettingsFile, FavCountBoundsTheKeysRead) {
  std::string one = Archive("One.zip");
  std::string two = Archive("Two.zip");
  struct Case {
    const char* favCount;
    std::vector<std::string> expected;
  } cases[] = {
      {"1", {one}},         // FAV_2 exists but lies beyond the count
      {"0", {}},
      {"-4", {}},
      {"x", {}},
      {"2147483647", {one, two}},  // garbled: ends at the last FAV_ key instead of counting to 2^31
  };
  for (const Case& c : cases) {
    WriteFileBytes(Ini(), std::string("[Favorites]\nFavCount = ") + c.favCount + "\nFAV_1 = " + one +
                              "\nFAV_02 = " + one + "\nFAV_2 = " + two + "\n");
    LoadSettings();
    EXPECT_EQ(FavoritePaths(), c.expected) << "FavCount " << c.favCount;
  }
}

TEST_F(SettingsFile, Utf8FileWrittenBackWithoutMark) {
  std::string archive = Archive("Caf\xC3\xA9.zip");
  WriteFileBytes(Ini(), "\xEF\xBB\xBF[Options]\r\nLastArchive = C:\\Caf\xC3\xA9.zip\r\n[Favorites]\r\nFavCount = 1\r\n"
                        "FAV_1 = " + folder_.Path() + "Caf\xC3\xA9.zip\r\n");
  LoadSettings();
  EXPECT_EQ(Settings.LastArchive, "C:\\Caf\xC3\xA9.zip");
  ASSERT_EQ(FavoritePaths(), (std::vector<std::string>{archive}));
  SaveSettings();
  std::string saved = ReadFileBytes(Ini());
  EXPECT_EQ(saved.compare(0, 12, "; Quillbox\r\n"), 0);
  EXPECT_NE(saved.find("LastArchive = C:\\Caf\xE9.zip\r\n"), std::string::npos);  // ANSI again: it fits
}

// A value the ANSI code page cannot hold makes the whole file UTF-8 behind the mark, and every
// value, favourites included, comes back as it was (code page 1252 assumed).
TEST_F(SettingsFile, ValueOutsideTheAnsiCodePageKeepsEverySetting) {
  const std::string russian = "\xD0\xA8\xD0\xB0\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBD\xD1\x8B";  // Шаблоны
  const std::string chinese = "\xE6\xA8\xA1\xE6\x9D\xBF";                                 // 模板
  Settings.ArchiveDefaultPath = "C:\\Caf\xC3\xA9\\";
  Settings.LastArchive = "C:\\" + russian + "\\" + chinese + ".zip";
  Favorites = {MakeFavorite(Archive(russian + ".zip")), MakeFavorite(Archive("Caf\xC3\xA9.zip"))};
  SaveSettings();
  std::string saved = ReadFileBytes(Ini());
  EXPECT_EQ(saved.compare(0, 15, "\xEF\xBB\xBF; Quillbox\r\n"), 0);
  EXPECT_NE(saved.find("ArchiveDefaultPath = C:\\Caf\xC3\xA9\\\r\n"), std::string::npos);
  EXPECT_NE(saved.find("LastArchive = " + Settings.LastArchive + "\r\n"), std::string::npos);
  SettingsRecord before = Settings;
  std::vector<Favorite> favoritesBefore = Favorites;
  Settings = SettingsRecord();
  LoadSettings();
  EXPECT_EQ(Settings.ArchiveDefaultPath, before.ArchiveDefaultPath);
  EXPECT_EQ(Settings.LastArchive, before.LastArchive);
  ASSERT_EQ(FavoritePaths(), (std::vector<std::string>{favoritesBefore[0].Path, favoritesBefore[1].Path}));
  EXPECT_EQ(Favorites[0].Name, russian + ".zip");
}

// On a Russian system Cyrillic fits the ANSI code page: the file stays ANSI (1251) for other tools.
TEST_F(SettingsFile, CyrillicStaysAnsiOnARussianSystem) {
  SKIP_UNLESS_RUSSIAN_SYSTEM();
  Settings.LastArchive = "C:\\\xD0\xA8\xD0\xB0\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBD\xD1\x8B.zip";  // Шаблоны
  SaveSettings();
  std::string saved = ReadFileBytes(Ini());
  EXPECT_EQ(saved.compare(0, 12, "; Quillbox\r\n"), 0);
  EXPECT_NE(saved.find("LastArchive = C:\\\xD8\xE0\xE1\xEB\xEE\xED\xFB.zip\r\n"), std::string::npos);
  std::string written = Settings.LastArchive;
  Settings = SettingsRecord();
  LoadSettings();
  EXPECT_EQ(Settings.LastArchive, written);
}

TEST_F(SettingsFile, FailedWriteKeepsOldFile) {
  WriteFileBytes(Ini(), "old bytes");
  // The temporary file cannot be created where a folder of that name stands.
  CreateDirectoryA((Ini() + ".tmp").c_str(), nullptr);
  Settings.LastArchive = "new";
  SaveSettings();
  EXPECT_EQ(ReadFileBytes(Ini()), "old bytes");
  RemoveDirectoryA((Ini() + ".tmp").c_str());
  SaveSettings();
  EXPECT_NE(ReadFileBytes(Ini()).find("LastArchive = new\r\n"), std::string::npos);
}

TEST_F(SettingsFile, LargeFileIsReadAndItsFavoritesKept) {
  const std::string one = Archive("One.zip");
  WriteFileBytes(Ini(), "[Options]\r\nLastArchive = " + one + "\r\n" + Padding("Notes", 20 * 1024 * 1024) +
                            "[Favorites]\r\nFavCount = 1\r\nFAV_1 = " + one + "\r\n");
  LoadSettings();
  EXPECT_EQ(Settings.LastArchive, one);
  ASSERT_EQ(FavoritePaths(), std::vector<std::string>{one});
  SaveSettings();
  EXPECT_NE(ReadFileBytes(Ini()).find("FavCount = 1\r\nFAV_1 = " + one + "\r\n"), std::string::npos);
}

// A file another program holds open without sharing cannot be read; closing must not replace
// it with the defaults, or the favourites are gone.
TEST_F(SettingsFile, UnreadableFileIsNeverOverwritten) {
  const std::string one = Archive("One.zip");
  const std::string text = "[Favorites]\r\nFavCount = 1\r\nFAV_1 = " + one + "\r\n";
  WriteFileBytes(Ini(), text);
  HANDLE locked = CreateFileA(Ini().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  LoadSettings();
  CloseHandle(locked);
  EXPECT_TRUE(Favorites.empty());
  Settings.LastArchive = "changed";
  SaveSettings();
  EXPECT_EQ(ReadFileBytes(Ini()), text);
  // Once it can be read again, it is saved as usual.
  LoadSettings();
  ASSERT_EQ(FavoritePaths(), std::vector<std::string>{one});
  Settings.LastArchive = "changed";
  SaveSettings();
  EXPECT_NE(ReadFileBytes(Ini()).find("LastArchive = changed\r\n"), std::string::npos);
}

// A file written before the splitters and whole words keeps the layout's and the box's defaults,
// and the keys are in it from the next save on, with what the user then chose.
TEST_F(SettingsFile, OlderFileLacksTheSplittersAndWholeWords) {
  WriteFileBytes(Ini(), "[Options]\r\nDefault_SearchCaseSensitive = 1\r\n[Window]\r\nLastWindowW = 800\r\n");
  Settings.Window_SplitLeftRight = 77;  // left from before: the file's lack of a key keeps it
  LoadSettings();
  EXPECT_EQ(Settings.Default_WholeWords, 0);
  EXPECT_EQ(Settings.Window_SplitTreeResults, 0);
  EXPECT_EQ(Settings.Window_SplitLeftRight, 77);
  Settings.Window_SplitLeftRight = 321;
  Settings.Window_SplitTreeResults = 180;
  Settings.Default_WholeWords = 1;
  SaveSettings();
  Settings = SettingsRecord();
  LoadSettings();
  EXPECT_EQ(Settings.Window_SplitLeftRight, 321);
  EXPECT_EQ(Settings.Window_SplitTreeResults, 180);
  EXPECT_EQ(Settings.Default_WholeWords, 1);
  EXPECT_EQ(Settings.Default_SearchCaseSensitive, 1);
  EXPECT_EQ(Settings.LastWindowW, 800);
}

TEST_F(SettingsFile, SavedFileReadsBackTheSame) {
  Settings.LastWindowX = 100;
  Settings.AlwaysOnTop = 1;
  Settings.LastArchive = "C:\\x y\\z.zip";
  Settings.LastTemplate = "\xD0\x9C\xD0\xBE\xD0\xB4\\Start.pb";  // Мод\Start.pb
  Settings.LastTemplateSelStart = 7;
  Settings.LastTemplateSelEnd = 3;  // a selection made backwards keeps its direction
  Settings.LastTemplateFirstLine = 1200;
  Settings.RecentArchives = {Archive("B.zip"), folder_.Path()};
  Favorites = {MakeFavorite(Archive("A.zip")), MakeFavorite(Archive("B.zip"))};
  std::string written = FormatSettingsText(Settings, Favorites);
  SaveSettings();
  Settings = SettingsRecord();
  LoadSettings();
  EXPECT_EQ(FormatSettingsText(Settings, Favorites), written);
}

}  // namespace

TEST(ColorImport, RgbValues) {
  struct Case { const char* text; bool valid; COLORREF color; };
  for (const Case& c : {Case{"RGB(1, 2, 3)", true, 0x030201}, Case{"rgb(255,255,255)", true, 0xFFFFFF},
                        Case{"  RGB ( 0 ,0, 9 )  ", true, 0x090000}, Case{"RGB(0001, 2, 3)", true, 0x030201},
                        Case{"RGB(256, 0, 0)", false, 0}, Case{"RGB(12345, 2, 3)", false, 0}, Case{"RGB(1, 2)", false, 0},
                        Case{"RGB(1, 2, 3", false, 0}, Case{"RGB(1, 2, 3) x", false, 0}, Case{"RGB(-1, 2, 3)", false, 0},
                        Case{"123", false, 0}, Case{"", false, 0}, Case{"RGB", false, 0}}) {
    COLORREF color = 0xABCDEF;
    EXPECT_EQ(ParseRgbValue(c.text, color), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(color, c.color) << c.text;
    }
  }
}

// Both forms are read; a file of neither holds no colour.
TEST(ColorImport, PreferencesAndSchemes) {
  ImportedColors colors;
  colors.Load("[Editor]\r\nBackgroundColor = 255\r\nEditorFont = Courier\r\n");
  COLORREF color = 0;
  EXPECT_TRUE(colors.Take("backgroundcolor", color));
  EXPECT_EQ(color, 255u);
  EXPECT_FALSE(colors.Take("EditorFont", color));
  colors.Load("[Colors]\r\nSelectionColor = RGB(10, 20, 30)\r\nSelectionFrontColor = RGB(1,1,1)\r\n");
  EXPECT_TRUE(colors.Take("SelectionColor", color));
  EXPECT_EQ(color, RGB(10, 20, 30));
  EXPECT_FALSE(colors.Empty());
  colors.Load("[Colors]\r\nBackgroundColor = dark\r\n[Other]\r\nX = RGB(1, 2, 3)\r\n");
  EXPECT_TRUE(colors.Empty());
  EXPECT_FALSE(colors.Open("Z:\\no\\such\\file.prefs"));
  EXPECT_TRUE(colors.Empty());
}
