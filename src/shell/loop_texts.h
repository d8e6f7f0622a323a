// Texts the main loop derives: find_next::SearchText from the text of SearchTextField, the rows of
// ResultsList from the search results, and what the status bar says after an action.
#pragma once
#include <string>
#include <vector>

#include "archive/zip_archive.h"

// The text up to its first blank.
std::string FirstWord(const std::string& text);
// What find-next looks for when no search has set find_next::SearchText: the first word of the
// normalised field text, or "" when that has fewer than minLength characters.
std::string FindNextTextOf(const std::string& normalizedFieldText, size_t minLength);

// A count with its thousands grouped by commas: 10270 as "10,270".
std::string GroupedNumber(unsigned long long number);
// A search text under the shortest one searched for.
std::string TooShortSearchText(size_t minLength);
// After a search: "17 templates found", "1 template found", "No template found".
std::string FoundTemplatesText(size_t count);
// After stepping from row `from` to row `to` (0-based) of count results: "Result 3 of 17", and
// when the step went round the end of the list, that it wrapped to the first or the last result.
std::string StepResultText(int from, int to, int count, bool forwards);
// After Copy to clipboard: "Copied 2,544 characters".
std::string CopiedText(size_t characters);
// After the compiled program has ended by itself: "Program ended, exit code 0". A code too large
// for an exit status a program gives (a crash's NTSTATUS, 0xC0000005) is shown in hexadecimal.
std::string ProgramEndedText(unsigned long exitCode);
