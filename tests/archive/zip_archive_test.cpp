// Reading archives: opening, walking, looking up and reading entries whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <thread>

#include "archive/zip_archive.h"
#include "platform/files.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"
#include "zip_fixture.h"

using zipfix::Deflated;
using zipfix::Folder;
using zipfix::Stored;

namespace {

TEST_F(ZipArchiveTest, EveryOperationNeedsAnOpenArchive) {
  EntryInfo info;
  info.Name = "kept";
  ArchiveInfo archive;
  char buffer[8];
  std::vector<char> whole;
  EXPECT_EQ(zip.GetArchiveInfo(archive), ArchiveNotOpen);
  EXPECT_EQ(zip.GoToFirstEntry(), ArchiveNotOpen);
  EXPECT_EQ(zip.GoToNextEntry(), ArchiveNotOpen);
  EXPECT_EQ(zip.GetEntryInfo(info), ArchiveNotOpen);
  EXPECT_EQ(info.Name, "kept");
  EXPECT_EQ(zip.LocateEntry("a.pb"), ArchiveNotOpen);
  EXPECT_EQ(zip.ReadEntry(buffer, sizeof buffer), ArchiveNotOpen);
  EXPECT_EQ(zip.ReadEntryWhole(whole), ArchiveNotOpen);
  EXPECT_EQ(zip.ExtractEntry(folder / "out", true), ArchiveNotOpen);
  EXPECT_FALSE(FileExists(folder / "out"));
  zip.Close();
  EXPECT_FALSE(zip.IsOpen());
}

TEST_F(ZipArchiveTest, OpeningAnotherArchiveClosesTheFirst) {
  Open({Stored("first.pb", "1")}, "first.zip");
  zipfix::Write(folder / "second.zip", {Stored("second.pb", "2")});
  ASSERT_TRUE(zip.Open(folder / "second.zip"));
  EXPECT_EQ(CurrentName(), "second.pb");
  WriteFileBytes(folder / "junk.zip", "this is not a zip archive");
  EXPECT_FALSE(zip.Open(folder / "junk.zip"));
  EXPECT_EQ(zip.GoToFirstEntry(), ArchiveNotOpen);
  EXPECT_FALSE(zip.Open(folder / "missing.zip"));
}

TEST_F(ZipArchiveTest, ArchiveWithoutEntriesOpens) {
  Open({});
  ArchiveInfo info;
  EXPECT_EQ(zip.GetArchiveInfo(info), ArchiveOk);
  EXPECT_EQ(info.EntryCount, 0u);
  EXPECT_NE(zip.GoToFirstEntry(), ArchiveOk);
  EXPECT_NE(zip.LocateEntry("a.pb"), ArchiveOk);
}

TEST_F(ZipArchiveTest, EntryInfoCarriesNumbersDateAndProgramName) {
  zipfix::Entry entry = Deflated("Demos/Sprites/Move.pb", std::string(1000, 'x'));
  entry.date = zipfix::DosDate(2021, 6, 15);
  entry.time = zipfix::DosTime(14, 30, 21);
  entry.externalAttributes = 0x21;
  Open({Folder("Demos/"), entry});
  ArchiveInfo archive;
  ASSERT_EQ(zip.GetArchiveInfo(archive), ArchiveOk);
  EXPECT_EQ(archive.EntryCount, 2u);
  ASSERT_EQ(zip.GoToNextEntry(), ArchiveOk);
  EntryInfo info;
  ASSERT_EQ(zip.GetEntryInfo(info), ArchiveOk);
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
  EXPECT_EQ(zip.GoToNextEntry(), ArchiveEndOfList);
}

TEST_F(ZipArchiveTest, LocateEntryFoldsSeparatorsAndAsciiCaseOnly) {
  Open({Stored("Other.pb", "o"), Stored("Demos/Move.pb", "m"), Stored("Caf\x82.pb", "e")});
  struct Case { const char* name; int result; };
  for (const Case& c : {Case{"Demos/Move.pb", ArchiveOk}, Case{"Demos\\Move.pb", ArchiveOk},
                        Case{"DEMOS/move.PB", ArchiveOk}, Case{"Demos/Move.p", ArchiveEndOfList},
                        Case{"Caf\xC3\xA9.pb", ArchiveOk}, Case{"CAF\xC3\x89.PB", ArchiveEndOfList}}) {
    ASSERT_EQ(zip.GoToFirstEntry(), ArchiveOk);
    EXPECT_EQ(zip.LocateEntry(c.name), c.result) << c.name;
    if (c.result != ArchiveOk) {
      EXPECT_EQ(CurrentName(), "Other.pb") << c.name;
    }
  }
  ASSERT_EQ(zip.LocateEntry("demos/move.pb"), ArchiveOk);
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
    ASSERT_EQ(zip.LocateEntry(c.name), ArchiveOk) << c.name;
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
  for (int r = zip.GoToFirstEntry(); r == ArchiveOk; r = zip.GoToNextEntry()) {
    EntryRef ref(CurrentName());
    ASSERT_EQ(zip.GetEntryPlace(ref.Place), ArchiveOk);
    EXPECT_TRUE(ref.Place.Known);
    refs.push_back(ref);
  }
  ASSERT_EQ(refs.size(), 4u);
  EXPECT_NE(refs[0].Place, refs[1].Place);
  const char* own[] = {"first", "second", "LibA", "Liba"};
  for (size_t i = 0; i < refs.size(); ++i) {
    ASSERT_EQ(zip.GoToFirstEntry(), ArchiveOk);
    ASSERT_EQ(zip.LocateEntry(refs[i]), ArchiveOk) << i;
    EXPECT_EQ(ReadCurrent(), own[i]) << i;
  }

  // The same file rewritten: the case pair swapped (same record sizes, so each old place now
  // holds the other name) and a new entry in front of the duplicates' places.
  zip.Close();
  zipfix::Write(path, {Stored("Liba/Core.pb", "Liba 2"), Stored("LibA/Core.pb", "LibA 2"),
                       Stored("new.pb", "new"), Stored("d/Same.pb", "only")});
  ASSERT_TRUE(zip.Open(path));
  const char* byName[] = {"only", "only", "LibA 2", "Liba 2"};
  for (size_t i = 0; i < refs.size(); ++i) {
    ASSERT_EQ(zip.LocateEntry(refs[i]), ArchiveOk) << i;
    EXPECT_EQ(ReadCurrent(), byName[i]) << i;
  }
  // A place beyond the directory, and a name nowhere: the current entry stays.
  EntryRef lost("gone.pb");
  lost.Place = refs[3].Place;
  lost.Place.DirectoryOffset += 1000000;
  ASSERT_EQ(zip.LocateEntry(EntryRef("new.pb")), ArchiveOk);
  EXPECT_EQ(zip.LocateEntry(lost), ArchiveEndOfList);
  EXPECT_EQ(CurrentName(), "new.pb");
  EXPECT_EQ(ReadCurrent(), "new");
  zip.Close();
  EXPECT_EQ(zip.GetEntryPlace(lost.Place), ArchiveNotOpen);
  EXPECT_FALSE(lost.Place.Known);
  EXPECT_EQ(zip.LocateEntry(refs[0]), ArchiveNotOpen);
}

TEST_F(ZipArchiveTest, FailedLookupKeepsTheCurrentEntry) {
  Open({Stored("a.pb", "a"), Stored("b.pb", "b"), Stored("c.pb", "c")});
  ASSERT_EQ(zip.GoToNextEntry(), ArchiveOk);
  EXPECT_EQ(zip.LocateEntry("nothing.pb"), ArchiveEndOfList);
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
    ASSERT_EQ(zip.LocateEntry(std::string(length - 3, 'N') + ".PB"), ArchiveOk) << length;
    EXPECT_EQ(ReadCurrent(), std::to_string(length));
  }
  EXPECT_EQ(zip.LocateEntry(std::string(600, 'a')), ArchiveEndOfList);
  EXPECT_EQ(zip.LocateEntry(std::string(0x10000, 'a')), ArchiveBadParameter);
}

