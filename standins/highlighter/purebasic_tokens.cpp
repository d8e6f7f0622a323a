/*
 * Cuts PureBasic source into classified tokens in one forward pass and hands each to the caller's
 * callback as a start, a length and a kind. Tokenizer::Run takes white space itself and passes any
 * other character to Token, which picks the kind from that character, the next one and the flags
 * left by what came before. Emit alone moves pos_ on, so tokens meet without gap or overlap. Every
 * branch must therefore emit at least one byte, or Run would never end.
 */
#include "purebasic_tokens.h"

#include <cstring>

namespace {

const char* const kKeywords[] = {
    "And", "Array", "Break", "CallDebugger", "Case", "CompilerCase", "CompilerDefault", "CompilerElse",
    "CompilerElseIf", "CompilerEndIf", "CompilerEndSelect", "CompilerError", "CompilerIf", "CompilerSelect",
    "CompilerWarning", "Continue", "Data", "DataSection", "Debug", "DebugLevel", "Declare", "DeclareC",
    "DeclareCDLL", "DeclareDLL", "DeclareModule", "Default", "Define", "Dim", "DisableASM", "DisableDebugger",
    "DisableExplicit", "Else", "ElseIf", "EnableASM", "EnableDebugger", "EnableExplicit", "End", "EndDataSection",
    "EndDeclareModule", "EndEnumeration", "EndIf", "EndImport", "EndInterface", "EndMacro", "EndModule",
    "EndProcedure", "EndSelect", "EndStructure", "EndStructureUnion", "EndWith", "Enumeration",
    "EnumerationBinary", "Extends", "FakeReturn", "For", "ForEach", "ForEver", "Global", "Gosub", "Goto", "If",
    "Import", "ImportC", "IncludeBinary", "IncludeFile", "IncludePath", "Interface", "List", "Macro", "Map",
    "Module", "NewList", "NewMap", "Next", "Not", "Or", "Procedure", "ProcedureC", "ProcedureCDLL",
    "ProcedureDLL", "ProcedureReturn", "Protected", "Prototype", "PrototypeC", "ReDim", "Read", "Repeat",
    "Restore", "Return", "Runtime", "Select", "Shared", "Static", "Step", "Structure", "StructureUnion", "Swap",
    "Threaded", "To", "UndefineMacro", "Until", "UnuseModule", "UseModule", "Wend", "While", "With",
    "XIncludeFile", "XOr"};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c); }
