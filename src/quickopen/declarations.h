// The declarations of a PureBasic template, for the palette's '@' list: procedures, macros,
// structures, interfaces, enumerations, prototypes and modules, in file order.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

enum class DeclarationKind {
  Procedure,
  ProcedureC,
  ProcedureDLL,
  ProcedureCDLL,
  Macro,
  Structure,
  Interface,
  Enumeration,
  EnumerationBinary,
  Prototype,
  PrototypeC,
  DeclareModule,
  Module,
};

// The keyword as PureBasic's own documentation spells it ("ProcedureCDLL").
const char* KeywordOf(DeclarationKind kind);

struct Declaration {
  DeclarationKind kind = DeclarationKind::Procedure;
  std::string name;     // "" for an enumeration without one
  std::string module;   // the module it lies in ("" outside any): the innermost DeclareModule or Module
  int line = 0;         // 1 for the first line
  // What the view selects, as byte positions in the text it shows (after a UTF-8 byte-order
  // mark): the name, or the keyword of an enumeration without one.
  size_t start = 0;
  size_t length = 0;
};

// The declarations of a template's bytes (UTF-8 after a byte-order mark, else the ANSI code page:
// names are ASCII either way), up to its first zero byte, where the view's text ends. Keywords in
// any letter case, each at the start of a statement: of a line or after a ':' separator. Comments,
// strings and character constants are passed over, and so are EndProcedure and the like and
// Declare lines (forward declarations, which say nothing the procedure itself does not).
// Lines end at CR LF, LF or CR, as the view counts them.
std::vector<Declaration> ListDeclarations(const char* bytes, size_t length);
inline std::vector<Declaration> ListDeclarations(const std::string& bytes) {
  return ListDeclarations(bytes.data(), bytes.size());
}
