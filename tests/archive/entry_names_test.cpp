// How stored names are decoded and compared. Code pages as under Wine's default locale: ANSI
// 1252, OEM 437, unless a test names another system.
#include <gtest/gtest.h>
#include <windows.h>

#include "archive/entry_names.h"
#include "archive/zip_archive.h"
#include "support/system_locales.h"
#include "support/zip_writer.h"
#include "zip_fixture.h"

using zipfix::Deflated;
using zipfix::Folder;
using zipfix::Stored;

namespace {

// Whatever GetEntryInfo delivers is found again by LocateEntry: names stored with '\',
// OEM bytes that have no ANSI twin, and UTF-8 names.
TEST_F(ZipArchiveTest, EveryDeliveredNameIsFoundAgain) {
  zipfix::Entry utf8 = Stored("Gr\xC3\xBC\xC3\x9F" "e/Caf\xC3\xA9.pb", "utf8");
  utf8.flags = 1 << 11;
  Open({Stored("Old\\Style.pb", "old"), Stored("Box\xC4\xB3.pb", "box"), Stored("Caf\x82.pb", "oem"), utf8,
        Stored("plain/Caf\xC3\xA9.pb", "unflagged")});
  std::vector<std::string> names = AllNames();
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[0], "Old\\Style.pb");
  EXPECT_EQ(names[2], "Caf\xC3\xA9.pb");
  EXPECT_EQ(names[3], "Gr\xC3\xBC\xC3\x9F" "e\\Caf\xC3\xA9.pb");
  EXPECT_EQ(names[4], "plain\\Caf\xC3\xA9.pb");  // valid UTF-8 without the flag, as Linux tools write it
  const char* contents[] = {"old", "box", "oem", "utf8", "unflagged"};
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(zip.LocateEntry(names[i]), ArchiveOk) << names[i];
    EXPECT_EQ(ReadCurrent(), contents[i]) << names[i];
  }
}

// How stored names are read (OEM code page 437, Wine's default): each fixture's delivered name,
// and every one of them leads back to its own entry.
TEST_F(ZipArchiveTest, NamesReadByFlagUnicodeFieldOrUtf8Validity) {
  auto flagged = [](const std::string& name, const std::string& data) {
    zipfix::Entry entry = Stored(name, data);
    entry.flags = 1 << 11;
    return entry;
  };
  auto withField = [](zipfix::Entry entry, const std::string& field) {
    entry.extra = field;
    return entry;
  };
  const std::string privet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.pb";  // Привет.pb
  struct Case {
    zipfix::Entry entry;
    std::string shown;
  } cases[] = {
      {flagged("\xE6\xA8\xA1\xE6\x9D\xBF/\xE7\xAA\x97\xE5\x8F\xA3.pb", "zh"),  // 模板/窗口.pb
       "\xE6\xA8\xA1\xE6\x9D\xBF\\\xE7\xAA\x97\xE5\x8F\xA3.pb"},
      {flagged("\xD0\xA8\xD0\xB0\xD0\xB1/" + privet, "ru"), "\xD0\xA8\xD0\xB0\xD0\xB1\\" + privet},  // Шаб/Привет.pb
      {flagged("\xCE\xA0\xCE\xB1\xCF\x81\xCE\xAC.pb", "el"), "\xCE\xA0\xCE\xB1\xCF\x81\xCE\xAC.pb"},  // Παρά.pb
      // Two names that differ in one character no ANSI code page has with the other: 一 and 二.
      {flagged("01_A0_\xE4\xB8\x80.pb", "one"), "01_A0_\xE4\xB8\x80.pb"},
      {flagged("01_A0_\xE4\xBA\x8C.pb", "two"), "01_A0_\xE4\xBA\x8C.pb"},
      {Stored("Linux/Caf\xC3\xA9 \xE4\xB8\xAD.pb", "unflagged"), "Linux\\Caf\xC3\xA9 \xE4\xB8\xAD.pb"},
      // Not UTF-8 (0xE9 and 0x82 lead nowhere): OEM text.
      {Stored("\xE9t\xE9.pb", "oem"), "\xCE\x98t\xCE\x98.pb"},  // ΘtΘ in code page 437
      {Stored("Caf\x82.pb", "oem2"), "Caf\xC3\xA9.pb"},
      // The Unicode path field names the entry when its CRC is the stored name's.
      {withField(Stored("_.pb", "field"), zipfix::UnicodePathField("_.pb", privet)), privet},
      {withField(Stored("old.pb", "stale"), zipfix::UnicodePathField("old.pb", "new.pb", 0x12345678)), "old.pb"},
      {withField(flagged("\xCE\xB1.pb", "flag first"), zipfix::UnicodePathField("\xCE\xB1.pb", "b.pb")), "\xCE\xB1.pb"},
      {withField(Stored("Box\x82.pb", "bad field"), zipfix::UnicodePathField("Box\x82.pb", "\xFF.pb")), "Box\xC3\xA9.pb"},
  };
  std::vector<zipfix::Entry> entries;
  for (const Case& c : cases) entries.push_back(c.entry);
  Open(entries);
  std::vector<std::string> names = AllNames();
  ASSERT_EQ(names.size(), std::size(cases));
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], cases[i].shown) << i;
    ASSERT_EQ(zip.LocateEntry(names[i]), ArchiveOk) << i;
    EXPECT_EQ(ReadCurrent(), cases[i].entry.data) << i;
  }
}

