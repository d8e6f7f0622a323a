// Not built yet.
#include "archive/zip_archive.h"

int OpenArchive(const std::string&) { return 0; }
int CloseArchive() { return 0; }
int GetArchiveInfo(ArchiveInfo&) { return ArchiveNotOpen; }
int GoToFirstEntry() { return ArchiveNotOpen; }
int GoToNextEntry() { return ArchiveNotOpen; }
int GetEntryInfo(EntryInfo&) { return ArchiveNotOpen; }
int LocateEntry(const std::string&) { return ArchiveNotOpen; }
int ReadEntry(void*, uint32_t) { return ArchiveNotOpen; }
int ExtractEntry(const std::string&, bool) { return ArchiveNotOpen; }
