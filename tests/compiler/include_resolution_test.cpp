// The archive entries a template's include lines bring into its compile, worked out in archives
// laid out as real template collections are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/zip_archive.h"
#include "compiler/include_resolution.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

using Names = std::vector<std::string>;

// One archive and the names its template should bring in. The order of the expected names counts,
// since the lists are compared element by element.
struct Case {
  const char* what;
  std::vector<zipfix::Entry> entries;
  std::string templatePath;  // an entry of `entries`
  Names expected;            // entry names as the archive layer gives them ('\' between folders)
};

// Compares names exactly, in the '/' form the entries are written with. A templatePath that
// matches no entry gives an empty text and so a case without includes, which makes a misspelt path
// easy to overlook.
std::string SourceOf(const std::vector<zipfix::Entry>& entries, const std::string& path) {
  for (const zipfix::Entry& e : entries)
    if (e.name == path) return e.data;
  return std::string();
}

// Writes the entries to a real ZIP file and resolves through ZipArchive, so that the names come
// back in the archive layer's form. Only the template's own text is passed in directly; the
// included files are read from the archive.
class IncludeResolution : public ::testing::Test {
 protected:
  IncludedEntries Resolve(const std::vector<zipfix::Entry>& entries, const std::string& templatePath,
                          const IncludeLimits& limits = IncludeLimits()) {
    // Each call writes to the same path again. The ZipArchive is local to the call, so none is
    // left over from the case before.
    zipfix::Write(archive, entries);
    ZipArchive zip;
    // An ASSERT macro returns without a value and so cannot be used in a function that returns a
    // result; a failed open is recorded and the call goes on.
    EXPECT_TRUE(zip.Open(archive));
    ZipArchiveEntries open(zip);
    return ResolveIncludes(SourceOf(entries, templatePath), templatePath, open, limits);
  }

  // Must stay declared before the archive path, which is built from it: members are initialised in
  // the order of their declaration.
  TestFolder folder;
  std::string archive = folder / "templates.zip";
};

zipfix::Entry S(const std::string& name, const std::string& data) { return zipfix::Stored(name, data); }

}  // namespace

