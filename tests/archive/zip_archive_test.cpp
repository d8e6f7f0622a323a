// The archive layer over minizip. Code pages as under Wine's default locale: ANSI 1252, OEM 437.
#include <gtest/gtest.h>
#include <windows.h>

#include "archive/zip_archive.h"
#include "platform/files.h"
#include "support/system_locales.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

using zipfix::Deflated;
using zipfix::Folder;
using zipfix::Stored;

namespace {

class ZipArchiveTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseArchive(); }
  // Writes the entries as an archive in the scratch folder and opens it.
  std::string Open(const std::vector<zipfix::Entry>& entries, const std::string& name = "t.zip") {
    std::string path = folder / name;
    zipfix::Write(path, entries);
    EXPECT_NE(OpenArchive(path), 0);
    return path;
  }
  std::string CurrentName() {
    EntryInfo info;
    return GetEntryInfo(info) == ArchiveOk ? info.Name : "<error>";
  }
  std::string ReadCurrent() {
    std::vector<char> buffer;
    int n = ReadEntryWhole(buffer);
    return n >= 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : "<error " + std::to_string(n) + ">";
  }
  std::vector<std::string> AllNames() {
    std::vector<std::string> names;
    for (int r = GoToFirstEntry(); r == ArchiveOk; r = GoToNextEntry()) names.push_back(CurrentName());
    return names;
  }
  TestFolder folder;
};

TEST_F(ZipArchiveTest, EveryOperationNeedsAnOpenArchive) {
  EntryInfo info;
  info.Name = "kept";
  ArchiveInfo archive;
  char buffer[8];
  std::vector<char> whole;
  EXPECT_EQ(GetArchiveInfo(archive), ArchiveNotOpen);
  EXPECT_EQ(GoToFirstEntry(), ArchiveNotOpen);
  EXPECT_EQ(GoToNextEntry(), ArchiveNotOpen);
  EXPECT_EQ(GetEntryInfo(info), ArchiveNotOpen);
  EXPECT_EQ(info.Name, "kept");
  EXPECT_EQ(LocateEntry("a.pb"), ArchiveNotOpen);
  EXPECT_EQ(ReadEntry(buffer, sizeof buffer), ArchiveNotOpen);
  EXPECT_EQ(ReadEntryWhole(whole), ArchiveNotOpen);
  EXPECT_EQ(ExtractEntry(folder / "out", true), ArchiveNotOpen);
  EXPECT_FALSE(FileExists(folder / "out"));
  EXPECT_EQ(CloseArchive(), 0);
}

TEST_F(ZipArchiveTest, OpeningAnotherArchiveClosesTheFirst) {
  Open({Stored("first.pb", "1")}, "first.zip");
  zipfix::Write(folder / "second.zip", {Stored("second.pb", "2")});
  ASSERT_NE(OpenArchive(folder / "second.zip"), 0);
  EXPECT_EQ(CurrentName(), "second.pb");
  WriteFileBytes(folder / "junk.zip", "this is not a zip archive");
  EXPECT_EQ(OpenArchive(folder / "junk.zip"), 0);
  EXPECT_EQ(GoToFirstEntry(), ArchiveNotOpen);
  EXPECT_EQ(OpenArchive(folder / "missing.zip"), 0);
}

TEST_F(ZipArchiveTest, ArchiveWithoutEntriesOpens) {
  Open({});
  ArchiveInfo info;
  EXPECT_EQ(GetArchiveInfo(info), ArchiveOk);
  EXPECT_EQ(info.EntryCount, 0u);
  EXPECT_NE(GoToFirstEntry(), ArchiveOk);
  EXPECT_NE(LocateEntry("a.pb"), ArchiveOk);
}

