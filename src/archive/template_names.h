// Which archive entries are templates: the one rule the tree and the search both apply.
#pragma once
#include <string>

struct EntryInfo;

// A template's name ends in .pb or .pbi (any letter case).
bool IsTemplateName(const std::string& name);
// What macOS adds to the archives it makes: each file's extended attributes as "._<name>"
// (AppleDouble data, not text), beside the file or in a "__MACOSX" folder.
bool IsMacMetadataName(const std::string& name);
// A template is an entry with a template's name and at least one byte, whatever the name's
// length or first character, that is not macOS's metadata: every one of them has its node in the
// tree and can be found by the search.
bool IsTemplateEntry(const EntryInfo& info);
