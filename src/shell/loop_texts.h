// Texts the main loop derives: SearchText from the text of SearchTextField, and the rows of
// ResultsList from the search results.
#pragma once
#include <string>
#include <vector>

#include "archive/zip_archive.h"

// The text up to its first blank.
std::string FirstWord(const std::string& text);
// What find-next looks for when no search has set SearchText: the first word of the
// normalised field text, or "" when that is shorter than minLength.
std::string FindNextTextOf(const std::string& normalizedFieldText, size_t minLength);
// One row per result: the file-name part of each entry name.
std::vector<std::string> ResultRowTexts(const std::vector<EntryRef>& results);