TEST_F(ZipArchiveTest, EntryInfoCarriesNumbersDateAndProgramName) {
  zipfix::Entry entry = Deflated("Demos/Sprites/Move.pb", std::string(1000, 'x'));
  entry.date = zipfix::DosDate(2021, 6, 15);
  entry.time = zipfix::DosTime(14, 30, 21);
  entry.externalAttributes = 0x21;
  Open({Folder("Demos/"), entry});
  ArchiveInfo archive;
  ASSERT_EQ(GetArchiveInfo(archive), ArchiveOk);
  EXPECT_EQ(archive.EntryCount, 2u);
  ASSERT_EQ(GoToNextEntry(), ArchiveOk);
  EntryInfo info;
  ASSERT_EQ(GetEntryInfo(info), ArchiveOk);
  EXPECT_EQ(info.Name, "Demos\\Sprites\\Move.pb");
  EXPECT_EQ(info.NameLength, 21u);
  EXPECT_EQ(info.CompressionMethod, 8u);
  EXPECT_EQ(info.UncompressedSize, 1000u);
  EXPECT_LT(info.CompressedSize, 1000u);
  EXPECT_EQ(info.ExternalAttributes, 0x21u);
  EXPECT_EQ(info.Year, 2021u);
  EXPECT_EQ(info.Month, 5u);
  EXPECT_EQ(info.Day, 15u);
  EXPECT_EQ(info.Hours, 14u);
  EXPECT_EQ(info.Minutes, 30u);
  EXPECT_EQ(info.Seconds, 20u);
  EXPECT_EQ(GoToNextEntry(), ArchiveEndOfList);
}

TEST_F(ZipArchiveTest, LocateEntryFoldsSeparatorsAndAsciiCaseOnly) {
  Open({Stored("Other.pb", "o"), Stored("Demos/Move.pb", "m"), Stored("Caf\x82.pb", "e")});
  struct Case { const char* name; int result; };
  for (const Case& c : {Case{"Demos/Move.pb", ArchiveOk}, Case{"Demos\\Move.pb", ArchiveOk},
                        Case{"DEMOS/move.PB", ArchiveOk}, Case{"Demos/Move.p", ArchiveEndOfList},
                        Case{"Caf\xC3\xA9.pb", ArchiveOk}, Case{"CAF\xC3\x89.PB", ArchiveEndOfList}}) {
    ASSERT_EQ(GoToFirstEntry(), ArchiveOk);
    EXPECT_EQ(LocateEntry(c.name), c.result) << c.name;
    if (c.result != ArchiveOk) {
      EXPECT_EQ(CurrentName(), "Other.pb") << c.name;
    }
  }
  ASSERT_EQ(LocateEntry("demos/move.pb"), ArchiveOk);
  EXPECT_EQ(ReadCurrent(), "m");
}

// Of names that differ only in letter case, each leads to its own entry; the folded match is
// only taken when no name matches exactly.
TEST_F(ZipArchiveTest, ExactNameWinsOverAnEarlierOneInAnotherCase) {
  Open({Stored("LibA/Core.pb", "LibA"), Stored("Liba/Core.pb", "Liba"), Stored("Modules/String.pb", "String"),
        Stored("Modules/STRING.pb", "STRING"), Stored("Caf\x82.pb", "e"), Stored("CAF\x90.pb", "E")});
  struct Case { const char* name; const char* shown; };
  for (const Case& c : {Case{"LibA/Core.pb", "LibA"}, Case{"Liba\\Core.pb", "Liba"}, Case{"LIBA/core.PB", "LibA"},
                        Case{"Modules/STRING.pb", "STRING"}, Case{"Modules/String.pb", "String"},
                        Case{"modules/string.pb", "String"}, Case{"CAF\xC3\x89.pb", "E"}, Case{"caf\xC3\xA9.pb", "e"}}) {
    ASSERT_EQ(LocateEntry(c.name), ArchiveOk) << c.name;
    EXPECT_EQ(ReadCurrent(), c.shown) << c.name;
  }
}

