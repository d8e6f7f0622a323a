// File-system helpers shared by every subsystem (ANSI paths).
#pragma once
#include <string>

// Size of the regular file at path, or -1 when there is none (missing, or a folder).
long long FileSizeOf(const std::string& path);
// True when path names a regular file of at least one byte.
bool IsNonEmptyFile(const std::string& path);
// True when a regular file (not a folder) exists at path.
bool FileExists(const std::string& path);
