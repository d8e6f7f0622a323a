// Damaged and hostile archives are opened, listed, shown and extracted with a clear outcome:
// no crash, no overrun, and no file outside the target folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <random>

#include "archive/catalogue.h"
#include "archive/zip_archive.h"
#include "codeview/code_view.h"
#include "platform/tree_items.h"
#include "shell/archive_tree.h"
#include "shell/template_display.h"
#include "support/archive_ui.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

using zipfix::Deflated;
using zipfix::Folder;
using zipfix::Stored;

namespace {

std::string Program(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "Debug \"line " + std::to_string(i) + "\"\r\n";
  return text;
}

// Mixes stored and deflated data, a folder with its own entry (Lib/) and folders known only from a
// path (Net/Deep/). Exercise looks up Lib/Big.pbi by name, so keep that entry.
std::vector<zipfix::Entry> GoodEntries() {
  return {Stored("Main.pb", "; main\r\nEnd\r\n"), Folder("Lib/"), Deflated("Lib/Big.pbi", Program(400)),
          Stored("Lib/Small.pb", "x = 1"), Deflated("Net/Deep/Client.pb", Program(50))};
}

std::string Archive(std::vector<zipfix::Entry> entries, zipfix::Options options = {}) {
  return zipfix::Build(entries, options);
}

// The entry comes by value, so damage alters a copy, and the result can stand directly in an entry
// list.
zipfix::Entry Damaged(zipfix::Entry entry, const std::function<void(zipfix::Entry&)>& damage) {
  damage(entry);
  return entry;
}

// Every file below folder, as paths relative to it.
void ListFiles(const std::string& folder, const std::string& prefix, std::vector<std::string>& files) {
  // folder must end in a backslash, because the wildcard is appended to it directly; the recursive
  // call adds one.
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = data.cFileName;
    // Following these two names would recurse without end. The continue still runs the loop's
    // FindNextFileA condition.
    if (name == "." || name == "..") continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      ListFiles(folder + name + "\\", prefix + name + "\\", files);
    else
      files.push_back(prefix + name);
  } while (FindNextFileA(find, &data));
  FindClose(find);
}

// Loads, shows every node, and extracts every entry both ways; returns the files that landed
// anywhere but in the target folder (the archive itself aside).
std::vector<std::string> Exercise(ArchiveUi& ui, const TestFolder& folder, const std::string& bytes) {
  std::string path = folder / "case.zip";
  WriteFileBytes(path, bytes);
  LoadArchive(ui.window, path);
  for (int i = 0; i < TreeItemCount(ui.tree); ++i)
    ShowTemplate(ui.window, path, TemplatePathOfItem(ui.tree, i));
  // Two levels down, so a name that climbs one or two folders above the target still lands under
  // folder, where ListFiles finds it.
  std::string target = folder / "inner\\target\\";
  ZipArchive zip;
  if (zip.Open(path)) {
    int guard = 0;
    // The guard ends the walk after 100000 entries, should a damaged directory keep it going
    // round.
    for (int r = zip.GoToFirstEntry(); r == ArchiveOk && guard < 100000; r = zip.GoToNextEntry(), ++guard) {
      EntryInfo info;
      zip.GetEntryInfo(info);
      std::vector<char> buffer;
      int n = zip.ReadEntryWhole(buffer);
      EXPECT_LE(n, static_cast<int>(MaxEntrySize));
      // One byte beyond the limit is allowed for the buffer, but not for the returned count.
      EXPECT_LE(buffer.size(), size_t{MaxEntrySize} + 1);
      // Results are ignored: an entry may be refused or written, and only where its file lands
      // counts.
      zip.ExtractEntry(target + "kept", true);
      zip.ExtractEntry(target + "flat", false);
    }
    zip.LocateEntry("Lib/Big.pbi");
    zip.Close();
  }
  std::vector<std::string> files, outside;
  // Listed before inner is removed. A stray file outside inner stays on disk, so later calls on
  // the same folder report it too; the first failure names the real case.
  ListFiles(folder.Path(), "", files);
  for (const std::string& file : files)
    if (file != "case.zip" && file.rfind("inner\\target\\", 0) != 0) outside.push_back(file);
  RemoveTree(folder / "inner");
  return outside;
}

struct DamageCase {
  const char* name;
  // A function, so each archive is built only when its case runs.
  std::function<std::string()> bytes;
};

