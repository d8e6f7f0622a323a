// The program the stand-in compiler checks: the main source with every file its include lines
// bring in, put in place of the line as PureBasic does it.
//   IncludeFile "name"    the file's statements, each time the line is met
//   XIncludeFile "name"   the same, unless that file is already part of the program
//   IncludeBinary "name"  the file must exist; it is data, not source
//   IncludePath "folder"  later relative names are looked for there first, then in the including
//                         file's folder; a relative folder is taken from the including file's folder
// A relative name belongs to the folder of the file whose line names it. Names are constant
// string expressions: literals joined with '+', #PS$, #PS, #NPS$, #NPS, #PB_Compiler_FilePath,
// #PB_Compiler_File and string constants the program defined before the line.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "pb_source.h"

struct ProgramStatement {
  size_t file;  // index into Program::files; 0 is the main source
  Statement statement;
};

struct Program {
  std::vector<std::wstring> files;  // full paths, each the first time it was read
  std::vector<ProgramStatement> statements;
  // The error that ended the reading, without "Error: " ("" when every file was read). The
  // statements before it are there; nothing after it.
  std::string fatalError;
};

// Reads the main source and everything it includes; no file at all when the main source cannot
// be read.
Program LoadProgram(const std::wstring& mainPath);
// Where a statement stands, as error lines name it: "Line 3", or "Line 3 in <path>" in an
// included file.
std::string Location(const Program& program, size_t file, int line);
