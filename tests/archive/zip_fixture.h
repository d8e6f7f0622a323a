// The fixture of the archive reader's tests: archives written by zipfix into a scratch folder
// and opened in one ZipArchive.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/zip_archive.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

class ZipArchiveTest : public ::testing::Test {
 protected:
  void TearDown() override { zip.Close(); }
  // Writes the entries as an archive in the scratch folder and opens it.
  std::string Open(const std::vector<zipfix::Entry>& entries, const std::string& name = "t.zip") {
    std::string path = folder / name;
    zipfix::Write(path, entries);
    EXPECT_TRUE(zip.Open(path));
    return path;
  }
  std::string CurrentName() {
    EntryInfo info;
    return zip.GetEntryInfo(info) == ArchiveOk ? info.Name : "<error>";
  }
  std::string ReadCurrent() {
    std::vector<char> buffer;
    int n = zip.ReadEntryWhole(buffer);
    return n >= 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : "<error " + std::to_string(n) + ">";
  }
  std::vector<std::string> AllNames() {
    std::vector<std::string> names;
    for (int r = zip.GoToFirstEntry(); r == ArchiveOk; r = zip.GoToNextEntry()) names.push_back(CurrentName());
    return names;
  }
  TestFolder folder;
  ZipArchive zip;
};
