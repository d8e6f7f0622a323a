/*
 * Turns PureBasic source into trimmed statements and a statement into tokens, and packs source
 * behind an executable image and takes it out again. SplitStatements cuts the lines and SplitLine
 * the statements within them; FirstWord, AfterFirstWord and Tokenize then work on the text of a
 * single statement, where comments are already gone. AttachSource and AttachedSource must agree on
 * the trailer byte for byte.
 */
#include "pb_source.h"

#include <cctype>
#include <cstdlib>

namespace {

const std::string Marker = "QBSOURCE";

std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The line a = 1 : Debug "x:y" ; note adds a = 1 and Debug "x:y". Only the last piece can carry
// the unclosed flag, because an open string swallows every later ':' and ';' of its line.
void SplitLine(const std::string& line, int number, std::vector<Statement>& out) {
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
  out.push_back({number, Trim(current), inString});
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

size_t WordEnd(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsNameChar(text[i])) ++i;
  return i;
}

}  // namespace

std::vector<Statement> SplitStatements(const std::string& source) {
  std::vector<Statement> all;
  std::string line;
  int number = 1;
  // Runs one step past the end with a made-up line feed, so that a last line without a line end is
  // flushed too.
  for (size_t i = source.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; i <= source.size(); ++i) {
    char c = i < source.size() ? source[i] : '\n';
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    SplitLine(line, number++, all);
    line.clear();
    if (c == '\r' && i + 1 < source.size() && source[i + 1] == '\n') ++i;
  }
  std::vector<Statement> statements;
  for (Statement& s : all)
    if (!s.text.empty()) statements.push_back(std::move(s));
  return statements;
}

std::string LowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string FirstWord(const std::string& statement) { return LowerAscii(statement.substr(0, WordEnd(statement))); }

std::string AfterFirstWord(const std::string& statement) { return Trim(statement.substr(WordEnd(statement))); }

std::vector<Token> Tokenize(const std::string& s) {
  std::vector<Token> tokens;
  size_t i = 0;
  auto readName = [&s, &i]() {
    size_t start = i;
    while (i < s.size() && IsNameChar(s[i])) ++i;
    std::string name = LowerAscii(s.substr(start, i - start));
    if (i < s.size() && s[i] == '$') name += s[i++];
    // A type suffix (Event.i, x.l) does not change the name.
    if (i + 1 < s.size() && s[i] == '.' && std::isalpha(static_cast<unsigned char>(s[i + 1])))
      for (++i; i < s.size() && IsNameChar(s[i]);) ++i;
    return name;
  };
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '"') {
      size_t close = s.find('"', i + 1);
      // An unclosed string takes the rest of the statement; i then lands past s.size(), which
      // stops the loop.
      if (close == std::string::npos) close = s.size();
      tokens.push_back({Kind::Text, s.substr(i + 1, close - i - 1), 0});
      i = close + 1;
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '$' && i + 1 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])))) {
      int base = c == '$' ? 16 : 10;
      if (c == '$') ++i;
      char* end = nullptr;
      // $FF gives 255. Of 12.5 only the 12 is kept: the loop below skips the fraction.
      long long n = std::strtoll(s.c_str() + i, &end, base);
      i = static_cast<size_t>(end - s.c_str());
      while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;  // no floats
      tokens.push_back({Kind::Number, std::string(), n});
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      tokens.push_back({Kind::Name, readName(), 0});
    } else if (c == '#') {
      ++i;
      tokens.push_back({Kind::Constant, "#" + readName(), 0});
    } else {
      std::string two = s.substr(i, 2);
      bool pair = two == "<>" || two == "<=" || two == ">=" || two == "=<" || two == "=>";
      tokens.push_back({Kind::Operator, pair ? two : std::string(1, c), 0});
      i += pair ? 2 : 1;
    }
  }
  tokens.push_back({Kind::End, std::string(), 0});
  return tokens;
}

std::string AttachSource(const std::string& runnerImage, const std::string& source) {
  std::string result = runnerImage + source;
  unsigned long n = static_cast<unsigned long>(source.size());
  // Lowest byte first: a length of 300 is written as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) result += static_cast<char>((n >> (8 * i)) & 0xFF);
  return result + Marker;
}

bool AttachedSource(const std::string& executable, std::string& source) {
  const size_t trailer = 4 + Marker.size();
  if (executable.size() < trailer || executable.compare(executable.size() - Marker.size(), Marker.size(), Marker) != 0)
    return false;
  // With 1000 bytes of image and 300 of source the file has 1312 bytes: at is 1300, and the source
  // starts at 1300 - 300 = 1000.
  size_t at = executable.size() - trailer;
  unsigned long n = 0;
  // The cast to unsigned char keeps a byte such as 0xFF from being sign-extended and filling the
  // upper bits of n.
  for (int i = 0; i < 4; ++i) n |= static_cast<unsigned long>(static_cast<unsigned char>(executable[at + i])) << (8 * i);
  // A length greater than all that precedes the trailer cannot be right, and at - n would wrap
  // round.
  if (n > at) return false;
  source = executable.substr(at - n, n);
  return true;
}