// Includes are listed depth first: what a file brings in follows it directly, before the next
// include of the file above. In the IncludePath case X.pbi is followed by its own Y.pbi, and only
// then comes Own.pbi. In the cycle case PbFw_Base.pbi names both PbFw.pb and the template again,
// and neither is listed a second time.
TEST_F(IncludeResolution, FollowsIncludeLinesThroughTheArchive) {
  // Many entries are decoys that a wrong rule would pick up. Lib/a.pbi stands before Lib/A.pbi, so
  // taking the first match in any case would give the wrong one. The picture holds an include line
  // whose target exists, so reading it would add a name. In the case left to the compiler,
  // dropping the unknown Ext$ would find Ex/a.pbi, and dropping the constant in the middle would
  // find Ex/Exa.pbi.
  const std::vector<Case> cases = {
      {"a neighbour's folder joined with #PS$",
       {S("Gadgets/ListEx/Example.pb", "XIncludeFile \"Module\" + #PS$ + \"ListEx.pbi\""),
        zipfix::Deflated("Gadgets/ListEx/Module/ListEx.pbi", "; the module"), S("Gadgets/ListEx/Other.pbi", "")},
       "Gadgets/ListEx/Example.pb",
       {"Gadgets\\ListEx\\Module\\ListEx.pbi"}},
      {"#NPS$, #PS, '/' and '.'",
       {S("Ex/Ex.pb", "IncludeFile \"./M\"+#NPS$+\"A.pbi\" : IncludeFile \"M\" + #PS + \"B.pbi\""),
        S("Ex/M/A.pbi", ""), S("Ex/M/B.pbi", "")},
       "Ex/Ex.pb",
       {"Ex\\M\\A.pbi", "Ex\\M\\B.pbi"}},
      {"'..', nested includes each relative to their own folder, and a cycle",
       {S("Examples/Demo.pb", "XIncludeFile \"..\\Modules\\PbFw.pb\""),
        zipfix::Deflated("Modules/PbFw.pb", "\xEF\xBB\xBFXIncludeFile \"PbFw_Base.pbi\"\r\n"),
        S("Modules/PbFw_Base.pbi", "XIncludeFile \"PbFw.pb\"\nXIncludeFile \"../Examples/Demo.pb\""),
        S("Examples/PbFw_Base.pbi", "; the template's neighbour, not the module's")},
       "Examples/Demo.pb",
       {"Modules\\PbFw.pb", "Modules\\PbFw_Base.pbi"}},
      {"letter case: the exact name first, then any case",
       {S("Main.pb", "IncludeFile \"Lib/A.pbi\" : IncludeFile \"lib/B.PBI\""), S("Lib/a.pbi", ""), S("Lib/A.pbi", ""),
        S("Lib/B.pbi", "")},
       "Main.pb",
       {"Lib\\A.pbi", "Lib\\B.pbi"}},
      {"IncludePath first, then the including file's folder; it holds into included files",
       {S("Ex/Ex.pb", "IncludePath \"Lib\\\" : IncludeFile \"X.pbi\" : IncludeFile \"Own.pbi\""),
        S("Ex/Lib/X.pbi", "IncludeFile \"Y.pbi\""), S("Ex/X.pbi", ""), S("Ex/Own.pbi", ""), S("Ex/Lib/Y.pbi", "")},
       "Ex/Ex.pb",
       {"Ex\\Lib\\X.pbi", "Ex\\Lib\\Y.pbi", "Ex\\Own.pbi"}},
      {"constants of the program and #PB_Compiler_FilePath, which IncludePath does not change",
       {S("Main.pb", "#Dir$ = \"Lib\" + #PS$\r\nIncludePath \"Lib\"\r\n"
                     "XIncludeFile #Dir$ + \"a.pbi\" : XIncludeFile #PB_Compiler_FilePath + \"b.pbi\""),
        S("Lib/a.pbi", ""), S("Lib/b.pbi", ""), S("b.pbi", "")},
       "Main.pb",
       {"Lib\\a.pbi", "b.pbi"}},
      {"IncludeBinary is data: listed, not read for include lines",
       {S("Game/Main.pb", "DataSection\r\n  Image: : IncludeBinary \"Images/x.png\"\r\nEndDataSection"),
        S("Game/Images/x.png", "XIncludeFile \"Bad.pbi\""), S("Game/Images/Bad.pbi", "")},
       "Game/Main.pb",
       {"Game\\Images\\x.png"}},
      {"keywords in any case after blanks, ';' and ':' in strings, one file named twice listed once",
       {S("Main.pb", "\txincludefile \"A.pbi\"\r\nDebug \"a;b:c\" :  INCLUDEFILE  \"a.pbi\"  ; again\r\n"
                     "IncludeFile \"x;y.pbi\""),
        S("A.pbi", ""), S("x;y.pbi", "")},
       "Main.pb",
       {"A.pbi", "x;y.pbi"}},
      {"left to the compiler: what is not there, not constant, absolute or outside the archive",
       {S("Ex/Ex.pb",
          "XIncludeFile \"Missing.pbi\"\r\n"
          "XIncludeFile Path$ + \"a.pbi\" : XIncludeFile FolderOf() + \"a.pbi\"\r\n"
          "XIncludeFile #Unknown$ + \"a.pbi\"\r\n"
          "XIncludeFile \"a\" + \".pbi\" + Ext$ : XIncludeFile \"a.pbi\" + : XIncludeFile \"..\\..\\a.pbi\"\r\n"
          "XIncludeFile \"C:\\PB\\a.pbi\" : XIncludeFile \"\\a.pbi\" : XIncludeFile \"/a.pbi\"\r\n"
          "XIncludeFile \"Ex\" + #PB_Compiler_FilePath + \"a.pbi\"\r\n"
          "; see: XIncludeFile \"a.pbi\"\r\n"
          "Debug \"XIncludeFile a.pbi\" : MyIncludeFile \"a.pbi\""),
        S("a.pbi", ""), S("Ex/a.pbi", ""), S("Ex/Exa.pbi", "")},
       "Ex/Ex.pb",
       {}},
      {"the template including itself is not listed",
       {S("Main.pb", "XIncludeFile \"Main.pb\" : XIncludeFile \"main.pb\"")},
       "Main.pb",
       {}},
      {"a template whose own path climbs out of the archive names nothing",
       {S("../Main.pb", "XIncludeFile \"A.pbi\""), S("A.pbi", "")},
       "../Main.pb",
       {}},
  };
  for (const Case& c : cases) {
    IncludedEntries found = Resolve(c.entries, c.templatePath);
    EXPECT_EQ(found.Entries, c.expected) << c.what;
    // Tells a name left out by the rules from one cut off by a limit.
    EXPECT_FALSE(found.LimitReached) << c.what;
  }
}

// A chain of files each including the next, under limits of depth and count.
TEST_F(IncludeResolution, StopsAtItsLimits) {
  // Main.pb brings in 1.pbi at depth one, that brings in 2.pbi at depth two, and that brings in
  // 3.pbi and 4.pbi, both at depth three.
  const std::vector<zipfix::Entry> chain = {S("Main.pb", "XIncludeFile \"1.pbi\""),
                                            S("1.pbi", "XIncludeFile \"2.pbi\""),
                                            S("2.pbi", "XIncludeFile \"3.pbi\" : XIncludeFile \"4.pbi\""),
                                            S("3.pbi", ""), S("4.pbi", "")};
  // The braces in the table fill the limits as MaxEntries, then MaxDepth.
  struct Limited {
    IncludeLimits limits;
    Names expected;
    bool limitReached;
  };
  // With a depth of 3 the last two files are still listed and have no includes below them, so the
  // flag stays false. With 3 entries it is 4.pbi that finds no room, and the flag is set.
  const std::vector<Limited> cases = {
      {IncludeLimits(), {"1.pbi", "2.pbi", "3.pbi", "4.pbi"}, false},
      {{100, 2}, {"1.pbi", "2.pbi"}, true},  // 2.pbi is two includes deep: listed, not read
      {{100, 3}, {"1.pbi", "2.pbi", "3.pbi", "4.pbi"}, false},
      {{3, 32}, {"1.pbi", "2.pbi", "3.pbi"}, true},
  };
  for (const Limited& c : cases) {
    IncludedEntries found = Resolve(chain, "Main.pb", c.limits);
    EXPECT_EQ(found.Entries, c.expected) << c.limits.MaxEntries << " " << c.limits.MaxDepth;
    EXPECT_EQ(found.LimitReached, c.limitReached) << c.limits.MaxEntries << " " << c.limits.MaxDepth;
  }
}
