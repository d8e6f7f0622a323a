#include "pb_source.h"

#include <cctype>

namespace {

const std::string Marker = "QBSOURCE";

std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void SplitLine(const std::string& line, int number, std::vector<Statement>& out, std::vector<int>* unclosed) {
  std::string current;
  bool inString = false;
  for (char c : line) {
    if (c == '"') inString = !inString;
    if (!inString && c == ';') break;
    if (!inString && c == ':') {
      out.push_back({number, Trim(current)});
      current.clear();
      continue;
    }
    current += c;
  }
  if (inString && unclosed) unclosed->push_back(number);
  out.push_back({number, Trim(current)});
}

size_t WordEnd(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
  return i;
}

}  // namespace

std::vector<Statement> SplitStatements(const std::string& source, std::vector<int>* unclosedLines) {
  std::vector<Statement> all;
  std::string line;
  int number = 1;
  for (size_t i = 0; i <= source.size(); ++i) {
    char c = i < source.size() ? source[i] : '\n';
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    SplitLine(line, number++, all, unclosedLines);
    line.clear();
    if (c == '\r' && i + 1 < source.size() && source[i + 1] == '\n') ++i;
  }
  std::vector<Statement> statements;
  for (Statement& s : all)
    if (!s.text.empty()) statements.push_back(std::move(s));
  return statements;
}

std::string FirstWord(const std::string& statement) {
  std::string word = statement.substr(0, WordEnd(statement));
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

std::string AfterFirstWord(const std::string& statement) { return Trim(statement.substr(WordEnd(statement))); }

std::string AttachSource(const std::string& runnerImage, const std::string& source) {
  std::string result = runnerImage + source;
  unsigned long n = static_cast<unsigned long>(source.size());
  for (int i = 0; i < 4; ++i) result += static_cast<char>((n >> (8 * i)) & 0xFF);
  return result + Marker;
}

bool AttachedSource(const std::string& executable, std::string& source) {
  const size_t trailer = 4 + Marker.size();
  if (executable.size() < trailer || executable.compare(executable.size() - Marker.size(), Marker.size(), Marker) != 0)
    return false;
  size_t at = executable.size() - trailer;
  unsigned long n = 0;
  for (int i = 0; i < 4; ++i) n |= static_cast<unsigned long>(static_cast<unsigned char>(executable[at + i])) << (8 * i);
  if (n > at) return false;
  source = executable.substr(at - n, n);
  return true;
}