TEST_F(ZipArchiveTest, DuplicateNamesFindTheFirst) {
  Open({Stored("x/Same.pb", "first"), Stored("x/Same.pb", "second")});
  ASSERT_EQ(zip.LocateEntry("x/same.pb"), ArchiveOk);
  EXPECT_EQ(ReadCurrent(), "first");
}

TEST_F(ZipArchiveTest, ReadsStoredAndDeflatedEntriesWhole) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "Debug \"line " + std::to_string(i) + "\"\r\n";
  Open({Stored("s.pb", text), Deflated("d.pb", text), Stored("empty.pb", "")});
  for (const char* name : {"s.pb", "d.pb"}) {
    ASSERT_EQ(zip.LocateEntry(name), ArchiveOk);
    std::vector<char> buffer(text.size());
    EXPECT_EQ(zip.ReadEntry(buffer.data(), static_cast<uint32_t>(buffer.size())), static_cast<int>(text.size()));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), text);
    std::vector<char> whole(3, 'z');
    ASSERT_EQ(zip.ReadEntryWhole(whole), static_cast<int>(text.size()));
    ASSERT_EQ(whole.size(), text.size() + 1);
    EXPECT_EQ(whole.back(), '\0');
    // A second read of the same entry starts again from its beginning.
    char head[6] = {};
    EXPECT_EQ(zip.ReadEntry(head, 5), 5);
    EXPECT_STREQ(head, "Debug");
  }
  ASSERT_EQ(zip.LocateEntry("empty.pb"), ArchiveOk);
  std::vector<char> whole(10, 'z');
  EXPECT_EQ(zip.ReadEntryWhole(whole), 0);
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
  for (int r = zip.GoToFirstEntry(); r == ArchiveOk; r = zip.GoToNextEntry(), ++i) {
    ASSERT_LT(i, texts.size());
    EXPECT_EQ(ReadCurrent(), texts[i]) << CurrentName();
  }
  EXPECT_EQ(i, texts.size());
  for (size_t back = texts.size(); back-- > 0;) {
    ASSERT_EQ(zip.LocateEntry(entries[back].name), ArchiveOk);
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
    ASSERT_EQ(zip.LocateEntry(c.name), ArchiveOk);
    std::vector<char> buffer;
    EXPECT_EQ(zip.ReadEntryWhole(buffer), c.whole) << c.name;
    EXPECT_LE(buffer.size(), 3001u) << c.name;
    EXPECT_EQ(zip.ExtractEntry(folder / "out", false), c.whole) << c.name;
  }
  ASSERT_EQ(zip.LocateEntry("g.pb"), ArchiveOk);
  std::vector<char> buffer;
  EXPECT_LT(zip.ReadEntryWhole(buffer), 0);
  EXPECT_LT(zip.ExtractEntry(folder / "out", false), 0);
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
    ASSERT_EQ(zip.LocateEntry(name), ArchiveOk) << name;
    EntryBuffer buffer;
    int n = zip.ReadEntryWhole(buffer);
    EXPECT_EQ(n, c.whole) << name;
    if (n >= 0) {
      EXPECT_EQ(std::string(buffer.Data(), static_cast<size_t>(n)), c.data) << name;
      EXPECT_EQ(buffer.Data()[n], '\0') << name;
    }
    std::vector<char> whole;
    EXPECT_EQ(zip.ReadEntryWhole(whole), c.whole) << name;
    EXPECT_LE(whole.size(), size_t{MaxEntrySize} + 1) << name;
    std::string out = folder / "out";
    EXPECT_EQ(zip.ExtractEntry(out, false), c.extract) << name;
    if (c.extract == ArchiveOk) {
      EXPECT_EQ(ReadFileBytes(out + "\\" + name), c.data) << name;
    }
  }
}

