/*
 * Lists a zip archive's templates through a ZipArchive living for one call; readers keep theirs
 * for repeated entry reads.
 */
#include "archive/zip_template_source.h"

namespace {

class ZipTemplateReader : public TemplateReader {
 public:
  bool Open(const std::string& path) { return zip_.Open(path); }
  int ReadWhole(const EntryRef& entry, EntryBuffer& buffer, bool* crcLeft) override {
    // Keeps the flag defined when locating fails.
    if (crcLeft) *crcLeft = false;
    const int located = zip_.LocateEntry(entry);
    return located == ArchiveOk ? zip_.ReadEntryWhole(buffer, crcLeft) : located;
  }
  // Names no entry, so call it after ReadWhole has located one.
  bool CheckLeftMatches(const char* data, size_t length) override { return zip_.EntryCrcMatches(data, length); }

 private:
  ZipArchive zip_;
};

}  // namespace

int ZipTemplateSource::ReadCatalogue(std::vector<CatalogueEntry>& catalogue) const {
  catalogue.clear();
  ZipArchive zip;
  if (!zip.Open(path_)) return ArchiveNotOpen;
  // Without the ::, the name would find this member function.
  catalogue = ::ReadCatalogue(zip);
  return ArchiveOk;
}

std::unique_ptr<TemplateReader> ZipTemplateSource::OpenReader() const {
  auto reader = std::make_unique<ZipTemplateReader>();
  if (!reader->Open(path_)) return nullptr;
  return reader;
}
