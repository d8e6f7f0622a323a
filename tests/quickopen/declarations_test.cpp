// The declarations the palette lists after '@': templates as authors write them, with modules,
// comments and strings that hold keywords, statements joined by ':', either line end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "quickopen/declarations.h"
#include "quickopen/fuzzy_match.h"

namespace {

// One declaration as the test expects it: kind, name, module, line.
struct Expected {
  DeclarationKind kind;
  // Empty for a declaration without a name, such as a bare Enumeration; a null pointer would break
  // the `*e.name` test below.
  const char* name;
  // Only the innermost module around the declaration, not a path: Clamp lies in Inner within
  // Sprites and is expected as "Inner". Empty outside every module, and a module's own entry
  // carries the module around it.
  const char* module;
  // Counted from 1, the comment line that opens each template included.
  int line;
};

// Expects bare '\n' line ends, as the raw strings here have: with "\r\n", "a\nb" becomes "a\r\nb",
// while a '\r' already there would be kept and doubled up.
std::string WithLineEnds(const std::string& lfText, const char* lineEnd) {
  std::string text;
  for (char c : lfText) text += c == '\n' ? std::string(lineEnd) : std::string(1, c);
  return text;
}

// Every declaration as expected, and each one's range holding its name in the text the view shows.
void ExpectDeclarations(const std::string& bytes, const std::vector<Expected>& expected, const std::string& label) {
  const std::vector<Declaration> found = ListDeclarations(bytes);
  // Ranges count from the first byte after the mark, because the view's text leaves the mark out.
  // Without this step every range in SpriteModule would be read Utf8MarkLength bytes too early;
  // Toolbox has no mark, so nothing is cut.
  const size_t mark = StartsWithUtf8Mark(bytes.data(), bytes.size(), Utf8MarkLength + 1) ? Utf8MarkLength : 0;
  const std::string shown = bytes.substr(mark);
  // Leaves this function before the loop can index past the shorter list; the calling test goes on
  // with its next template or line end.
  ASSERT_EQ(found.size(), expected.size()) << label;
  for (size_t i = 0; i < found.size(); ++i) {
    const Declaration& d = found[i];
    const Expected& e = expected[i];
    EXPECT_EQ(static_cast<int>(d.kind), static_cast<int>(e.kind)) << label << " #" << i << " " << e.name;
    EXPECT_EQ(d.name, e.name) << label << " #" << i;
    EXPECT_EQ(d.module, e.module) << label << " #" << i << " " << e.name;
    EXPECT_EQ(d.line, e.line) << label << " #" << i << " " << e.name;
    // Must come before substr, which throws for a start past the end and quietly shortens a range
    // that runs over it.
    ASSERT_LE(d.start + d.length, shown.size()) << label << " #" << i;
    const std::string selected = shown.substr(d.start, d.length);
    if (*e.name) {
      EXPECT_EQ(selected, e.name) << label << " #" << i;
    } else {
      EXPECT_EQ(LowerAscii(selected), LowerAscii(KeywordOf(d.kind))) << label << " #" << i;
    }
  }
}

// A UTF-8 template with its mark: a module's declared part with a C procedure in it, the module
// itself with one nested in it, keywords inside comments and strings, a procedure with a return
// type that uses a module's structure.
const std::string SpriteModule = std::string(Utf8Mark) + u8R"pb(; Sprites – Procedure Hidden() is only a comment
DeclareModule Sprites
  Structure Sprite
    x.i : y.i
  EndStructure
  Declare Bounce(*s.Sprite)
  ProcedureC Callback(*s.Sprite, Code.l)
    Debug "Procedure InString(): 弹跳"
  EndProcedure
EndDeclareModule

Module Sprites
  Module Inner
    Macro Clamp(v) : If v < 0 : v = 0 : EndIf : EndMacro
  EndModule
  Procedure Bounce(*s.Sprite)  ; Procedure AfterCode()
    Protected Text$ = "EndModule : Procedure Quoted()"
    *s\x = Sprites::Speed(*s)
  EndProcedure
EndModule

Procedure.s Describe(*s.Sprites::Sprite)
  ProcedureReturn "x: " + Str(*s\x)
EndProcedure
)pb";