// A place taken during a walk leads straight back to its entry, even to the second of two
// entries with one name; once the archive has changed, the name decides.
TEST_F(ZipArchiveTest, PlacesLeadToTheirOwnEntryWhileTheNameHolds) {
  std::vector<zipfix::Entry> entries = {Stored("d/Same.pb", "first"), Stored("d/Same.pb", "second"),
                                        Stored("LibA/Core.pb", "LibA"), Stored("Liba/Core.pb", "Liba")};
  std::string path = Open(entries);
  std::vector<EntryRef> refs;
  for (int r = GoToFirstEntry(); r == ArchiveOk; r = GoToNextEntry()) {
    EntryRef ref(CurrentName());
    ASSERT_EQ(GetEntryPlace(ref.Place), ArchiveOk);
    EXPECT_TRUE(ref.Place.Known);
    refs.push_back(ref);
  }
  ASSERT_EQ(refs.size(), 4u);
  EXPECT_NE(refs[0].Place, refs[1].Place);
  const char* own[] = {"first", "second", "LibA", "Liba"};
  for (size_t i = 0; i < refs.size(); ++i) {
    ASSERT_EQ(GoToFirstEntry(), ArchiveOk);
    ASSERT_EQ(LocateEntry(refs[i]), ArchiveOk) << i;
    EXPECT_EQ(ReadCurrent(), own[i]) << i;
  }

  // The same file rewritten: the case pair swapped (same record sizes, so each old place now
  // holds the other name) and a new entry in front of the duplicates' places.
  CloseArchive();
  zipfix::Write(path, {Stored("Liba/Core.pb", "Liba 2"), Stored("LibA/Core.pb", "LibA 2"),
                       Stored("new.pb", "new"), Stored("d/Same.pb", "only")});
  ASSERT_NE(OpenArchive(path), 0);
  const char* byName[] = {"only", "only", "LibA 2", "Liba 2"};
  for (size_t i = 0; i < refs.size(); ++i) {
    ASSERT_EQ(LocateEntry(refs[i]), ArchiveOk) << i;
    EXPECT_EQ(ReadCurrent(), byName[i]) << i;
  }
  // A place beyond the directory, and a name nowhere: the current entry stays.
  EntryRef lost("gone.pb");
  lost.Place = refs[3].Place;
  lost.Place.DirectoryOffset += 1000000;
  ASSERT_EQ(LocateEntry(EntryRef("new.pb")), ArchiveOk);
  EXPECT_EQ(LocateEntry(lost), ArchiveEndOfList);
  EXPECT_EQ(CurrentName(), "new.pb");
  EXPECT_EQ(ReadCurrent(), "new");
  CloseArchive();
  EXPECT_EQ(GetEntryPlace(lost.Place), ArchiveNotOpen);
  EXPECT_FALSE(lost.Place.Known);
  EXPECT_EQ(LocateEntry(refs[0]), ArchiveNotOpen);
}

TEST_F(ZipArchiveTest, FailedLookupKeepsTheCurrentEntry) {
  Open({Stored("a.pb", "a"), Stored("b.pb", "b"), Stored("c.pb", "c")});
  ASSERT_EQ(GoToNextEntry(), ArchiveOk);
  EXPECT_EQ(LocateEntry("nothing.pb"), ArchiveEndOfList);
  EXPECT_EQ(CurrentName(), "b.pb");
  EXPECT_EQ(ReadCurrent(), "b");
}

