// Writing entries out of an archive (ZipArchive::ExtractEntry, ExtractEntryAs) and the path
// safety that keeps every file inside its target folder.
#pragma once
#include <string>

// True when `relative` appended to a folder names a file inside it: no leading '\', no ':',
// no component made of two or more dots (with trailing blanks), none that names a Windows device
// ("aux.pb", "NUL", "COM1.pbi").
bool IsContainedName(const std::string& relative);
