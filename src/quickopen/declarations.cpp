#include "quickopen/declarations.h"

#include <cstring>

#include "platform/text.h"

namespace {

struct Keyword {
  const char* text;
  DeclarationKind kind;
  bool typed;  // may carry a type after a '.' (Procedure.s, Prototype.i)
};

// In the order of DeclarationKind.
const Keyword Keywords[] = {
    {"Procedure", DeclarationKind::Procedure, true},
    {"ProcedureC", DeclarationKind::ProcedureC, true},
    {"ProcedureDLL", DeclarationKind::ProcedureDLL, true},
    {"ProcedureCDLL", DeclarationKind::ProcedureCDLL, true},
    {"Macro", DeclarationKind::Macro, false},
    {"Structure", DeclarationKind::Structure, false},
    {"Interface", DeclarationKind::Interface, false},
    {"Enumeration", DeclarationKind::Enumeration, false},
    {"EnumerationBinary", DeclarationKind::EnumerationBinary, false},
    {"Prototype", DeclarationKind::Prototype, true},
    {"PrototypeC", DeclarationKind::PrototypeC, true},
    {"DeclareModule", DeclarationKind::DeclareModule, false},
    {"Module", DeclarationKind::Module, false},
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsWordChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9'); }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The text of a template up to its end or its first zero byte, read one statement start at a time.
class Reader {
 public:
  Reader(const char* text, size_t length) : text_(text), end_(length) {}

  std::vector<Declaration> Read() {
    bool statementStart = true;
    while (at_ < end_) {
      const char c = text_[at_];
      if (IsLineEnd(c)) {
        at_ += c == '\r' && Next() == '\n' ? 2 : 1;
        ++line_;
        statementStart = true;
        continue;
      }
      if (c == ' ' || c == '\t') {
        ++at_;
        continue;
      }
      if (c == ':' && Next() != ':') {  // "::" is a module's name before one of its own
        ++at_;
        statementStart = true;
        continue;
      }
      if (c == ';') {
        while (at_ < end_ && !IsLineEnd(text_[at_])) ++at_;
      } else if (c == '"' || c == '\'') {
        PassQuoted(c, false);
      } else if (c == '~' && Next() == '"') {
        ++at_;
        PassQuoted('"', true);
      } else if (IsLetter(c)) {
        const size_t word = at_;
        PassWord();
        if (statementStart) ReadStatement(word);
      } else {
        at_ += c == ':' ? 2 : 1;
      }
      statementStart = false;
    }
    return std::move(found_);
  }

 private:
  char Next() const { return at_ + 1 < end_ ? text_[at_ + 1] : '\0'; }

  void PassWord() {
    while (at_ < end_ && IsWordChar(text_[at_])) ++at_;
  }

  // From an opening quote to past its closing one; a string without one ends with its line. In
  // an escaped string (~"...") a backslash takes the character after it along.
  void PassQuoted(char quote, bool escapes) {
    ++at_;
    while (at_ < end_ && !IsLineEnd(text_[at_])) {
      const char c = text_[at_++];
      if (c == quote) return;
      if (escapes && c == '\\' && at_ < end_ && !IsLineEnd(text_[at_])) ++at_;
    }
  }

  bool WordIs(size_t start, const char* word) const {
    const size_t length = std::strlen(word);
    if (at_ - start != length) return false;
    for (size_t k = 0; k < length; ++k)
      if (LowerAsciiChar(text_[start + k]) != LowerAsciiChar(word[k])) return false;
    return true;
  }

  // The first word of a statement, [start, at_): a declaration's keyword, then its type and name.
  void ReadStatement(size_t start) {
    if (WordIs(start, "EndModule") || WordIs(start, "EndDeclareModule")) {
      if (!modules_.empty()) modules_.pop_back();
      return;
    }
    const Keyword* keyword = nullptr;
    for (const Keyword& k : Keywords)
      if (WordIs(start, k.text)) keyword = &k;
    if (!keyword) return;
    const size_t keywordEnd = at_;
    if (keyword->typed && at_ < end_ && text_[at_] == '.') {
      ++at_;
      PassWord();
    }
    while (at_ < end_ && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    Declaration declaration;
    declaration.kind = keyword->kind;
    declaration.line = line_;
    if (!modules_.empty()) declaration.module = modules_.back();
    const bool enumeration =
        keyword->kind == DeclarationKind::Enumeration || keyword->kind == DeclarationKind::EnumerationBinary;
    if (at_ < end_ && IsLetter(text_[at_])) {
      declaration.start = at_;
      PassWord();
      declaration.name.assign(text_ + declaration.start, at_ - declaration.start);
    } else if (enumeration) {  // Enumeration 1 Step 2, Enumeration #First: without a name
      declaration.start = start;
      at_ = keywordEnd;
    } else {
      return;  // a keyword without its name is not yet a declaration
    }
    declaration.length = (declaration.name.empty() ? keywordEnd : at_) - declaration.start;
    if (keyword->kind == DeclarationKind::DeclareModule || keyword->kind == DeclarationKind::Module)
      modules_.push_back(declaration.name);
    found_.push_back(std::move(declaration));
  }

  const char* text_;
  const size_t end_;
  size_t at_ = 0;
  int line_ = 1;
  std::vector<std::string> modules_;
  std::vector<Declaration> found_;
};

}  // namespace

const char* KeywordOf(DeclarationKind kind) { return Keywords[static_cast<size_t>(kind)].text; }

std::vector<Declaration> ListDeclarations(const char* bytes, size_t length) {
  if (!bytes) return {};
  const size_t mark = StartsWithUtf8Mark(bytes, length, Utf8MarkLength + 1) ? Utf8MarkLength : 0;
  const char* text = bytes + mark;
  const void* zero = std::memchr(text, '\0', length - mark);
  return Reader(text, zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : length - mark).Read();
}
