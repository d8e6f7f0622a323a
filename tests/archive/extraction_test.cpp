// Writing entries out: targets, folders, times and attributes, and names that must never land
// outside the target folder.
#include <gtest/gtest.h>
#include <windows.h>

#include "archive/extraction.h"
#include "archive/zip_archive.h"
#include "platform/files.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"
#include "zip_fixture.h"

using zipfix::Deflated;
using zipfix::Folder;
using zipfix::Stored;

namespace {

TEST_F(ZipArchiveTest, ExtractsBesideOrBelowItsFolders) {
  Open({Stored("Demos/Sprites/Move.pb", "move")});
  // With false the stored folders are dropped and only Move.pb lands in the target; with true they
  // are rebuilt below it. The target need not exist beforehand and may end in a backslash or not.
  ASSERT_EQ(zip.ExtractEntry(folder / "flat", false), ArchiveOk);
  EXPECT_EQ(ReadFileBytes(folder / "flat\\Move.pb"), "move");
  ASSERT_EQ(zip.ExtractEntry(folder / "deep\\", true), ArchiveOk);
  EXPECT_EQ(ReadFileBytes(folder / "deep\\Demos\\Sprites\\Move.pb"), "move");
}

TEST_F(ZipArchiveTest, ExtractsFolderEntriesAsFolders) {
  Open({Folder("Only/Folder/")});
  EXPECT_EQ(zip.ExtractEntry(folder / "out", true), ArchiveOk);
  DWORD attributes = GetFileAttributesA((folder / "out\\Only\\Folder").c_str());
  // This has to stop the test: INVALID_FILE_ATTRIBUTES has every bit set, so the directory check
  // below would pass for a missing path.
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(ZipArchiveTest, ExtractReplacesFilesAndWritesEmptyOnes) {
  Open({Stored("a.pb", "new"), Stored("empty.pb", "")});
  // The old file is longer than "new", so a write that did not cut the file would leave a tail
  // behind.
  WriteFileBytes(folder / "a.pb", "old contents, longer");
  EXPECT_EQ(zip.ExtractEntry(folder.Path(), false), ArchiveOk);
  EXPECT_EQ(ReadFileBytes(folder / "a.pb"), "new");

  // ExtractEntry works on the current entry, so the second one has to be located first.
  ASSERT_EQ(zip.LocateEntry("empty.pb"), ArchiveOk);
  EXPECT_EQ(zip.ExtractEntry(folder.Path(), false), ArchiveOk);
  EXPECT_TRUE(FileExists(folder / "empty.pb"));
  EXPECT_EQ(FileSizeOf(folder / "empty.pb"), 0);
}

// True when the platform refuses to open a read-only file for writing (Wine run by root does not).
bool ReadOnlyIsEnforced(const std::string& probe) {
  WriteFileBytes(probe, "probe");
  SetFileAttributesA(probe.c_str(), FILE_ATTRIBUTE_READONLY);
  // Opening for writing is the whole probe; nothing is written. A valid handle means the attribute
  // does not hold writers back.
  HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return file == INVALID_HANDLE_VALUE;
}

TEST_F(ZipArchiveTest, ExtractedFileKeepsReadOnlyAndIsNotOverwritten) {
  zipfix::Entry readOnly = Stored("ro.pb", "locked");
  readOnly.externalAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE;
  Open({readOnly});
  ASSERT_EQ(zip.ExtractEntry(folder.Path(), false), ArchiveOk);
  EXPECT_TRUE(GetFileAttributesA((folder / "ro.pb").c_str()) & FILE_ATTRIBUTE_READONLY);
  // The attribute itself is checked before this point, so that part runs everywhere; only the
  // refusal to overwrite depends on the platform.
  if (!ReadOnlyIsEnforced(folder / "probe.txt")) GTEST_SKIP() << "read-only files are writable here";
  EXPECT_EQ(zip.ExtractEntry(folder.Path(), false), ArchiveNotOpen);
  EXPECT_EQ(ReadFileBytes(folder / "ro.pb"), "locked");
}

TEST_F(ZipArchiveTest, ExtractedFileTakesTheEntryTimeToTheMinute) {
  zipfix::Entry entry = Stored("t.pb", "time");
  entry.date = zipfix::DosDate(2019, 11, 3);
  // The 58 seconds are dropped, not rounded up: the file is expected to say 8:47:00, not 8:48.
  entry.time = zipfix::DosTime(8, 47, 58);
  Open({entry});
  ASSERT_EQ(zip.ExtractEntry(folder.Path(), false), ArchiveOk);
  HANDLE file = CreateFileA((folder / "t.pb").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME written{}, local{};
  GetFileTime(file, nullptr, nullptr, &written);
  CloseHandle(file);
  // Zip entries hold local time while Windows file times are UTC, so the time is turned back to
  // local before it is compared with 8:47.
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
  // A DOS date of 0 has month 0 and day 0, which is no calendar date. The entry must still be
  // extracted with its contents whole.
  entry.date = 0;
  entry.time = 0;
  Open({entry});
  EXPECT_EQ(zip.ExtractEntry(folder.Path(), false), ArchiveOk);
  EXPECT_EQ(ReadFileBytes(folder / "z.pb"), "zero date");
}

TEST_F(ZipArchiveTest, ExtractNeverLeavesTheTargetFolder) {
  // Besides plain "..", the list has "..." and ".. ", since Windows drops trailing dots and spaces
  // from names. "D:evil.pb" is relative to a drive's current folder, "b:stream.pb" names a stream
  // of file b, and aux, NUL, com1 and con are devices.
  const char* hostile[] = {"../evil.pb", "a/../../evil.pb", "/evil.pb", "\\\\server\\share\\evil.pb",
                           "a/..\\..\\evil.pb", "a/.. /evil.pb", "a/.../evil.pb", "D:evil.pb", "a/b:stream.pb",
                           "\\evil.pb", "aux.pb", "Lib/NUL.pbi", "com1.pb", "a/con/b.pb"};
  std::vector<zipfix::Entry> entries;
  for (const char* name : hostile) entries.push_back(Stored(name, "evil"));
  Open(entries);
  // Two levels down, so that a name climbing out would still land inside the test folder, where
  // the checks below look: "../evil.pb" would become deep\evil.pb.
  std::string target = folder / "deep\\target\\";
  int walked = 0;
  // A refused entry does not end the walk; the next one can still be reached.
  for (int r = zip.GoToFirstEntry(); r == ArchiveOk; r = zip.GoToNextEntry(), ++walked)
    EXPECT_EQ(zip.ExtractEntry(target, true), ArchiveUnsafeName) << CurrentName();
  // Proves that every name in the list was tried; a walk that broke off early would otherwise
  // pass.
  EXPECT_EQ(walked, 14);
  EXPECT_FALSE(FileExists(folder / "evil.pb"));
  EXPECT_FALSE(FileExists(folder / "deep\\evil.pb"));
  EXPECT_FALSE(FileExists(folder / "deep\\target\\evil.pb"));
}

// A drive followed by a separator is removed and the rest stays below the target, unlike
// "D:evil.pb" above, which is refused.
TEST_F(ZipArchiveTest, StoredDrivePrefixIsCut) {
  Open({Stored("C:\\Templates\\Abs.pb", "absolute")});
  ASSERT_EQ(zip.ExtractEntry(folder / "out", true), ArchiveOk);
  EXPECT_EQ(ReadFileBytes(folder / "out\\Templates\\Abs.pb"), "absolute");
}

TEST(ContainedNameTest, RefusesEverythingThatLeavesTheFolder) {
  struct Case { const char* name; bool contained; };
  // Dots matter only when they make up a whole part of the path: "..a.pb" and "a..b" are ordinary
  // names, and a single "." stays in the folder. For devices the part before the extension counts,
  // without trailing spaces, so "prn .txt" is refused. COM takes one digit, superscript ones
  // included (the bytes C2 B9 are a superscript 1), so com10 and a bare com are allowed.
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

}  // namespace