// Names stored without the flag in the system's OEM code page, as Windows tools of that system
// write them, read in that code page; valid UTF-8 stays UTF-8 there too.
class OemNamesTest : public ZipArchiveTest {
 protected:
  void ExpectNames(const std::vector<std::pair<std::string, std::string>>& storedAndShown) {
    std::vector<zipfix::Entry> entries;
    for (const auto& [stored, shown] : storedAndShown) entries.push_back(Stored(stored, shown));
    entries.push_back(Stored("Linux/Caf\xC3\xA9.pb", "Linux\\Caf\xC3\xA9.pb"));
    Open(entries);
    std::vector<std::string> names = AllNames();
    ASSERT_EQ(names.size(), entries.size());
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(names[i], entries[i].data) << i;
      ASSERT_EQ(zip.LocateEntry(names[i]), ArchiveOk) << i;
      EXPECT_EQ(ReadCurrent(), entries[i].data) << i;
    }
  }
};

TEST_F(OemNamesTest, CodePage850OnAGermanSystem) {
  SKIP_UNLESS_GERMAN_SYSTEM();
  ExpectNames({{"\x9D\x81\xE1.pb", "\xC3\x98\xC3\xBC\xC3\x9F.pb"},  // Øüß (437 has ¥ for 0x9D)
               {"Caf\x82/\xD5.pb", "Caf\xC3\xA9\\\xC4\xB1.pb"}});   // Café\ı
}

TEST_F(OemNamesTest, CodePage866OnARussianSystem) {
  SKIP_UNLESS_RUSSIAN_SYSTEM();
  ExpectNames({{"\x8C\xA8\xE0.pb", "\xD0\x9C\xD0\xB8\xD1\x80.pb"},                     // Мир
               {"\x98\xA0\xA1\xAB\xAE\xAD\xEB/\x8E\xAA\xAD\xAE.pb",                      // Шаблоны/Окно
                "\xD0\xA8\xD0\xB0\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBD\xD1\x8B\\\xD0\x9E\xD0\xBA\xD0\xBD\xD0\xBE.pb"}});
}

TEST_F(OemNamesTest, CodePage936OnAChineseSystem) {
  SKIP_UNLESS_CHINESE_SYSTEM();
  ExpectNames({{"\xD6\xD0\xCE\xC4/\xB4\xB0\xBF\xDA.pb", "\xE4\xB8\xAD\xE6\x96\x87\\\xE7\xAA\x97\xE5\x8F\xA3.pb"}});  // 中文\窗口
}

// A name zipped on a Western system, whose bytes are no text in the Chinese OEM code page (a lead
// byte before '.', a lone lead byte at the end): read as the Western DOS code page 850, so that
// every template keeps its node and its extension.
TEST_F(OemNamesTest, WesternNamesOnAChineseSystem) {
  SKIP_UNLESS_CHINESE_SYSTEM();
  ExpectNames({{"Caf\x82.pb", "Caf\xC3\xA9.pb"},                                      // Café.pb
               {"\x9A" "bersicht/Gr\x81\xE1" "e \x84.pb", "\xC3\x9C" "bersicht\\Gr\xC3\xBC\xC3\x9F" "e \xC3\xA4.pb"},  // Übersicht\Grüße ä
               {"\xD6\xD0\xCE\xC4.pb", "\xE4\xB8\xAD\xE6\x96\x87.pb"}});               // 中文.pb, valid: as before
}

// Full-width dots and solidus have best-fit ANSI twins ('.' and '/'); they must not become a real path.
TEST_F(ZipArchiveTest, Utf8NamesGainNoSeparatorsOrDots) {
  zipfix::Entry entry = Stored("\xEF\xBC\x8E\xEF\xBC\x8E\xEF\xBC\x8F" "evil.pb", "wide");
  entry.flags = 1 << 11;
  Open({entry});
  std::string name = CurrentName();
  EXPECT_EQ(name.find_first_of("\\/"), std::string::npos) << name;
  EXPECT_EQ(name.find(".."), std::string::npos) << name;
  EXPECT_EQ(name.substr(name.size() - 7), "evil.pb");
}

TEST_F(ZipArchiveTest, NamesOf500BytesOrMoreAreDeliveredWhole) {
  std::string name = std::string(300, 'd') + "/" + std::string(296, 'f') + ".pb";
  Open({Stored(name, "long"), Stored("after.pb", "next")});
  EntryInfo info;
  ASSERT_EQ(zip.GetEntryInfo(info), ArchiveOk);
  EXPECT_EQ(info.NameLength, 600u);
  EXPECT_EQ(info.Name, std::string(300, 'd') + "\\" + std::string(296, 'f') + ".pb");
  ASSERT_EQ(zip.GoToNextEntry(), ArchiveOk);
  ASSERT_EQ(zip.LocateEntry(info.Name), ArchiveOk);
  EXPECT_EQ(ReadCurrent(), "long");
  EXPECT_LT(zip.ExtractEntry(folder / "out", true), 0);  // longer than any Windows path
  ASSERT_EQ(zip.GoToNextEntry(), ArchiveOk);
  EXPECT_EQ(CurrentName(), "after.pb");
}

TEST(SameEntryNameTest, FoldsOnlyAsciiLettersAndSeparators) {
  EXPECT_TRUE(SameEntryName("Demos\\Move.pb", "demos/MOVE.PB"));
  EXPECT_FALSE(SameEntryName("Demos\\Move.pb", "demos/MOVE.PB", false));
  EXPECT_TRUE(SameEntryName("Demos\\Move.pb", "Demos/Move.pb", false));
  EXPECT_TRUE(SameEntryName("a/b", "a\\b"));
  EXPECT_FALSE(SameEntryName("\xE9.pb", "\xC9.pb"));
  EXPECT_FALSE(SameEntryName("a.pb", "a.pb "));
  EXPECT_FALSE(SameEntryName("[.pb", "{.pb"));  // '[' + 32 is '{', but neither is a letter
}

}  // namespace