// Readers of one archive share nothing: several threads, each with its own ZipArchive, walk and
// read every entry at once and get the bytes a single reader gets.
TEST_F(ZipArchiveTest, SeveralThreadsReadAtOnce) {
  std::vector<zipfix::Entry> entries;
  for (int i = 0; i < 60; ++i) {
    std::string text;
    for (int line = 0; line < 40 + 37 * i; ++line) text += "Debug " + std::to_string(i * line) + "\r\n";
    entries.push_back(i % 3 ? Deflated("Lib/" + std::to_string(i) + ".pb", text) : Stored(std::to_string(i) + ".pb", text));
  }
  const std::string path = Open(entries);
  std::vector<std::string> expected;
  for (const zipfix::Entry& entry : entries) expected.push_back(entry.data);
  constexpr int Threads = 6, Rounds = 5;
  std::vector<std::vector<std::string>> read(Threads);
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t)
    threads.emplace_back([&path, &out = read[t]] {
      ZipArchive reader;
      if (!reader.Open(path)) return;
      EntryBuffer buffer;
      for (int round = 0; round < Rounds; ++round)
        for (int r = reader.GoToFirstEntry(); r == ArchiveOk; r = reader.GoToNextEntry()) {
          int n = reader.ReadEntryWhole(buffer);
          out.push_back(n >= 0 ? std::string(buffer.Data(), static_cast<size_t>(n)) : "<error>");
        }
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < Threads; ++t) {
    ASSERT_EQ(read[t].size(), expected.size() * Rounds) << t;
    for (size_t i = 0; i < read[t].size(); ++i) ASSERT_EQ(read[t][i], expected[i % expected.size()]) << t << " " << i;
  }
}

