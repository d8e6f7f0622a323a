// Loading the highlighter and the editing component, and the message for each failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codeview/code_view.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/platform_state.h"
#include "shell/shell_state.h"
#include "support/build_paths.h"
#include "support/test_folder.h"

namespace {

// The table below compares these texts whole, so any change of wording in the messages has to be
// made here too.
const std::string ScintillaMessage = "Could not find or initialize Scintilla.dll";
const std::string HighlighterMessage = "Could not find or initialize SyntaxHighlighting.dll";

// Messages are kept in the order shown, so a second box for one failure would make the comparison
// fail.
struct Outcome {
  bool ready;
  std::vector<std::string> messages;
};

// Runs InitCodeViewLibraries as start-up does, from the start-up state: ready on entry only when
// both files have bytes.
Outcome InitWith(const std::string& highlighter, const std::string& scintilla) {
  ResetProgramState();
  Env.HighlighterPath = highlighter;
  Env.ScintillaPath = scintilla;
  // The 13 bytes of garbage.dll count as present, so that case enters with true and only
  // InitCodeViewLibraries can turn it false. A missing file enters with false, and its message is
  // still expected.
  Env.LibrariesReady = IsNonEmptyFile(highlighter) && IsNonEmptyFile(scintilla);
  Outcome outcome;
  SetMessageBoxHook([&outcome](const std::string& caption, const std::string& text, UINT flags) {
    EXPECT_EQ(caption, "FATAL ERROR");
    EXPECT_EQ(flags, static_cast<UINT>(MB_ICONERROR));
    outcome.messages.push_back(text);
  });
  InitCodeViewLibraries();
  // The hook holds a reference to the local outcome, so it must be gone before this function
  // returns.
  SetMessageBoxHook(nullptr);
  outcome.ready = Env.LibrariesReady;
  // After a failure nothing is claimed about the pointer.
  if (outcome.ready) {
    EXPECT_NE(code_view::SyntaxHighlighter, nullptr);
  }
  return outcome;
}

}  // namespace

TEST(InitCodeViewLibraries, MessagePerFailure) {
  const std::string highlighter = StandInInstallation() + "Library SDK\\Syntax Highlighting\\SyntaxHilighting.dll";
  const std::string scintilla = StandInInstallation() + "Compilers\\Scintilla.dll";
  TestFolder folder;
  // Nothing is ever written under this name, unlike garbage.dll, which exists but cannot be
  // loaded.
  const std::string missing = folder / "missing.dll";
  const std::string garbage = folder / "garbage.dll";
  WriteFileBytes(garbage, "not a library");
  // No case expects more than one message: with both files missing, only the highlighter is
  // reported.
  struct Case {
    const char* name;
    std::string highlighter, scintilla;
    bool ready;
    std::vector<std::string> messages;
  } cases[] = {
      {"both present", highlighter, scintilla, true, {}},
      {"only Scintilla.dll missing", highlighter, missing, false, {ScintillaMessage}},
      {"both missing", missing, missing, false, {HighlighterMessage}},
      {"only the highlighter missing", missing, scintilla, false, {HighlighterMessage}},
      {"Scintilla.dll not loadable", highlighter, garbage, false, {ScintillaMessage}},
      {"highlighter not loadable", garbage, scintilla, false, {HighlighterMessage}},
      // A library without the SyntaxHighlight entry point.
      {"highlighter without its entry point", scintilla, scintilla, false, {HighlighterMessage}},
  };
  // All cases share one process, and the failing ones follow a successful load, so each relies on
  // the reset in InitWith.
  for (const Case& c : cases) {
    Outcome outcome = InitWith(c.highlighter, c.scintilla);
    EXPECT_EQ(outcome.ready, c.ready) << c.name;
    EXPECT_EQ(outcome.messages, c.messages) << c.name;
  }
}
