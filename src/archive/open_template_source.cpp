#include "archive/open_template_source.h"

#include "archive/folder_template_source.h"

std::unique_ptr<TemplateSource> OpenTemplateSource(const std::string& path) {
  if (NamesFolder(path)) return std::make_unique<FolderTemplateSource>(path);
  // TODO(lead, at the merge with the zip source): return std::make_unique<ZipTemplateSource>(path);
  // (archive/zip_template_source.h). Until then only folders have a source object.
  return nullptr;
}
