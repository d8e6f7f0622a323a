/*
 * Builds status texts from counts, row numbers and exit codes, and picks the find-next word.
 * Counts and row numbers pass through GroupedNumber, and Counted adds the noun, so grouping and
 * plurals agree between messages.
 */
#include "shell/loop_texts.h"

#include <cstdio>

#include "platform/path_text.h"
#include "platform/text.h"

std::string FirstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

std::string FindNextTextOf(const std::string& normalizedFieldText, size_t minLength) {
  std::string word = FirstWord(normalizedFieldText);
  return CharacterCount(word) < minLength ? std::string() : word;
}

std::string GroupedNumber(unsigned long long number) {
  std::string digits = std::to_string(number), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when a multiple of three digits remains: in 10270 that is at i =
    // 2, with 3 left.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

namespace {
// "1 template", "2 templates".
std::string Counted(unsigned long long count, const char* noun) {
  return GroupedNumber(count) + " " + noun + (count == 1 ? "" : "s");
}
}  // namespace

std::string TooShortSearchText(size_t minLength) {
  return "Nothing searched: the text to find needs at least " + Counted(minLength, "character");
}

std::string FoundTemplatesText(size_t count) {
  return count == 0 ? std::string("No template found") : Counted(count, "template") + " found";
}

std::string StepResultText(int from, int to, int count, bool forwards) {
  std::string text = "Result " + GroupedNumber(static_cast<unsigned>(to + 1)) + " of " +
                     GroupedNumber(static_cast<unsigned>(count));
  // A forward step that lands on the same or an earlier row went round, as from 16 to 0 of 17. A
  // from of -1 would make a backward step read as wrapped.
  if (count > 1 && forwards && to <= from) text += ", wrapped to the first result";
  if (count > 1 && !forwards && to >= from) text += ", wrapped to the last result";
  return text;
}

std::string CopiedText(size_t characters) { return "Copied " + Counted(characters, "character"); }

std::string ProgramEndedText(unsigned long exitCode) {
  char code[16];
  // 0xFFFF itself still prints as 65535; the longest form, 0x and eight digits, fits the buffer.
  std::snprintf(code, sizeof code, exitCode > 0xFFFF ? "0x%08lX" : "%lu", exitCode);
  return std::string("Program ended, exit code ") + code;
}