TEST(DamagedArchiveTest, EveryCaseHasAClearOutcome) {
  // The lambdas below capture good and longName by reference, so both must outlive cases.
  std::string good = Archive(GoodEntries());
  std::string longName = std::string(600, 'n') + ".pb";
  std::vector<DamageCase> cases = {
      {"truncated in the data", [&] { return good.substr(0, good.size() / 2); }},
      {"truncated in the end record", [&] { return good.substr(0, good.size() - 5); }},
      {"empty file", [] { return std::string(); }},
      {"not a zip", [] { return std::string("MZ\x90\0 this is an executable, honestly", 38); }},
      {"no entries", [] { return Archive({}); }},
      {"corrupted deflate data",
       [] { return Archive({Damaged(Deflated("c.pb", Program(300)), [](zipfix::Entry& e) { e.corruptData = true; })}); }},
      {"bad CRC", [] { return Archive({Damaged(Stored("b.pb", "bytes"), [](zipfix::Entry& e) { e.badCrc = true; }),
                                       Damaged(Deflated("d.pb", Program(20)), [](zipfix::Entry& e) { e.badCrc = true; })}); }},
      {"huge size claims",
       [] {
         // Read as a signed 32-bit number, 0xFFFFFFFF is -1 and 0x7FFFFFFF the largest positive
         // value; h3.pb claims just one byte over the limit.
         return Archive({Damaged(Stored("h1.pb", "tiny"), [](zipfix::Entry& e) { e.claimedSize = 0xFFFFFFFF; }),
                         Damaged(Stored("h2.pb", "tiny"), [](zipfix::Entry& e) { e.claimedSize = 0x7FFFFFFF; }),
                         Damaged(Deflated("h3.pb", Program(10)), [](zipfix::Entry& e) { e.claimedSize = MaxEntrySize + 1; })});
       }},
      {"size claim below the data",
       [] { return Archive({Damaged(Deflated("s.pb", Program(100)), [](zipfix::Entry& e) { e.claimedSize = 10; })}); }},
      {"600-byte name", [&] { return Archive({Stored(longName, "long"), Stored("dir/" + longName, "long")}); }},
      {"parent-folder names",
       [] {
         return Archive({Stored("../up.pb", "u"), Stored("a/../../up2.pb", "u"), Stored("..\\up3.pb", "u"),
                         Stored("/abs.pb", "a"), Stored("C:/x/../../up4.pb", "u"), Stored("D:up5.pb", "u"),
                         Stored("a/.../up6.pb", "u"), Folder("../upfolder/")});
       }},
      {"more records than the stated count",
       [] {
         zipfix::Options options;
         // Two stated, while GoodEntries holds five.
         options.statedCount = 2;
         return Archive(GoodEntries(), options);
       }},
      {"stated count beyond the records",
       [] {
         zipfix::Options options;
         // 65535 is the most a 16-bit count can state.
         options.statedCount = 0xFFFF;
         return Archive(GoodEntries(), options);
       }},
      {"unknown method", [] { return Archive({Damaged(Stored("m.pb", "xx"), [](zipfix::Entry& e) { e.claimedMethod = 99; })}); }},
  };
  ArchiveUi ui;
  TestFolder folder;
  for (const DamageCase& c : cases) EXPECT_TRUE(Exercise(ui, folder, c.bytes()).empty()) << c.name;
}

// Deterministic mutations of a good archive: flipped bytes, overwritten fields, cut ends.
TEST(DamagedArchiveTest, MutatedArchivesNeverEscapeOrCrash) {
  std::string good = Archive(GoodEntries());
  // The fixed seed makes a reported round repeatable. Adding or removing a draw changes every
  // mutation after it.
  std::mt19937 random(20241218);
  ArchiveUi ui;
  TestFolder folder;
  for (int round = 0; round < 300; ++round) {
    std::string bytes = good;
    int edits = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < edits; ++i) {
      // The size never reaches zero: six edits cut at most 180 bytes, and the headers of five
      // entries alone take more.
      size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0: bytes[at] = static_cast<char>(random()); break;
        case 1: bytes[at] = static_cast<char>(0xFF); break;
        case 2: bytes[at] = '.'; break;
        // Cuts between 1 and 30 bytes off the end: of 1000 bytes, at = 400 leaves 970 and at = 990
        // leaves 990.
        default: bytes.resize(std::max<size_t>(at, bytes.size() - 30)); break;
      }
    }
    std::vector<std::string> outside = Exercise(ui, folder, bytes);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(outside.empty()) << "round " << round << ": " << outside.front();
  }
}

}  // namespace