// Once an archive has found one entry's data where minizip finds them, it reads the other local
// headers itself: every header minizip refuses must still be refused, and every other one must
// lead to the same data, also past a stub before the archive (a self-extracting one). Each case
// reads its entry in a fresh archive (minizip opens it) and after a sound entry (its own reads).
TEST_F(ZipArchiveTest, OwnLocalHeaderReadsAgreeWithMinizip) {
  const std::string text = std::string(3000, 'w') + "end";
  // A little-endian number written over the bytes at the entry's local header + at.
  auto poke = [](uint32_t value, int width, size_t at) {
    return [=](std::string& bytes, size_t header) {
      for (int i = 0; i < width; ++i) bytes[header + at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
    };
  };
  using Patch = std::function<void(std::string&, size_t)>;
  struct Case {
    const char* what;
    zipfix::Entry entry;
    Patch patch;
    bool readable;
  };
  zipfix::Entry described = Deflated("v.pb", text);
  described.dataDescriptor = true;  // zero CRC and sizes in the local header: not compared
  zipfix::Entry withExtra = Deflated("v.pb", text);
  withExtra.extra = std::string("\x0A\x00\x08\x00", 4) + "12345678";
  zipfix::Entry localSize = Deflated("v.pb", text);
  localSize.claimedLocalSize = 3002;
  const Case cases[] = {
      {"sound", Deflated("v.pb", text), nullptr, true},
      {"data descriptor", described, nullptr, true},
      {"extra field", withExtra, nullptr, true},
      {"ZIP64 placeholders in the local sizes", Deflated("v.pb", text),
       [&](std::string& b, size_t h) { poke(0xFFFFFFFF, 4, 18)(b, h), poke(0xFFFFFFFF, 4, 22)(b, h); }, true},
      {"local size", localSize, nullptr, false},
      {"local compressed size", Deflated("v.pb", text), poke(7, 4, 18), false},
      {"local CRC", Deflated("v.pb", text), poke(0x12345678, 4, 14), false},
      {"local method", Deflated("v.pb", text), poke(0, 2, 8), false},
      {"local name length", Deflated("v.pb", text), poke(5, 2, 26), false},
      {"signature", Deflated("v.pb", text), poke(0x04034b51, 4, 0), false},
      {"zero CRC and sizes without the descriptor flag", described, poke(0, 2, 6), false},
  };
  for (const std::string& stub : {std::string(), std::string("MZ") + std::string(775, '\x90')})
    for (const Case& c : cases) {
      std::string bytes = zipfix::Build({Deflated("sound.pb", "Debug 1\r\n"), c.entry});
      if (c.patch) c.patch(bytes, bytes.find("v.pb") - 30);
      const std::string path = folder / "own.zip";
      WriteFileBytes(path, stub + bytes);
      std::string results[2];
      for (int afterSound = 0; afterSound < 2; ++afterSound) {
        ZipArchive archive;
        ASSERT_TRUE(archive.Open(path)) << c.what;
        EntryBuffer buffer;
        bool crcLeft = false;
        if (afterSound) {
          ASSERT_EQ(archive.LocateEntry("sound.pb"), ArchiveOk);
          ASSERT_EQ(archive.ReadEntryWhole(buffer), 9) << c.what;
        }
        ASSERT_EQ(archive.LocateEntry("v.pb"), ArchiveOk) << c.what;
        const int n = archive.ReadEntryWhole(buffer, &crcLeft);
        results[afterSound] =
            n >= 0 ? std::string(buffer.Data(), static_cast<size_t>(n)) : "<error " + std::to_string(n) + ">";
        // Inflated in one call, where a header in the wrong place would have failed over to minizip.
        if (n >= 0) {
          EXPECT_TRUE(crcLeft && archive.EntryCrcMatches(buffer.Data(), static_cast<size_t>(n))) << c.what;
        }
      }
      const std::string expected = c.readable ? text : "<error " + std::to_string(ArchiveBadZip) + ">";
      EXPECT_EQ(results[0], expected) << c.what << ", stub of " << stub.size();
      EXPECT_EQ(results[1], expected) << c.what << ", stub of " << stub.size() << ", after a sound entry";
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

}  // namespace
