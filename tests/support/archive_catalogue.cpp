#include "support/archive_catalogue.h"

#include "archive/template_names.h"
#include "archive/zip_archive.h"

std::vector<CatalogueEntry> ArchiveCatalogue(const std::string& archive) {
  std::vector<CatalogueEntry> catalogue;
  if (!OpenArchive(archive)) return catalogue;
  EntryInfo info;
  EntryPlace place;
  for (int step = GoToFirstEntry(); step == ArchiveOk; step = GoToNextEntry())
    if (GetEntryInfo(info) == ArchiveOk && IsTemplateEntry(info) && GetEntryPlace(place) == ArchiveOk)
      catalogue.push_back(MakeCatalogueEntry(std::move(info.Name), info.UncompressedSize, place));
  CloseArchive();
  return catalogue;
}
