// The one module that reads zip archives (over minizip). At most one archive is
// open at a time, with one current entry; callers open, walk or locate, read, close.
#pragma once
#include <cstdint>
#include <string>

struct EntryInfo {
  uint32_t VersionMadeBy = 0;
  uint32_t VersionNeeded = 0;
  uint32_t Flag = 0;
  uint32_t CompressionMethod = 0;
  uint32_t DosDate = 0;
  uint32_t Crc = 0;
  uint32_t CompressedSize = 0;
  uint32_t UncompressedSize = 0;
  uint32_t NameLength = 0;
  uint32_t ExtraLength = 0;
  uint32_t CommentLength = 0;
  uint32_t DiskNumberStart = 0;
  uint32_t InternalAttributes = 0;
  uint32_t ExternalAttributes = 0;
  uint32_t Seconds = 0;  // 0-58
  uint32_t Minutes = 0;
  uint32_t Hours = 0;
  uint32_t Day = 0;      // 1-31
  uint32_t Month = 0;    // 0-11
  uint32_t Year = 0;     // 1980-2107
  std::string Name;      // ANSI, '\' as separator
};

struct ArchiveInfo {
  uint32_t EntryCount = 0;
  uint32_t CommentLength = 0;
};

enum ArchiveResult : int {
  ArchiveOk = 0,
  ArchiveNotOpen = -1,
  ArchiveEndOfList = -100,
  ArchiveBadParameter = -102,
  ArchiveBadZip = -103,
};

int OpenArchive(const std::string& path);  // nonzero = opened
int CloseArchive();                        // always 0
int GetArchiveInfo(ArchiveInfo& info);
int GoToFirstEntry();
int GoToNextEntry();
int GetEntryInfo(EntryInfo& info);
int LocateEntry(const std::string& name);  // '/' or '\' separators
// Opens the current entry and reads up to size bytes once: bytes read, 0 at end, or a negative code.
int ReadEntry(void* buffer, uint32_t size);
int ExtractEntry(const std::string& folder, bool keepFolders);
