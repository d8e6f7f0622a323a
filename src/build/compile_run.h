// Compiling the selected template with PBCompiler.exe and running the result.
#pragma once
#include <string>

// Extracts the entry into TempFolder as "QuillboxRun.pb"; its path, or "" on failure.
std::string ExtractForCompile(const std::string& archivePath, const std::string& entryPath);
// The whole pipeline for the item selected in ArchiveTree.
void CompileAndRun(const std::string& archivePath);