const std::vector<Expected> SpriteModuleDeclarations = {
    {DeclarationKind::DeclareModule, "Sprites", "", 2},
    {DeclarationKind::Structure, "Sprite", "Sprites", 3},
    {DeclarationKind::ProcedureC, "Callback", "Sprites", 7},
    {DeclarationKind::Module, "Sprites", "", 12},
    {DeclarationKind::Module, "Inner", "Sprites", 13},
    {DeclarationKind::Macro, "Clamp", "Inner", 14},
    {DeclarationKind::Procedure, "Bounce", "Sprites", 16},
    {DeclarationKind::Procedure, "Describe", "", 22},
};

// An ANSI template (code page 1252) with every other kind, keywords in any letter case, several
// statements on one line, forward declarations and look-alike words.
const std::string Toolbox = "; Gr\xFC\xDF" "e an M\xFC" R"pb(ller ; Procedure NotMe()
EnableExplicit
Enumeration
  #Window_Main
EndEnumeration
Enumeration Gadgets 10 Step 5
  #Button_Ok
EndEnumeration
EnumerationBinary Flags
  #Flag_Bold
EndEnumeration
enumeration #PB_Compiler_EnumerationValue
EndEnumeration
Interface IShape
  Draw(x.i, y.i)
EndInterface
Structure Point3 : x.d : y.d : z.d : EndStructure
STRUCTURE Record
  StructureUnion
    l.l : f.f
  EndStructureUnion
ENDSTRUCTURE
Prototype.i ProtoCompare(*a, *b)
PrototypeC ProtoCallback(Value.i)
Declare.s Later(Text$)
DeclareCDLL Exported()
ProcedureDLL.l AttachProcess(Instance.i)
EndProcedure
procedurecdll DetachProcess(Instance.i) : EndProcedure : Procedure OnOneLine()
EndProcedure
Procedure.s Later(Text$)
  Debug ~"tab\t\"; Procedure Escaped()\" done" : Procedure AfterEscape()
  EndProcedure
  Debug ';' : procedure.d AfterCharacter()
  EndProcedure
  ProcedureReturn "Procedure " + Text$
EndProcedure
Macro
Procedure.s
Procedure (x)
)pb";

const std::vector<Expected> ToolboxDeclarations = {
    {DeclarationKind::Enumeration, "", "", 3},
    {DeclarationKind::Enumeration, "Gadgets", "", 6},
    {DeclarationKind::EnumerationBinary, "Flags", "", 9},
    {DeclarationKind::Enumeration, "", "", 12},
    {DeclarationKind::Interface, "IShape", "", 14},
    {DeclarationKind::Structure, "Point3", "", 17},
    {DeclarationKind::Structure, "Record", "", 18},
    {DeclarationKind::Prototype, "ProtoCompare", "", 23},
    {DeclarationKind::PrototypeC, "ProtoCallback", "", 24},
    {DeclarationKind::ProcedureDLL, "AttachProcess", "", 27},
    {DeclarationKind::ProcedureCDLL, "DetachProcess", "", 29},
    {DeclarationKind::Procedure, "OnOneLine", "", 29},
    {DeclarationKind::Procedure, "Later", "", 31},
    {DeclarationKind::Procedure, "AfterEscape", "", 32},
    {DeclarationKind::Procedure, "AfterCharacter", "", 34},
};

}  // namespace

