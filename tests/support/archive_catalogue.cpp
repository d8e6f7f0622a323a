/*
 * Reads the catalogue through a ZipArchive that lives only for the call.
 */
#include "support/archive_catalogue.h"

#include "archive/zip_archive.h"

std::vector<CatalogueEntry> ArchiveCatalogue(const std::string& archive) {
  ZipArchive zip;
  return zip.Open(archive) ? ReadCatalogue(zip) : std::vector<CatalogueEntry>();
}
