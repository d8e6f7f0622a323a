// A zip archive as a template source: its catalogue in the central directory's order, and
// readers that each hold a ZipArchive of their own and go straight to an entry's place.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "archive/template_source.h"

class ZipTemplateSource : public TemplateSource {
 public:
  explicit ZipTemplateSource(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const override { return path_; }
  bool IsFolder() const override { return false; }
  int ReadCatalogue(std::vector<CatalogueEntry>& catalogue) const override;
  std::unique_ptr<TemplateReader> OpenReader() const override;

 private:
  std::string path_;
};
