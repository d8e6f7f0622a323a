// Searching the archive and finding text in CodeView.
#pragma once
#include <string>
#include <vector>

extern std::vector<std::string> SearchResults;  // entry names ('\' separators), central-directory order

std::string NormalizeSearchText(const std::string& text);
// Fills SearchResults; returns their number (0 = nothing found or archive unreadable).
int SearchArchive(const std::string& archivePath, const std::string& searchText, bool caseSensitive, bool namesOnly);
// Selects the next occurrence in CodeView; position, -1 when none, 0 for an empty text.
int FindInCodeView(const std::string& text, bool fromStart);
std::string AnsiToUtf8(const std::string& text);
// 1-based position of the first occurrence of word in data, 0 when none.
int FindBytes(const char* data, int length, const std::string& word);
int FindBytesNoCase(const char* data, int length, const std::string& word);
