// Files and folders as every layer uses them (ANSI paths).
#pragma once
#include <string>

// Size of the regular file at path, or -1 when there is none (missing, or a folder).
long long FileSizeOf(const std::string& path);
// True when path names a regular file of at least one byte.
bool IsNonEmptyFile(const std::string& path);
// True when a regular file (not a folder) exists at path.
bool FileExists(const std::string& path);
// Writes the bytes as a new file (replacing one of that name); false, and no file left behind,
// when any step fails.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// Path of a shell special folder (CSIDL number), without trailing backslash, or "".
std::string GetSpecialFolder(int csidl);
constexpr int CsidlAppData = 0x1A;
// The system's temporary folder with its trailing backslash ("" when it cannot be had).
std::string SystemTempFolder();
