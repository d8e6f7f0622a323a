// Where templates come from: a zip archive or a folder. The shell, the search and the compile
// pipeline see a source only through this, so both kinds work the same everywhere. A source is
// read by readers, one per thread: each holds its own file handles and buffers, so threads read
// one source at once without sharing anything.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "archive/catalogue.h"
#include "archive/zip_archive.h"

class TemplateReader {
 public:
  virtual ~TemplateReader() = default;
  // Reads the template whole into buffer, followed by a zero byte: the number of bytes, or a
  // negative code (an ArchiveResult or a FolderResult). With crcLeft, a check of the bytes that
  // the source can leave to the caller is left (and *crcLeft says so); the caller then asks
  // CheckLeftMatches before relying on them.
  virtual int ReadWhole(const EntryRef& entry, EntryBuffer& buffer, bool* crcLeft = nullptr) = 0;
  // Whether the bytes of the last ReadWhole that left its check match it.
  virtual bool CheckLeftMatches(const char* data, size_t length) = 0;
};

class TemplateSource {
 public:
  virtual ~TemplateSource() = default;
  // The archive's file or the folder, as the user named it (UTF-8).
  virtual const std::string& Path() const = 0;
  virtual bool IsFolder() const = 0;
  // Every template of the source, unsorted (an archive's in its central directory's order, each
  // with its place): a negative code when the source cannot be read at all.
  virtual int ReadCatalogue(std::vector<CatalogueEntry>& catalogue) const = 0;
  // A reader of its own for one thread; nullptr when the source cannot be opened any more.
  virtual std::unique_ptr<TemplateReader> OpenReader() const = 0;
};
