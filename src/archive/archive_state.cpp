#include "archive/archive_state.h"

#include "archive/zip_archive.h"

void* OpenZip = nullptr;
bool OpenEmpty = false;
std::string LastShownArchive;
std::string LastShownTemplate;
TreeOrderRecord RecordedTreeOrder;

void ResetArchiveState() {
  CloseArchive();
  LastShownArchive.clear();
  LastShownTemplate.clear();
  RecordedTreeOrder = TreeOrderRecord();
}
