// The SyntaxHilighting.dll stand-in, called through its exported stdcall entry point.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/build_paths.h"

namespace {

// The token pointer handed to the callback points into the text given to the highlighter; Collect
// depends on that when it subtracts g_base. The callback has no parameter for caller data, so the
// results go through globals. Both types must stay __stdcall: there the called side clears the
// arguments, and a mismatch would unbalance the 32-bit stack.
typedef int(__stdcall* TokenCallback)(const char* token, int length, int kind);
typedef void(__stdcall* SyntaxHighlightFunction)(const char* text, int length, TokenCallback callback, int zero);

struct Token {
  int start;
  int length;
  int kind;
};
// Must be set to the start of the text before the highlighter runs, as Tokens does; otherwise the
// offsets Collect works out mean nothing.
const char* g_base = nullptr;
std::vector<Token> g_tokens;

int __stdcall Collect(const char* token, int length, int kind) {
  g_tokens.push_back({static_cast<int>(token - g_base), length, kind});
  return 0;
}

class Highlighter : public ::testing::Test {
 protected:
  // The entry point is looked up by its plain name, without the underscore and "@16" that stdcall
  // would add in 32-bit code. If the library or the export is missing, highlight_ stays null and
  // SetUp fails each test before its body can call it. The library is not freed here, so the
  // pointer stays usable.
  static void SetUpTestSuite() {
    HMODULE library = LoadLibraryA((BinFolder() + "SyntaxHilighting.dll").c_str());
    if (library)
      highlight_ = reinterpret_cast<SyntaxHighlightFunction>(
          reinterpret_cast<void*>(GetProcAddress(library, "SyntaxHighlight")));
  }
  void SetUp() override { ASSERT_TRUE(highlight_) << "SyntaxHighlight not exported undecorated"; }

  // Returns a copy, because the next call clears g_tokens. The tokens hold offsets and not
  // pointers, so they can still be read once the text is gone.
  static std::vector<Token> Tokens(const char* text, int length) {
    g_base = text;
    g_tokens.clear();
    highlight_(text, length, Collect, 0);
    return g_tokens;
  }
  // The tokens as "text/kind" joined by '|'; white space shows only when it is not normal text.
  static std::string Describe(const std::string& line) {
    std::string out;
    for (const Token& t : Tokens(line.c_str(), static_cast<int>(line.size()))) {
      const std::string text = line.substr(t.start, t.length);
      // Only blanks of kind 0 are dropped. A blank reported as any other kind stays in the string
      // and makes the comparison fail.
      if (t.kind == 0 && text.find_first_not_of(" \t\r\n") == std::string::npos) continue;
      if (!out.empty()) out += '|';
      out += text + "/" + std::to_string(t.kind);
    }
    return out;
  }

