// A folder of templates as a TemplateSource: the walk for its catalogue (the same entries an
// archive of the same files gives, without places), and readers that read each file whole.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "archive/template_source.h"

class FolderTemplateSource : public TemplateSource {
 public:
  explicit FolderTemplateSource(std::string folder) : folder_(std::move(folder)) {}
  const std::string& Path() const override { return folder_; }
  bool IsFolder() const override { return true; }
  // The walk's templates (WalkTemplateFolder): their count, or the walk's FolderResult. Sub-folders
  // that cannot be listed are left out without a word; WalkTemplateFolder names them.
  int ReadCatalogue(std::vector<CatalogueEntry>& catalogue) const override;
  // A reader of the folder as it is now; nullptr once the folder is gone or is no folder.
  std::unique_ptr<TemplateReader> OpenReader() const override;

 private:
  std::string folder_;
};

// Whether path names a folder that exists, or is meant as one (it ends with a separator).
bool NamesFolder(const std::string& path);