TEST(Declarations, RealLikeTemplatesWithEitherLineEnd) {
  // One expected list serves all three: a "\r\n" pair must count as one line and a lone "\r" as a
  // whole one. Byte offsets do shift with "\r\n", which is why ranges are checked by the text they
  // select.
  for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
    // For "\r" the second character is the terminating zero, which tells it from "\r\n".
    const std::string ends = lineEnd[0] == '\n' ? "LF" : lineEnd[1] ? "CRLF" : "CR";
    ExpectDeclarations(WithLineEnds(SpriteModule, lineEnd), SpriteModuleDeclarations, "Sprites, " + ends);
    ExpectDeclarations(WithLineEnds(Toolbox, lineEnd), ToolboxDeclarations, "Toolbox, " + ends);
  }
}

TEST(Declarations, EveryKeywordNamesItsKind) {
  const DeclarationKind kinds[] = {
      DeclarationKind::Procedure,   DeclarationKind::ProcedureC,        DeclarationKind::ProcedureDLL,
      DeclarationKind::ProcedureCDLL, DeclarationKind::Macro,           DeclarationKind::Structure,
      DeclarationKind::Interface,   DeclarationKind::Enumeration,       DeclarationKind::EnumerationBinary,
      DeclarationKind::Prototype,   DeclarationKind::PrototypeC,        DeclarationKind::DeclareModule,
      DeclarationKind::Module,
  };
  for (DeclarationKind kind : kinds) {
    const std::string keyword = KeywordOf(kind);
    // No closing keyword follows, so a declaration has to be listed from its opening alone. The
    // longer keywords also have to win over their beginnings: "ProcedureCDLL Name" must not come
    // out as ProcedureC or Procedure.
    const std::vector<Declaration> found = ListDeclarations(keyword + " Name");
    ASSERT_EQ(found.size(), 1u) << keyword;
    EXPECT_EQ(static_cast<int>(found[0].kind), static_cast<int>(kind)) << keyword;
    EXPECT_EQ(found[0].name, "Name") << keyword;
  }
}

TEST(Declarations, TheViewsTextEndsAtAZeroByteAndAnUnclosedStringAtItsLine) {
  std::string text = "Procedure Before()\n  Debug \"never closed\nProcedure After()\n";
  // Appended as a character, since a zero inside the literal would end the string there.
  text += '\0';
  text += "Procedure Hidden()\n";
  const std::vector<Declaration> found = ListDeclarations(text);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1].name, "After");
  EXPECT_EQ(found[1].line, 3);
  // A null text gives an empty list even with a length that is not zero.
  EXPECT_TRUE(ListDeclarations(nullptr, 10).empty());
  // Two stray ends come first; if they were counted as open debts, Module M would be cancelled out
  // and P would have no module.
  const std::vector<Declaration> modules = ListDeclarations("EndModule\nEndModule\nModule M\nProcedure P()\n");
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[1].module, "M") << "an end without a beginning ends nothing";
}

TEST(Declarations, FilteredByWhatFollowsTheAtInFileOrder) {
  const std::vector<Declaration> found = ListDeclarations(WithLineEnds(Toolbox, "\r\n"));
  std::vector<std::string> names;
  // One name for each declaration, in the same order, so that a match's item indexes both `names`
  // and `found`. A nameless one is searched by its keyword.
  for (const Declaration& d : found) names.push_back(d.name.empty() ? KeywordOf(d.kind) : d.name);
  const FuzzyIndex index(names);
  std::vector<std::string> listed;
  for (const FuzzyMatch& match : index.Rank(FuzzyQuery("proc"), MatchOrder::AsListed)) listed.push_back(names[match.item]);
  // Only names are searched, not kinds: OnOneLine is a Procedure but has no p, r, o, c in that
  // order, whereas ProtoCompare has.
  EXPECT_EQ(listed, (std::vector<std::string>{"ProtoCompare", "ProtoCallback", "AttachProcess", "DetachProcess"}));
  const std::vector<FuzzyMatch> best = index.Rank(FuzzyQuery("later"));
  ASSERT_FALSE(best.empty());
  // The line of the body, which "\r\n" line ends leave unchanged.
  EXPECT_EQ(found[best[0].item].line, 31);
}
