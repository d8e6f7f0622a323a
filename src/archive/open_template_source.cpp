/*
 * Picks the source by NamesFolder; a missing path without a closing separator gets the zip source.
 */
#include "archive/open_template_source.h"

#include "archive/folder_template_source.h"
#include "archive/zip_template_source.h"

std::unique_ptr<TemplateSource> OpenTemplateSource(const std::string& path) {
  if (NamesFolder(path)) return std::make_unique<FolderTemplateSource>(path);
  return std::make_unique<ZipTemplateSource>(path);
}
