/*
 * Answers from one attribute lookup, without opening the file; the two tests only compare
 * FileSizeOf's result.
 */
#include "shell/files.h"

#include <windows.h>

long long FileSizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
  // Widened before the shift, so sizes from 4 GB up stay whole.
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool IsNonEmptyFile(const std::string& path) { return FileSizeOf(path) > 0; }

bool FileExists(const std::string& path) { return FileSizeOf(path) >= 0; }
