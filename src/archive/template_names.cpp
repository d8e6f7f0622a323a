#include "archive/template_names.h"

#include "archive/zip_archive.h"
#include "platform/path_text.h"
#include "platform/text.h"

bool IsTemplateName(const std::string& name) {
  std::string ext = LowerAscii(ExtensionOf(name));
  return ext == "pb" || ext == "pbi";
}

bool IsTemplateEntry(const EntryInfo& info) { return info.UncompressedSize > 0 && IsTemplateName(info.Name); }
