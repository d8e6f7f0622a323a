/*
 * Decides from an entry's size and name alone, without reading its bytes, whether it counts as a
 * template.
 */
#include "archive/template_names.h"

#include "archive/zip_archive.h"
#include "platform/path_text.h"
#include "platform/text.h"

bool IsTemplateName(const std::string& name) {
  std::string ext = LowerAscii(ExtensionOf(name));
  return ext == "pb" || ext == "pbi";
}

bool IsMacMetadataName(const std::string& name) {
  if (FileNamePart(name).compare(0, 2, "._") == 0) return true;
  size_t start = 0;
  for (;;) {
    size_t end = name.find_first_of("\\/", start);
    // Compares one whole path component at a time: "a/__MACOSX/b" matches at its second piece,
    // while "__MACOSX2/b" does not.
    if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "__MACOSX") == 0) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

bool IsTemplateEntry(const EntryInfo& info) {
  return info.UncompressedSize > 0 && IsTemplateName(info.Name) && !IsMacMetadataName(info.Name);
}
