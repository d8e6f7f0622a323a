#include "shell/loop_texts.h"

#include "platform/path_text.h"

std::string FirstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

std::string FindNextTextOf(const std::string& normalizedFieldText, size_t minLength) {
  std::string word = FirstWord(normalizedFieldText);
  return word.size() < minLength ? std::string() : word;
}

std::vector<std::string> ResultRowTexts(const std::vector<EntryRef>& results) {
  std::vector<std::string> rows;
  rows.reserve(results.size());
  for (const EntryRef& result : results) rows.push_back(FileNamePart(result.Name));
  return rows;
}
