// The texts of a compile: the batch line that runs the compiler and what its messages say.
#include <gtest/gtest.h>

#include <string>

#include "compiler/compile_run.h"

TEST(CompileBatchLine, QuotesEveryPathAndDoublesPercent) {
  EXPECT_EQ(CompileBatchLine("D:\\PB\\Compilers\\PBCompiler.exe", "D:\\Temp\\QuillboxRun.pb", "D:\\Temp\\QuillboxRun.exe",
                             "D:\\Temp\\QuillboxRun.msg"),
            "\"D:\\PB\\Compilers\\PBCompiler.exe\" \"D:\\Temp\\QuillboxRun.pb\" /EXE \"D:\\Temp\\QuillboxRun.exe\" > "
            "\"D:\\Temp\\QuillboxRun.msg\"");
  // In a batch file cmd expands %TEMP% even inside quotes, so each percent sign must be doubled
  // for a folder really named that way to reach the compiler unchanged.
  EXPECT_EQ(CompileBatchLine("C:\\100%\\c.exe", "C:\\%TEMP%\\s.pb", "e", "m"),
            "\"C:\\100%%\\c.exe\" \"C:\\%%TEMP%%\\s.pb\" /EXE \"e\" > \"m\"");
}

TEST(CompilerMessages, LastErrorLineAndWholeOutput) {
  // The lone CR after "two" must end a line just as LF and CRLF do, or ErrorLine would run on into
  // "End".
  CompilerMessages m = ParseCompilerMessages("Start\r\nError: one\r\nmid\nError: two\rEnd");
  EXPECT_EQ(m.ErrorLine, "Error: two");
  EXPECT_EQ(m.WholeOutput, "StartError: onemidError: twoEnd");
  // Only a line that begins with exactly "Error:" counts: case, colon and first column all matter.
  for (const char* harmless : {"error: lower case\n", "Note: Error: inside\n", " Error: indented\n", "Error\n",
                               "ERROR: upper\n"})
    EXPECT_EQ(ParseCompilerMessages(harmless).ErrorLine, "") << harmless;
  // The explicit length 18 (1 + 1 + 16) keeps the bytes after the NUL, where a plain C string
  // would stop at "x".
  EXPECT_EQ(ParseCompilerMessages(std::string("x\0Error: after NUL", 18)).ErrorLine, "Error: after NUL");
}
