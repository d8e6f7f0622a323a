/*
 * Keeps the last shown template and the loaded tree as globals; the full reset includes the
 * narrower one.
 */
#include "archive/archive_state.h"

#include "archive/zip_archive.h"

std::string LastShownArchive;
std::string LastShownTemplate;
EntryPlace LastShownPlace;
LoadedCatalogue TreeCatalogue;
TreeOrderRecord RecordedTreeOrder;

void ForgetShownTemplate() {
  LastShownArchive.clear();
  LastShownTemplate.clear();
  // Cleared with the names, or the forgotten template's place would linger.
  LastShownPlace = EntryPlace();
}

void ResetArchiveState() {
  ForgetShownTemplate();
  TreeCatalogue = LoadedCatalogue();
  RecordedTreeOrder = TreeOrderRecord();
}
