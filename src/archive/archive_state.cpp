#include "archive/archive_state.h"

#include "archive/zip_archive.h"

void* OpenZip = nullptr;
bool OpenEmpty = false;
void* OpenZipFile = nullptr;
long long OpenZipBytes = 0;
libdeflate_decompressor* Inflater = nullptr;
EntryBuffer Compressed;
unz_file_info64 CachedRecord{};
unsigned long long CachedRecordAt = 0;
std::string LastShownArchive;
std::string LastShownTemplate;
EntryPlace LastShownPlace;
LoadedCatalogue TreeCatalogue;
TreeOrderRecord RecordedTreeOrder;

void ForgetShownTemplate() {
  LastShownArchive.clear();
  LastShownTemplate.clear();
  LastShownPlace = EntryPlace();
}

void ResetArchiveState() {
  CloseArchive();
  ForgetShownTemplate();
  TreeCatalogue = LoadedCatalogue();
  RecordedTreeOrder = TreeOrderRecord();
}