  static SyntaxHighlightFunction highlight_;
};
SyntaxHighlightFunction Highlighter::highlight_ = nullptr;

// Many rows pair up to show one character read by its surroundings: "*" is 7 between operands but
// part of a kind 10 token in "*ptr"; "%" is 7 in "5 % 3" but starts the number "%101"; "!" is 7 in
// "1 ! 2" but takes the whole line as kind 6 when it comes first.
TEST_F(Highlighter, TokensOfPureBasicLines) {
  struct Case {
    const char* line;
    const char* tokens;
  } cases[] = {
      {"If a = 1 ; note", "If/1|a/0|=/7|1/9|; note/2"},
      {"endif : FOREVER", "endif/1|:/11|FOREVER/1"},
      {"MessageRequester(\"Hi; there\", \"x\")",
       "MessageRequester/5|(/11|\"Hi; there\"/4|,/11|\"x\"/4|)/11"},
      {"OpenWindow (0, 0, 0, 10, 10, \"\")",
       "OpenWindow/5|(/11|0/9|,/11|0/9|,/11|0/9|,/11|10/9|,/11|10/9|,/11|\"\"/4|)/11"},
      {"w = #PB_Any", "w/0|=/7|#PB_Any/3"},
      {"Define x.l = #Name$ + $FF", "Define/1|x/0|./11|l/8|=/7|#Name$/3|+/7|$FF/9"},
      {"y = %101 * 1.5 - 1e10", "y/0|=/7|%101/9|*/7|1.5/9|-/7|1e10/9"},
      {"x = -5 % 3", "x/0|=/7|-/7|5/9|%/7|3/9"},
      {"*ptr.Point = AllocateMemory(8)", "*ptr/10|./11|Point/8|=/7|AllocateMemory/5|(/11|8/9|)/11"},
      {"Protected s.s, *p", "Protected/1|s/0|./11|s/8|,/11|*p/10"},
      {"a = b * c", "a/0|=/7|b/0|*/7|c/0"},
      {"Procedure.i Add(a.i, b.q)",
       "Procedure/1|./11|i/8|Add/5|(/11|a/0|./11|i/8|,/11|b/0|./11|q/8|)/11"},
      {"Dim a.w(10)", "Dim/1|a/0|./11|w/8|(/11|10/9|)/11"},
      {"MyLabel:", "MyLabel:/12"},
      {"  Goto MyLabel", "Goto/1|MyLabel/0"},
      {"Case 1: x = 2", "Case/1|1/9|:/11|x/0|=/7|2/9"},
      {"Mod::Proc()", "Mod/0|:/11|:/11|Proc/5|(/11|)/11"},
      {"!mov eax, ebx ; asm", "!mov eax, ebx ; asm/6"},
      {"  !nop", "!nop/6"},
      {"If a <> b And Not c", "If/1|a/0|<>/7|b/0|And/1|Not/1|c/0"},
      {"x$ = ~\"tab\\t\\\"q\" ; c", "x$/0|=/7|~\"tab\\t\\\"q\"/4|; c/2"},
      {"s = \"open ; still string", "s/0|=/7|\"open ; still string/4"},
      {"c = ';' + 'a'", "c/0|=/7|';'/4|+/7|'a'/4"},
      {"p\\x = a(1)[2]", "p/0|\\/11|x/0|=/7|a/5|(/11|1/9|)/11|[/11|2/9|]/11"},
      {"XIncludeFile \"lib.pbi\"", "XIncludeFile/1|\"lib.pbi\"/4"},
      {"CompilerIf #PB_Compiler_OS = #PB_OS_Windows", "CompilerIf/1|#PB_Compiler_OS/3|=/7|#PB_OS_Windows/3"},
      {"a\r\n!asm\r\nb:", "a/0|!asm/6|b:/12"},
      {"x = 1 ! 2", "x/0|=/7|1/9|!/7|2/9"},
      {"caf\xC3\xA9 = 1", "caf/0|\xC3\xA9/0|=/7|1/9"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.tokens, Describe(c.line)) << c.line;
}

TEST_F(Highlighter, TokensCoverEveryByteInOrder) {
  const std::string text =
      "; Demo\r\nEnableExplicit\r\nStructure Point\r\n  x.l : y.l\r\nEndStructure\r\n"
      "Procedure Draw(*p.Point)\r\n  Protected s$ = \"(\" + Str(*p\\x) + \";\"\r\n"
      "  ProcedureReturn %11 | $0F & 7\r\nEndProcedure\r\nStart:\r\n!\tint3\r\nEnd\r\n";
  const std::vector<Token> tokens = Tokens(text.c_str(), static_cast<int>(text.size()));
  // The offset where the next token has to start. As each start must equal the end of the token
  // before, a skipped byte and a byte reported twice both fail.
  int covered = 0;
  for (const Token& t : tokens) {
    ASSERT_EQ(covered, t.start) << "a gap or an overlap before byte " << t.start;
    ASSERT_GT(t.length, 0);
    EXPECT_GE(t.kind, 0);
    EXPECT_LE(t.kind, 12);
    const std::string piece = text.substr(t.start, t.length);
    // The rule holds one way only: white space must be kind 0, but kind 0 may also be ordinary
    // names.
    const bool blank = piece.find_first_not_of(" \t\r\n") == std::string::npos;
    EXPECT_TRUE(!blank || t.kind == 0) << "white space reported as kind " << t.kind;
    covered = t.start + t.length;
  }
  // Up to the very end, so a container styling from these tokens reaches the request's end.
  EXPECT_EQ(static_cast<int>(text.size()), covered);
}

TEST_F(Highlighter, NeverReadsPastTheGivenLength) {
  // The text ends right before a page that cannot be read, with no terminating zero.
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  // Two pages in a row; the second is then made unreadable, so reading a single byte past the text
  // raises an access violation instead of passing unnoticed.
  char* pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * info.dwPageSize, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_TRUE(pages);
  DWORD old;
  ASSERT_TRUE(VirtualProtect(pages + info.dwPageSize, info.dwPageSize, PAGE_NOACCESS, &old));
  const char* endings[] = {"x = \"open", "y = ~\"esc\\", "; note", "!asm", "#Const", "#Const$", "$F",
                           "%1",        "1.",         "1e",     "*p",   "Label",  "a.",      "Open(",
                           "a$",        "<",          "\"",     "~",    "\xC3",   "Name:",  "'x"};
  for (const char* ending : endings) {
    const size_t n = strlen(ending);
    // The last byte of the text is the last byte of the readable page: "1." starts two bytes
    // before the border. The endings stop where a scanner would want to look one character
    // further.
    char* text = pages + info.dwPageSize - n;
    memcpy(text, ending, n);
    const std::vector<Token> tokens = Tokens(text, static_cast<int>(n));
    ASSERT_FALSE(tokens.empty()) << ending;
    EXPECT_EQ(static_cast<int>(n), tokens.back().start + tokens.back().length) << ending;
  }
  // A shorter length than the text: nothing beyond it is reported.
  const char text[] = "If x ; comment";
  // Six bytes are "If x ;", so the comment has to be cut to its semicolon.
  for (const Token& t : Tokens(text, 6)) EXPECT_LE(t.start + t.length, 6);
  EXPECT_TRUE(Tokens(text, 0).empty());
  VirtualFree(pages, 0, MEM_RELEASE);
}

}  // namespace