// Every name a record can hold is found, also beyond minizip's 255 bytes; longer ones cannot be in any archive.
TEST_F(ZipArchiveTest, LookupTakesNamesOfEveryLengthARecordHolds) {
  std::vector<zipfix::Entry> entries;
  for (size_t length : {255, 256, 499, 500, 5000})
    entries.push_back(Stored(std::string(length - 3, 'n') + ".pb", std::to_string(length)));
  Open(entries);
  for (size_t length : {255, 256, 499, 500, 5000}) {
    ASSERT_EQ(LocateEntry(std::string(length - 3, 'N') + ".PB"), ArchiveOk) << length;
    EXPECT_EQ(ReadCurrent(), std::to_string(length));
  }
  EXPECT_EQ(LocateEntry(std::string(600, 'a')), ArchiveEndOfList);
  EXPECT_EQ(LocateEntry(std::string(0x10000, 'a')), ArchiveBadParameter);
}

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
    ASSERT_EQ(LocateEntry(names[i]), ArchiveOk) << names[i];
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
    ASSERT_EQ(LocateEntry(names[i]), ArchiveOk) << i;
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
      ASSERT_EQ(LocateEntry(names[i]), ArchiveOk) << i;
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

TEST_F(ZipArchiveTest, DuplicateNamesFindTheFirst) {
  Open({Stored("x/Same.pb", "first"), Stored("x/Same.pb", "second")});
  ASSERT_EQ(LocateEntry("x/same.pb"), ArchiveOk);
  EXPECT_EQ(ReadCurrent(), "first");
}

TEST_F(ZipArchiveTest, ReadsStoredAndDeflatedEntriesWhole) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "Debug \"line " + std::to_string(i) + "\"\r\n";
  Open({Stored("s.pb", text), Deflated("d.pb", text), Stored("empty.pb", "")});
  for (const char* name : {"s.pb", "d.pb"}) {
    ASSERT_EQ(LocateEntry(name), ArchiveOk);
    std::vector<char> buffer(text.size());
    EXPECT_EQ(ReadEntry(buffer.data(), static_cast<uint32_t>(buffer.size())), static_cast<int>(text.size()));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), text);
    std::vector<char> whole(3, 'z');
    ASSERT_EQ(ReadEntryWhole(whole), static_cast<int>(text.size()));
    ASSERT_EQ(whole.size(), text.size() + 1);
    EXPECT_EQ(whole.back(), '\0');
    // A second read of the same entry starts again from its beginning.
    char head[6] = {};
    EXPECT_EQ(ReadEntry(head, 5), 5);
    EXPECT_STREQ(head, "Debug");
  }
  ASSERT_EQ(LocateEntry("empty.pb"), ArchiveOk);
  std::vector<char> whole(10, 'z');
  EXPECT_EQ(ReadEntryWhole(whole), 0);
  EXPECT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0], '\0');
}

// An archive far larger than the reading buffers: a walk that reads every entry jumps between
// the central directory and the data all the time, and large entries are read past the buffers.
TEST_F(ZipArchiveTest, ReadsEveryEntryOfALargeArchive) {
  unsigned seed = 99;
  auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  std::vector<zipfix::Entry> entries;
  std::vector<std::string> texts;
  for (int i = 0; i < 120; ++i) {
    std::string text(i % 10 == 9 ? 150000 + next() % 50000 : 200 + next() % 3000, '\0');
    for (char& c : text) c = static_cast<char>(i % 3 == 0 ? 'a' + next() % 4 : next());  // compressible or not
    texts.push_back(text);
    std::string name = "Folder" + std::to_string(i % 7) + "/Entry" + std::to_string(i) + ".pb";
    entries.push_back(i % 2 ? Stored(name, text) : Deflated(name, text));
  }
  Open(entries);
  size_t i = 0;
  for (int r = GoToFirstEntry(); r == ArchiveOk; r = GoToNextEntry(), ++i) {
    ASSERT_LT(i, texts.size());
    EXPECT_EQ(ReadCurrent(), texts[i]) << CurrentName();
  }
  EXPECT_EQ(i, texts.size());
  for (size_t back = texts.size(); back-- > 0;) {
    ASSERT_EQ(LocateEntry(entries[back].name), ArchiveOk);
    EXPECT_EQ(ReadCurrent(), texts[back]) << entries[back].name;
  }
}

