// Removing the first ';;' or ';@' tag of each line, and the file rewrite around it.
#include <gtest/gtest.h>

#include <windows.h>

#include "compiler/line_reader.h"
#include "compiler/tag_uncommenting.h"
#include "platform/files.h"
#include "support/test_folder.h"

// Works outwards from one line, over the splitting of text into lines, to the rewrite of a whole
// file. The line rule looks from the left for the first ';' outside quotes that is followed by ';'
// or '@' and drops those two bytes, so ";@;;" becomes ";;". The rewrite goes through a second file
// with ".notag" added to its name, and the file tests judge it by which of the two files remain
// and what they hold.
TEST(UncommentTagsInLine, Examples) {
  struct Case {
    const char* line;
    const char* result;
  } cases[] = {
      {";;Debug x", "Debug x"},
      {";@ CallDebugger", " CallDebugger"},
      {"a = 1 ;; b = 2 ;; c", "a = 1  b = 2 ;; c"},  // only the first tag goes
      {";;;x", ";x"},
      {"s$ = \";;\" ;@Print(s$)", "s$ = \";;\" Print(s$)"},  // the tag in the literal stays
      {"x = 1 ; note ;; more", "x = 1 ; note  more"},     // a plain comment does not end the scan
      {";", ";"},
      {"", ""},
      {"x ;", "x ;"},                                     // ';' as the last byte
      {"a$ = \"one\" + \"two ;; b", "a$ = \"one\" + \"two ;; b"},  // odd quotes protect the rest
      {";x;;y", ";xy"},
      {"@;;", "@"},
      {";@;;", ";;"},
  };
  for (const Case& c : cases) EXPECT_EQ(UncommentTagsInLine(c.line), c.result) << c.line;
}

TEST(LineSplitting, EveryTerminatorEndsALine) {
  using Lines = std::vector<std::string>;
  // CR LF counts as one end, and a last line without an end still counts.
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\n\nb\r\n"), (Lines{"a", "", "b"}));
  // The length is given because a plain literal would stop at the NUL.
  EXPECT_EQ(SplitLines(std::string("a\0b", 3)), (Lines{"a", "b"}));
  EXPECT_EQ(SplitLines("a\n\r"), (Lines{"a", ""}));  // LF CR is two line ends
  EXPECT_EQ(SplitLines(""), Lines{});
  EXPECT_EQ(SplitLines("\r\n"), Lines{""});
}

// The splitter has to remember the CR that ended the first block, or the LF opening the next would
// add an empty line. "cd" has no line end and comes out only with Finish.
TEST(LineSplitting, CrLfSplitAcrossBlocksIsOneLineEnd) {
  std::vector<std::string> lines;
  auto collect = [&lines](const std::string& line) { lines.push_back(line); };
  LineSplitter splitter;
  splitter.Feed("ab\r", 3, collect);
  splitter.Feed("\ncd", 3, collect);
  splitter.Finish(collect);
  EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd"}));
}

class UncommentFile : public ::testing::Test {
 protected:
  // Puts the bytes on disk, runs the rewrite in place and reads back what is then under the same
  // name.
  std::string Rewrite(const std::string& bytes) {
    WriteFileBytes(path, bytes);
    UncommentTagsInFile(path);
    return ReadFileBytes(path);
  }
  TestFolder folder;
  std::string path = folder / "QuillboxRun.pb";
};

TEST_F(UncommentFile, RewritesEveryLineWithCrLf) {
  EXPECT_EQ(Rewrite(";;a\n;@b\rc"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(Rewrite(std::string(";;x\0;;y\r\n", 9)), "x\r\ny\r\n");  // NUL ends a line
  EXPECT_EQ(Rewrite("no tags\nhere"), "no tags\r\nhere\r\n");
  EXPECT_FALSE(FileExists(path + ".notag"));
}

// The second line has no end of its own and still gets CR LF.
TEST_F(UncommentFile, LongLinesAcrossReadBlocks) {
  std::string longLine(200000, 'x');
  EXPECT_EQ(Rewrite(";;" + longLine + "\n;@" + longLine), longLine + "\r\n" + longLine + "\r\n");
}

TEST_F(UncommentFile, MissingInputMakesNoCopy) {
  UncommentTagsInFile(path);
  EXPECT_FALSE(FileExists(path));
  EXPECT_FALSE(FileExists(path + ".notag"));
}

// A folder already has the name the copy needs, so the file cannot be created. The input is then
// gone too, rather than left with its tags.
TEST_F(UncommentFile, CopyThatCannotBeCreatedLeavesNothing) {
  CreateDirectoryA((path + ".notag").c_str(), nullptr);  // a folder of the copy's name
  WriteFileBytes(path, ";;x\n");
  UncommentTagsInFile(path);
  EXPECT_FALSE(FileExists(path));
}

// Windows does not delete a read-only file, so the copy cannot take the input's place and both
// remain.
TEST_F(UncommentFile, ReadOnlyInputStaysWithTheCopyBesideIt) {
  WriteFileBytes(path, ";;x\n");
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
  UncommentTagsInFile(path);
  EXPECT_EQ(ReadFileBytes(path), ";;x\n");
  EXPECT_EQ(ReadFileBytes(path + ".notag"), "x\r\n");
}
