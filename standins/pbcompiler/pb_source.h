// What the stand-in compiler and its runner share: PureBasic source cut into
// statements and tokens, and the way the source travels inside the compiled executable.
#pragma once
#include <string>
#include <vector>

struct Statement {
  int line;                     // 1-based source line
  std::string text;             // trimmed, without its comment
  bool unclosedString = false;  // its line ends inside a string
};

// Lines end at CR, LF or CR LF; ';' outside a string starts a comment; ':' outside a
// string separates statements. A UTF-8 byte-order mark before the first line is no text.
std::vector<Statement> SplitStatements(const std::string& source);

std::string LowerAscii(std::string text);
// The first word of a statement in lower case ("repeat", "until", "messagerequester", ...).
std::string FirstWord(const std::string& statement);
// Everything after the first word, trimmed.
std::string AfterFirstWord(const std::string& statement);

enum class Kind { Number, Text, Name, Constant, Operator, End };
struct Token {
  Kind kind;
  std::string text;  // names and constants in lower case, with a '$' suffix kept
  long long number;
};
// The tokens of one statement, ending with a Kind::End token.
std::vector<Token> Tokenize(const std::string& statement);

// The executable is the runner's image followed by the source, its length (4 bytes,
// little endian) and a marker, so the runner finds it at the end of its own file.
std::string AttachSource(const std::string& runnerImage, const std::string& source);
bool AttachedSource(const std::string& executable, std::string& source);