bool IsSpace(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Compares lengths first, so that the byte loop stays inside both strings; name has no terminator
// at length. A trailing '$' counts in the length, so Next$ is no keyword.
bool IsKeyword(const char* name, int length) {
  for (const char* keyword : kKeywords) {
    if (static_cast<int>(std::strlen(keyword)) != length) continue;
    bool same = true;
    for (int i = 0; i < length && same; ++i) same = (keyword[i] | 0x20) == (name[i] | 0x20);
    if (same) return true;
  }
  return false;
}

class Tokenizer {
 public:
  Tokenizer(const char* text, int length, TokenSink sink, void* context)
      : text_(text), length_(length), sink_(sink), context_(context) {}

  void Run() {
    while (pos_ < length_) {
      const char c = text_[pos_];
      if (IsSpace(c) || IsLineEnd(c)) {
        // Reported too, so that styling covers every byte up to the end of a request.
        int end = pos_;
        bool lineEnd = false;
        for (; end < length_ && (IsSpace(text_[end]) || IsLineEnd(text_[end])); ++end)
          lineEnd |= IsLineEnd(text_[end]);
        // Emit overwrites both flags, so they are saved first and carried over unless the run held
        // a line end. That way the '*' in a * b still multiplies, while one opening the next line
        // can start a pointer.
        const bool name = afterName_, value = afterValue_;
        Emit(end, kNormalText, value && !lineEnd);
        afterName_ = name && !lineEnd;
        if (lineEnd) lineStart_ = true;
        continue;
      }
      // Blanks leave lineStart_ set, so an indented '!' or label still counts as first on its
      // line; the first real token uses the flag up.
      const bool atLineStart = lineStart_;
      lineStart_ = false;
      Token(c, atLineStart);
    }
  }

 private:
  // Past the end this gives '\0', which none of the character tests accepts, so lookahead needs no
  // bounds check of its own.
  char At(int pos) const { return pos < length_ ? text_[pos] : '\0'; }
  int SkipWhile(int pos, bool (*test)(char)) const {
    while (pos < length_ && test(text_[pos])) ++pos;
    return pos;
  }
  int LineEndFrom(int pos) const {
    while (pos < length_ && !IsLineEnd(text_[pos])) ++pos;
    return pos;
  }
  // Clears afterName_ each time, so a caller that lets a type follow must set the flag after this
  // call, not before.
  void Emit(int end, int kind, bool value) {
    sink_(context_, pos_, end - pos_, kind);
    afterName_ = false;
    afterValue_ = value;
    pos_ = end;
  }

  // A '.' or an 'e' is taken only when digits follow: 1.5e-3 is one number, while 2e ends after
  // the 2 and leaves the e to be read as a name.
  int NumberEnd(int pos) const {
    pos = SkipWhile(pos, IsDigit);
    if (At(pos) == '.' && IsDigit(At(pos + 1))) pos = SkipWhile(pos + 1, IsDigit);
    if ((At(pos) | 0x20) == 'e') {
      int exponent = pos + 1;
      if (At(exponent) == '+' || At(exponent) == '-') ++exponent;
      if (IsDigit(At(exponent))) pos = SkipWhile(exponent, IsDigit);
    }
    return pos;
  }

  // The tests run in order of priority: a type after a dot wins over a keyword, and a keyword over
  // a label, so Else: stays a keyword.
  void Name(bool atLineStart) {
    int end = SkipWhile(pos_, IsNameChar);
    if (At(end) == '$') ++end;
    const int length = end - pos_;
    const bool keyword = IsKeyword(text_ + pos_, length);
    int next = SkipWhile(end, IsSpace);
    if (afterDot_) {
      afterDot_ = false;
      Emit(end, kStructure, true);
    } else if (keyword) {
      Emit(end, kBasicKeyword, false);
      afterName_ = true;  // Procedure.i: a keyword can carry a type too
    } else if (atLineStart && At(end) == ':' && At(end + 1) != ':') {
      Emit(end + 1, kLabel, false);
    } else if (At(next) == '(') {
      // Any other name before '(' lands here, even with blanks between; the blanks stay out of the
      // token, which stops at end, not at next.
      Emit(end, kPureKeyword, false);
    } else {
      Emit(end, kNormalText, true);
      afterName_ = true;
    }
  }

  // Tries the special roles of '!', '~', '%' and '*' before the operator list, which holds all
  // four; placed below it, those tests would never be reached.
  void Token(char c, bool atLineStart) {
    const char next = At(pos_ + 1);
    if (c == ';') return Emit(LineEndFrom(pos_), kComment, false);
    if (c == '!' && atLineStart) return Emit(LineEndFrom(pos_), kAsm, false);
    if (c == '"' || c == '\'' || (c == '~' && next == '"')) return String(c == '~');
    if (c == '#' && IsLetter(next)) {
      int end = SkipWhile(pos_ + 1, IsNameChar);
      if (At(end) == '$') ++end;
      return Emit(end, kConstant, true);
    }
    if (IsLetter(c)) return Name(atLineStart);
    if (IsDigit(c) || (c == '.' && IsDigit(next) && !afterName_)) return Emit(NumberEnd(pos_), kNumber, true);
    if (c == '$' && IsHexDigit(next)) return Emit(SkipWhile(pos_ + 1, IsHexDigit), kNumber, true);
    if (c == '%' && (next == '0' || next == '1')) {
      int end = pos_ + 1;
      while (At(end) == '0' || At(end) == '1') ++end;
      return Emit(end, kNumber, true);
    }
    // After an operand the '*' multiplies, so a *b gives an operator; after '=' or '(' the same *b
    // is a pointer.
    if (c == '*' && IsLetter(next) && !afterValue_) {
      int end = SkipWhile(pos_ + 1, IsNameChar);
      if (At(end) == '$') ++end;
      Emit(end, kPointer, true);
      afterName_ = true;  // *p.Point: the type follows the pointer's name
      return;
    }
    if (c == '.') {
      // After a name a '.' introduces its type: .l, .s, .Point
      afterDot_ = afterName_ && IsLetter(next);
      return Emit(pos_ + 1, kSeparator, false);
    }
    if (std::strchr("(),:[]\\{}", c)) return Emit(pos_ + 1, kSeparator, c == ')' || c == ']');
    if (std::strchr("+-*/=<>&|!~%@?^", c)) {
      static const char* const pairs[] = {"<>", "<=", ">=", "=<", "=>", "<<", ">>"};
      for (const char* pair : pairs)
        if (c == pair[0] && next == pair[1]) return Emit(pos_ + 2, kOperator, false);
      return Emit(pos_ + 1, kOperator, false);
    }
    // Anything else (bytes of other scripts, stray marks) runs as normal text.
    int end = pos_ + 1;
    // Gathers bytes from 0x80 up, so a UTF-8 character such as C3 A9 stays in one token instead of
    // being cut between its bytes.
    while (end < length_ && !IsSpace(text_[end]) && !IsLineEnd(text_[end]) && !IsNameChar(text_[end]) &&
           static_cast<unsigned char>(text_[end]) >= 0x80)
      ++end;
    Emit(end, kNormalText, true);
  }

  // "text", ~"text with \" escapes" or a character constant 'c', ending at the line's end
  // at the latest.
  void String(bool escapes) {
    int end = pos_ + (escapes ? 2 : 1);
    const char quote = text_[end - 1];
    while (end < length_ && !IsLineEnd(text_[end])) {
      // An escaped pair is skipped whole, so \" does not close the string. A backslash right
      // before the line end is no pair, since the string must not run into the next line.
      if (escapes && text_[end] == '\\' && end + 1 < length_ && !IsLineEnd(text_[end + 1])) {
        end += 2;
        continue;
      }
      if (text_[end++] == quote) break;
    }
    Emit(end, kString, true);
  }

  const char* text_;
  int length_;
  TokenSink sink_;
  void* context_;
  int pos_ = 0;
  bool lineStart_ = true;
  bool afterName_ = false;   // the last token was a name (or pointer), so '.' starts its type
  bool afterDot_ = false;    // the next name is a type
  bool afterValue_ = false;  // the last token ends an operand, so '*' multiplies
};

}  // namespace

void TokenizePureBasic(const char* text, int length, TokenSink sink, void* context) {
  if (!text || length <= 0 || !sink) return;
  Tokenizer(text, length, sink, context).Run();
}