TEST_F(ZipArchiveTest, DamagedEntriesReadAsErrors) {
  zipfix::Entry storedBadCrc = Stored("s.pb", "stored text");
  storedBadCrc.badCrc = true;
  zipfix::Entry deflatedBadCrc = Deflated("d.pb", std::string(3000, 'q'));
  deflatedBadCrc.badCrc = true;
  zipfix::Entry method = Stored("m.pb", "bzip?");
  method.claimedMethod = 12;  // bzip2, which minizip itself would let through
  zipfix::Entry lzma = Stored("l.pb", "lzma?");
  lzma.claimedMethod = 14;
  zipfix::Entry garbled = Deflated("g.pb", std::string(5000, 'g') + "tail");
  garbled.corruptData = true;
  zipfix::Entry contradicted = Deflated("c.pb", std::string(3000, 'c'));
  contradicted.claimedLocalSize = 2999;  // the local header disagrees with the central record
  Open({storedBadCrc, deflatedBadCrc, method, lzma, garbled, contradicted});
  struct Case { const char* name; int whole; };
  for (const Case& c : {Case{"s.pb", ArchiveCrcError}, Case{"d.pb", ArchiveCrcError}, Case{"m.pb", ArchiveBadZip},
                        Case{"l.pb", ArchiveBadZip}, Case{"c.pb", ArchiveBadZip}}) {
    ASSERT_EQ(LocateEntry(c.name), ArchiveOk);
    std::vector<char> buffer;
    EXPECT_EQ(ReadEntryWhole(buffer), c.whole) << c.name;
    EXPECT_LE(buffer.size(), 3001u) << c.name;
    EXPECT_EQ(ExtractEntry(folder / "out", false), c.whole) << c.name;
  }
  ASSERT_EQ(LocateEntry("g.pb"), ArchiveOk);
  std::vector<char> buffer;
  EXPECT_LT(ReadEntryWhole(buffer), 0);
  EXPECT_LT(ExtractEntry(folder / "out", false), 0);
}

// Stated sizes that cannot be true (0xFFFFFFFF without a ZIP64 field, more than deflate can make
// of the compressed bytes) do not stop a read: the data is read all the same, up to the memory
// bound, and checked against its CRC. Extraction streams and has no bound.
TEST_F(ZipArchiveTest, SizesThatCannotBeTrueAreReadAllTheSame) {
  std::string program;
  while (program.size() < 166) program += "Debug \"x\"\r\n";
  program.resize(166);
  std::string beyondBound(MaxEntrySize + 100, 'a');  // deflates to about 64 KB
  // An honest-looking claim that is still too large to hold: incompressible bytes.
  std::string noise(70000, '\0');
  unsigned seed = 7;
  for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 23);
  auto with = [](zipfix::Entry entry, auto change) {
    change(entry);
    return entry;
  };
  auto trueLocalSizes = [](zipfix::Entry& e) {
    e.claimedLocalSize = static_cast<uint32_t>(e.data.size());
    e.claimedSize = 0xFFFFFFFF;
    e.claimedCentralCompressedSize = 0xFFFFFFFF;
  };
  struct Case {
    zipfix::Entry entry;
    int whole;        // what ReadEntryWhole returns
    int extract;      // what ExtractEntry returns
    std::string data; // what both deliver when they succeed
  } cases[] = {
      {with(Deflated("ffff.pb", program), [](zipfix::Entry& e) { e.claimedSize = 0xFFFFFFFF; }), 166, ArchiveOk, program},
      {with(Deflated("descriptor.pb", program), [](zipfix::Entry& e) { e.claimedSize = 0xFFFFFFFF; e.dataDescriptor = true; }),
       166, ArchiveOk, program},
      {with(Stored("stored.pb", program), [](zipfix::Entry& e) { e.claimedSize = 0xFFFFFFFF; }), 166, ArchiveOk, program},
      {with(Deflated("ratio.pb", program), [](zipfix::Entry& e) { e.claimedSize = 40u * 1024 * 1024; }), 166, ArchiveOk, program},
      {with(Deflated("crc.pb", program), [](zipfix::Entry& e) { e.claimedSize = 0xFFFFFFFF; e.badCrc = true; }),
       ArchiveCrcError, ArchiveCrcError, ""},
      // The central record claims 0xFFFFFFFF, the local header holds the true sizes: those win.
      {with(Deflated("local.pb", program), trueLocalSizes), 166, ArchiveOk, program},
      {with(Stored("localstored.pb", program), trueLocalSizes), 166, ArchiveOk, program},
      {with(with(Deflated("localcrc.pb", program), trueLocalSizes), [](zipfix::Entry& e) { e.badCrc = true; }),
       ArchiveCrcError, ArchiveCrcError, ""},
      {with(with(Deflated("localgarbled.pb", program), trueLocalSizes), [](zipfix::Entry& e) { e.corruptData = true; }),
       ArchiveDataError, ArchiveDataError, ""},
      {with(Deflated("bound.pb", beyondBound), [](zipfix::Entry& e) { e.claimedSize = 0xFFFFFFFF; }), ArchiveTooLarge,
       ArchiveOk, beyondBound},
      {with(Deflated("claim.pb", noise), [](zipfix::Entry& e) { e.claimedSize = MaxEntrySize + 1; }), ArchiveTooLarge,
       ArchiveOk, noise},
  };
  std::vector<zipfix::Entry> entries;
  for (const Case& c : cases) entries.push_back(c.entry);
  Open(entries);
  for (const Case& c : cases) {
    const std::string& name = c.entry.name;
    ASSERT_EQ(LocateEntry(name), ArchiveOk) << name;
    EntryBuffer buffer;
    int n = ReadEntryWhole(buffer);
    EXPECT_EQ(n, c.whole) << name;
    if (n >= 0) {
      EXPECT_EQ(std::string(buffer.Data(), static_cast<size_t>(n)), c.data) << name;
      EXPECT_EQ(buffer.Data()[n], '\0') << name;
    }
    std::vector<char> whole;
    EXPECT_EQ(ReadEntryWhole(whole), c.whole) << name;
    EXPECT_LE(whole.size(), size_t{MaxEntrySize} + 1) << name;
    std::string out = folder / "out";
    EXPECT_EQ(ExtractEntry(out, false), c.extract) << name;
    if (c.extract == ArchiveOk) {
      EXPECT_EQ(ReadFileBytes(out + "\\" + name), c.data) << name;
    }
  }
}

TEST(PlausibleSizeTest, DeflateRatioAndTheZip64Placeholder) {
  struct Case { uint32_t method; uint64_t compressed, uncompressed; bool plausible; };
  for (const Case& c : {Case{8, 100, 103200, true}, Case{8, 100, 104232, true}, Case{8, 100, 104233, false},
                        Case{8, 5000000, 0xFFFFFFFF, false}, Case{0, 4, 0xFFFFFFFF, false},
                        Case{0, 4, 0xFFFFFFF0, true},  // stored sizes are taken as stated (and refused as too large)
                        Case{8, 0, 0, true}, Case{8, 0x100000000ull, 0x1FFFFFFFFull, true}})
    EXPECT_EQ(IsPlausibleSize(c.method, c.compressed, c.uncompressed), c.plausible)
        << c.method << " " << c.compressed << " " << c.uncompressed;
}

TEST_F(ZipArchiveTest, NamesOf500BytesOrMoreAreDeliveredWhole) {
  std::string name = std::string(300, 'd') + "/" + std::string(296, 'f') + ".pb";
  Open({Stored(name, "long"), Stored("after.pb", "next")});
  EntryInfo info;
  ASSERT_EQ(GetEntryInfo(info), ArchiveOk);
  EXPECT_EQ(info.NameLength, 600u);
  EXPECT_EQ(info.Name, std::string(300, 'd') + "\\" + std::string(296, 'f') + ".pb");
  ASSERT_EQ(GoToNextEntry(), ArchiveOk);
  ASSERT_EQ(LocateEntry(info.Name), ArchiveOk);
  EXPECT_EQ(ReadCurrent(), "long");
  EXPECT_LT(ExtractEntry(folder / "out", true), 0);  // longer than any Windows path
  ASSERT_EQ(GoToNextEntry(), ArchiveOk);
  EXPECT_EQ(CurrentName(), "after.pb");
}

TEST_F(ZipArchiveTest, ExtractsBesideOrBelowItsFolders) {
  Open({Stored("Demos/Sprites/Move.pb", "move")});
  ASSERT_EQ(ExtractEntry(folder / "flat", false), ArchiveOk);
  EXPECT_EQ(ReadFileBytes(folder / "flat\\Move.pb"), "move");
  ASSERT_EQ(ExtractEntry(folder / "deep\\", true), ArchiveOk);
  EXPECT_EQ(ReadFileBytes(folder / "deep\\Demos\\Sprites\\Move.pb"), "move");
}

TEST_F(ZipArchiveTest, ExtractsFolderEntriesAsFolders) {
  Open({Folder("Only/Folder/")});
  EXPECT_EQ(ExtractEntry(folder / "out", true), ArchiveOk);
  DWORD attributes = GetFileAttributesA((folder / "out\\Only\\Folder").c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(ZipArchiveTest, ExtractReplacesFilesAndWritesEmptyOnes) {
  Open({Stored("a.pb", "new"), Stored("empty.pb", "")});
  WriteFileBytes(folder / "a.pb", "old contents, longer");
  EXPECT_EQ(ExtractEntry(folder.Path(), false), ArchiveOk);
  EXPECT_EQ(ReadFileBytes(folder / "a.pb"), "new");

  ASSERT_EQ(LocateEntry("empty.pb"), ArchiveOk);
  EXPECT_EQ(ExtractEntry(folder.Path(), false), ArchiveOk);
  EXPECT_TRUE(FileExists(folder / "empty.pb"));
  EXPECT_EQ(FileSizeOf(folder / "empty.pb"), 0);
}

// True when the platform refuses to open a read-only file for writing (Wine run by root does not).
bool ReadOnlyIsEnforced(const std::string& probe) {
  WriteFileBytes(probe, "probe");
  SetFileAttributesA(probe.c_str(), FILE_ATTRIBUTE_READONLY);
  HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return file == INVALID_HANDLE_VALUE;
}

TEST_F(ZipArchiveTest, ExtractedFileKeepsReadOnlyAndIsNotOverwritten) {
  zipfix::Entry readOnly = Stored("ro.pb", "locked");
  readOnly.externalAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE;
  Open({readOnly});
  ASSERT_EQ(ExtractEntry(folder.Path(), false), ArchiveOk);
  EXPECT_TRUE(GetFileAttributesA((folder / "ro.pb").c_str()) & FILE_ATTRIBUTE_READONLY);
  if (!ReadOnlyIsEnforced(folder / "probe.txt")) GTEST_SKIP() << "read-only files are writable here";
  EXPECT_EQ(ExtractEntry(folder.Path(), false), ArchiveNotOpen);
  EXPECT_EQ(ReadFileBytes(folder / "ro.pb"), "locked");
}

TEST_F(ZipArchiveTest, ExtractedFileTakesTheEntryTimeToTheMinute) {
  zipfix::Entry entry = Stored("t.pb", "time");
  entry.date = zipfix::DosDate(2019, 11, 3);
  entry.time = zipfix::DosTime(8, 47, 58);
  Open({entry});
  ASSERT_EQ(ExtractEntry(folder.Path(), false), ArchiveOk);
  HANDLE file = CreateFileA((folder / "t.pb").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME written{}, local{};
  GetFileTime(file, nullptr, nullptr, &written);
  CloseHandle(file);
  FileTimeToLocalFileTime(&written, &local);
  SYSTEMTIME time{};
  FileTimeToSystemTime(&local, &time);
  EXPECT_EQ(time.wYear, 2019);
  EXPECT_EQ(time.wMonth, 11);
  EXPECT_EQ(time.wDay, 3);
  EXPECT_EQ(time.wHour, 8);
  EXPECT_EQ(time.wMinute, 47);
  EXPECT_EQ(time.wSecond, 0);
}

TEST_F(ZipArchiveTest, ZeroDateLeavesTheCreationTime) {
  zipfix::Entry entry = Stored("z.pb", "zero date");
  entry.date = 0;
  entry.time = 0;
  Open({entry});
  EXPECT_EQ(ExtractEntry(folder.Path(), false), ArchiveOk);
  EXPECT_EQ(ReadFileBytes(folder / "z.pb"), "zero date");
}

TEST_F(ZipArchiveTest, ExtractNeverLeavesTheTargetFolder) {
  const char* hostile[] = {"../evil.pb", "a/../../evil.pb", "/evil.pb", "\\\\server\\share\\evil.pb",
                           "a/..\\..\\evil.pb", "a/.. /evil.pb", "a/.../evil.pb", "D:evil.pb", "a/b:stream.pb",
                           "\\evil.pb", "aux.pb", "Lib/NUL.pbi", "com1.pb", "a/con/b.pb"};
  std::vector<zipfix::Entry> entries;
  for (const char* name : hostile) entries.push_back(Stored(name, "evil"));
  Open(entries);
  std::string target = folder / "deep\\target\\";
  int walked = 0;
  for (int r = GoToFirstEntry(); r == ArchiveOk; r = GoToNextEntry(), ++walked)
    EXPECT_EQ(ExtractEntry(target, true), ArchiveUnsafeName) << CurrentName();
  EXPECT_EQ(walked, 14);
  EXPECT_FALSE(FileExists(folder / "evil.pb"));
  EXPECT_FALSE(FileExists(folder / "deep\\evil.pb"));
  EXPECT_FALSE(FileExists(folder / "deep\\target\\evil.pb"));
}

TEST_F(ZipArchiveTest, StoredDrivePrefixIsCut) {
  Open({Stored("C:\\Templates\\Abs.pb", "absolute")});
  ASSERT_EQ(ExtractEntry(folder / "out", true), ArchiveOk);
  EXPECT_EQ(ReadFileBytes(folder / "out\\Templates\\Abs.pb"), "absolute");
}

TEST(ContainedNameTest, RefusesEverythingThatLeavesTheFolder) {
  struct Case { const char* name; bool contained; };
  for (const Case& c : {Case{"a.pb", true}, Case{"a\\b\\c.pb", true}, Case{"", true}, Case{"a\\", true},
                        Case{"..a.pb", true}, Case{"a..b\\c.pb", true}, Case{".\\a.pb", true},
                        Case{"..", false}, Case{"..\\a.pb", false}, Case{"a\\..", false},
                        Case{"a\\...\\b", false}, Case{"a\\.. \\b", false}, Case{"\\a.pb", false},
                        Case{"/a.pb", false}, Case{"C:a.pb", false}, Case{"a\\b:c", false},
                        // Windows devices, whatever the extension or letter case, at any depth
                        Case{"aux.pb", false}, Case{"Lib\\NUL.pbi", false}, Case{"com1.pb", false},
                        Case{"a\\con\\b.pb", false}, Case{"CONOUT$", false}, Case{"lpt9", false},
                        Case{"COM\xC2\xB9.pb", false}, Case{"prn .txt", false}, Case{"auxiliary.pb", true},
                        Case{"com10.pb", true}, Case{"nul_check.pb", true}, Case{"conin.pb", true},
                        Case{"a\\com\\b.pb", true}})
    EXPECT_EQ(IsContainedName(c.name), c.contained) << c.name;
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
