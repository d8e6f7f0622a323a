// CodeView: the colour table, the view's configuration, showing text, and colouring on demand.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "codeview/code_view.h"
#include "codeview/fake_code_view.h"
#include "codeview/hit_marks.h"
#include "shell/main_window_controls.h"
#include "platform/platform_state.h"
#include "platform/scintilla_messages.h"
#include "settings/settings.h"
#include "support/test_folder.h"

namespace {

// A highlighter for the tests: every run of bytes other than blanks and line ends is one
// token, whose kind the test chooses (0 unless listed). It records what it was given.
struct TestHighlighter {
  static std::map<std::string, int> kinds;
  static std::vector<std::string> texts;
  static void __stdcall Highlight(const char* text, int length, TokenCallback callback, int zero) {
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(text[length], '\0') << "the text handed over ends with a zero byte";
    texts.emplace_back(text, length);
    int i = 0;
    while (i < length) {
      while (i < length && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r')) ++i;
      int start = i;
      while (i < length && text[i] != ' ' && text[i] != '\n' && text[i] != '\r') ++i;
      if (i > start) {
        auto kind = kinds.find(std::string(text + start, i - start));
        EXPECT_EQ(callback(text + start, i - start, kind == kinds.end() ? 0 : kind->second), 0);
      }
    }
  }
};
std::map<std::string, int> TestHighlighter::kinds;
std::vector<std::string> TestHighlighter::texts;

class CodeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Env.LibrariesReady = true;
    code_view::SyntaxHighlighter = &TestHighlighter::Highlight;
    TestHighlighter::kinds.clear();
    TestHighlighter::texts.clear();
    code_view::ColorTable = DefaultColorTable();
  }
  FakeCodeView view;
};

// A highlighter that reports beyond the text it was handed, and one token that runs past its end.
struct StrayHighlighter {
  static void __stdcall Highlight(const char* text, int length, TokenCallback callback, int) {
    callback(text - 4, 2, 1);
    callback(text + length, 3, 1);
    callback(text + length - 2, 50, 4);
  }
};

// A highlighter that makes every byte a token of its own, as a long run of quotes or operators
// comes out of a real one: ' is kind 1, + kind 2, a blank no token at all, anything else kind 0.
struct ByteHighlighter {
  static void __stdcall Highlight(const char* text, int length, TokenCallback callback, int) {
    for (int i = 0; i < length; ++i)
      if (text[i] != ' ') callback(text + i, 1, text[i] == '\'' ? 1 : text[i] == '+' ? 2 : 0);
  }
};

size_t CountOf(const std::vector<RecordedMessage>& messages, UINT message) {
  size_t count = 0;
  for (const RecordedMessage& m : messages) count += m.message == message;
  return count;
}

std::string StylesOf(const FakeCodeView& view) {
  std::string text;
  for (unsigned char s : view.styles) text += static_cast<char>(s < 10 ? '0' + s : 'a' + s - 10);
  return text;
}

}  // namespace

// With nothing to import, what the view shows comes from the standard colours of the style
// tables: each token kind's style, the text and background, and the line numbers.
TEST_F(CodeViewTest, WithoutAnImportTheViewShowsTheStandardColours) {
  code_view::ColorTable.fill(0x123456);
  LoadColorTable();
  ConfigureCodeView(CodeViewControl(view.Window()));
  for (const TokenStyle& style : TokenStyles)
    EXPECT_EQ(view.styleTable[style.kind].fore, style.standard) << style.prefsKey;
  auto standard = [](ViewPart part) {
    for (const ViewPartColor& p : ViewPartColors)
      if (p.part == part) return p.standard;
    return COLORREF(0x123456);
  };
  EXPECT_EQ(view.styleTable[STYLE_DEFAULT].fore, standard(DefaultForePart));
  EXPECT_EQ(view.styleTable[STYLE_DEFAULT].back, standard(DefaultBackPart));
  EXPECT_EQ(view.styleTable[STYLE_LINENUMBER].fore, standard(LineNumberForePart));
  EXPECT_EQ(view.styleTable[STYLE_LINENUMBER].back, standard(LineNumberBackPart));
  for (COLORREF color : code_view::ColorTable) EXPECT_NE(color, COLORREF(0x123456)) << "an entry left as it was";
}

TEST_F(CodeViewTest, ColorsImportedFromPurebasicPrefs) {
  struct Case {
    const char* name;
    int importOption;
    const char* prefs;  // nullptr: no file
    std::map<int, COLORREF> changed;
  } cases[] = {
      {"only the background", 1, "[Editor]\r\nBackgroundColor = 255\r\n", {{14, 255}}},
      {"keys and group in capitals, one key for two entries", 1,
       "[EDITOR]\r\nNORMALTEXTCOLOR = 65280\r\ncursorcolor=16711680\r\n", {{0, 65280}, {13, 65280}, {17, 16711680}}},
      {"values that are not numbers", 1, "[Editor]\r\nCommentColor = red\r\nStringColor = 12abc\r\nLabelColor =\r\n",
       {{2, 0}, {4, 12}, {12, 0}}},
      {"keys of other groups are not looked at", 1,
       "[Global]\r\nBackgroundColor = 1\r\n[Editor]\r\nNumberColor = 7\r\n[Other]\r\nLabelColor = 9\r\n",
       {{9, 7}}},
      {"option off", 0, "[Editor]\r\nBackgroundColor = 255\r\n", {}},
      {"no such group", 1, "[Editors]\r\nBackgroundColor = 255\r\n", {}},
      {"no file", 1, nullptr, {}},
      {"a colour scheme of the IDE", 1,
       "[Sections]\r\nIncludeColors = 1\r\n[Colors]\r\nBackgroundColor = RGB(30, 30, 30)\r\n"
       "CommentColor = RGB(0,128,255)\r\nCommentColor_Used = 1\r\nNumberColor = 7\r\nLabelColor = RGB(256, 0, 0)\r\n",
       {{14, 0x1E1E1E}, {2, 0xFF8000}}},
      {"the selection's colours", 1,
       "[Colors]\r\nSelectionColor = RGB(38, 79, 120)\r\nSelectionFrontColor = RGB(255, 255, 255)\r\n",
       {{18, 0x784F26}, {19, 0xFFFFFF}}},
  };
  for (const Case& c : cases) {
    TestFolder prefs;
    Env.PrefsFolder = prefs.Path();
    if (c.prefs) WriteFileBytes(prefs / "Purebasic.prefs", c.prefs);
    Settings.ImportColorsFromPBPrefs = c.importOption;
    LoadColorTable();
    std::array<COLORREF, ColorCount> expected = DefaultColorTable();
    for (const auto& [index, color] : c.changed) expected[index] = color;
    EXPECT_EQ(code_view::ColorTable, expected) << c.name;
    if (c.prefs) {
      EXPECT_EQ(ReadFileBytes(prefs / "Purebasic.prefs"), c.prefs) << "never written";
    }
  }
}

// A scheme file the user chose is read instead of the IDE's preferences.
TEST_F(CodeViewTest, ChosenColorSchemeReplacesThePreferences) {
  TestFolder prefs;
  Env.PrefsFolder = prefs.Path();
  WriteFileBytes(prefs / "Purebasic.prefs", "[Editor]\r\nBackgroundColor = 255\r\n");
  WriteFileBytes(prefs / "Dark.prefs", "[Colors]\r\nNormalTextColor = RGB(220, 220, 220)\r\n");
  Settings.ImportColorsFromPBPrefs = 1;
  Settings.ColorSchemeFile = prefs / "Dark.prefs";
  LoadColorTable();
  std::array<COLORREF, ColorCount> expected = DefaultColorTable();
  expected[0] = expected[13] = 0xDCDCDC;
  EXPECT_EQ(code_view::ColorTable, expected);
}

// Without colours of its own the selection keeps the component's look: a background (without
// one the component shows no selection) and the text in its styles' colours.
TEST_F(CodeViewTest, SelectionKeepsTheComponentsLookUnlessGiven) {
  code_view::ColorTable = DefaultColorTable();
  ConfigureCodeView(CodeViewControl(view.Window()));
  auto sent = [this](UINT message) {
    for (const RecordedMessage& m : view.messages)
      if (m.message == message) return std::make_pair(m.wParam, m.lParam);
    return std::make_pair(WPARAM(99), LPARAM(99));
  };
  EXPECT_EQ(sent(SCI_SETSELBACK), std::make_pair(WPARAM(1), LPARAM(0xC0C0C0)));
  EXPECT_EQ(sent(SCI_SETSELFORE), std::make_pair(WPARAM(0), LPARAM(0)));
}

TEST_F(CodeViewTest, ConfigurationMessagesInOrder) {
  for (int i = 0; i < ColorCount; ++i) code_view::ColorTable[i] = 0x010000 * i + 0x100 + i;  // every entry distinct
  ConfigureCodeView(CodeViewControl(view.Window()));
  auto color = [](int i) { return static_cast<LPARAM>(code_view::ColorTable[i]); };
  std::vector<RecordedMessage> expected = {
      {SCI_STYLESETFORE, STYLE_DEFAULT, color(13), ""},
      {SCI_STYLESETBACK, STYLE_DEFAULT, color(14), ""},
      {SCI_STYLESETFONT, STYLE_DEFAULT, 0, "Courier New"},
      {SCI_STYLESETSIZE, STYLE_DEFAULT, 10, ""},
      {SCI_STYLESETCHARACTERSET, STYLE_DEFAULT, ANSI_CHARSET, ""},  // the system's, code page 1252 here
      {SCI_SETCARETFORE, static_cast<WPARAM>(code_view::ColorTable[17]), 0, ""},
      {SCI_SETSELBACK, 1, color(18), ""},
      {SCI_SETSELFORE, 1, color(19), ""},
      {SCI_STYLECLEARALL, 0, 0, ""},
      {SCI_STYLESETFORE, STYLE_LINENUMBER, color(15), ""},
      {SCI_STYLESETBACK, STYLE_LINENUMBER, color(16), ""},
  };
  for (int style = 0; style <= 12; ++style) expected.push_back({SCI_STYLESETFORE, WPARAM(style), color(style), ""});
  expected.push_back({SCI_STYLESETBOLD, 1, 1, ""});
  expected.push_back({SCI_STYLESETITALIC, 8, 1, ""});
  expected.push_back({SCI_STYLESETITALIC, 12, 1, ""});
  expected.push_back({SCI_SETMARGINTYPEN, 0, SC_MARGIN_NUMBER, ""});
  // Hits in a colour chosen against the background and the selection.
  const LPARAM hit = static_cast<LPARAM>(HitMarkColor(code_view::ColorTable[14], code_view::ColorTable[18]));
  const LPARAM current = static_cast<LPARAM>(CurrentHitColor(code_view::ColorTable[14], code_view::ColorTable[18]));
  const std::vector<RecordedMessage> hitMarks = {
      {SCI_INDICSETSTYLE, HitIndicator, INDIC_ROUNDBOX, ""},
      {SCI_INDICSETFORE, HitIndicator, hit, ""},
      {SCI_INDICSETALPHA, HitIndicator, HitFillAlpha, ""},
      {SCI_INDICSETUNDER, HitIndicator, 1, ""},
      {SCI_INDICSETSTYLE, CurrentHitIndicator, INDIC_ROUNDBOX, ""},
      {SCI_INDICSETFORE, CurrentHitIndicator, current, ""},
      {SCI_INDICSETALPHA, CurrentHitIndicator, CurrentHitFillAlpha, ""},
      {SCI_INDICSETUNDER, CurrentHitIndicator, 1, ""},
      {SCI_MARKERDEFINE, HitMarker, SC_MARK_FULLRECT, ""},
      {SCI_MARKERSETFORE, HitMarker, hit, ""},
      {SCI_MARKERSETBACK, HitMarker, hit, ""},
      {SCI_SETMARGINMASKN, 1, 1 << HitMarker, ""}};
  expected.insert(expected.end(), hitMarks.begin(), hitMarks.end());
  const std::vector<RecordedMessage> margins = {
      {SCI_GETLINECOUNT, 0, 0, ""},
      {SCI_TEXTWIDTH, STYLE_LINENUMBER, 0, "99999"},  // four digits at least, and one to spare
      {SCI_SETMARGINWIDTHN, 0, 5 * FakeCharacterWidth, ""},
      {SCI_SETMARGINWIDTHN, 1, 10, ""},
      {SCI_SETYCARETPOLICY, CARET_SLOP | CARET_STRICT | CARET_EVEN, 3, ""},
      {SCI_TEXTWIDTH, STYLE_DEFAULT, 0, "12345678"},
      {SCI_SETXCARETPOLICY, CARET_SLOP | CARET_STRICT | CARET_EVEN, 8 * FakeCharacterWidth, ""}};
  expected.insert(expected.end(), margins.begin(), margins.end());
  EXPECT_EQ(view.messages, expected);

  // What that leaves in the view: the line numbers keep their own colours after the reset,
  // and styles past the token kinds look like normal text on the background.
  EXPECT_EQ(view.styleTable[STYLE_LINENUMBER].fore, code_view::ColorTable[15]);
  EXPECT_EQ(view.styleTable[STYLE_LINENUMBER].back, code_view::ColorTable[16]);
  for (int style : {13, 20, 31}) {
    EXPECT_EQ(view.styleTable[style].fore, code_view::ColorTable[13]) << style;
    EXPECT_EQ(view.styleTable[style].back, code_view::ColorTable[14]) << style;
    EXPECT_EQ(view.styleTable[style].font, "Courier New");
    EXPECT_FALSE(view.styleTable[style].bold || view.styleTable[style].italic);
  }
  EXPECT_EQ(view.styleTable[5].fore, code_view::ColorTable[5]);
  EXPECT_EQ(view.styleTable[5].size, 10);

  view.messages.clear();
  Env.LibrariesReady = false;
  ConfigureCodeView(CodeViewControl(view.Window()));
  EXPECT_TRUE(view.messages.empty()) << "nothing is sent before the libraries are ready";
}

TEST_F(CodeViewTest, SetTextWritesThroughTheReadOnlyFlag) {
  const std::string text("If a\r\n\0EndIf", 12);  // a zero byte is text like any other
  for (bool utf8 : {true, false}) {
    view.messages.clear();
    view.readOnly = true;
    SetCodeViewText(CodeViewControl(view.Window()), text.data(), text.size(), utf8);
    std::vector<RecordedMessage> expected = {{SCI_SETREADONLY, 0, 0, ""},
                                             {SCI_SETTEXT, 0, 0, ""},
                                             {SCI_APPENDTEXT, 12, 0, text},
                                             {SCI_EMPTYUNDOBUFFER, 0, 0, ""},
                                             {SCI_SETCODEPAGE, WPARAM(utf8 ? 65001 : 0), 0, ""},
                                             {SCI_SETREADONLY, 1, 0, ""},
                                             // No hit marks of an earlier text stay.
                                             {SCI_SETINDICATORCURRENT, HitIndicator, 0, ""},
                                             {SCI_GETLENGTH, 0, 0, ""},
                                             {SCI_INDICATORCLEARRANGE, 0, 12, ""},
                                             {SCI_SETINDICATORCURRENT, CurrentHitIndicator, 0, ""},
                                             {SCI_GETLENGTH, 0, 0, ""},
                                             {SCI_INDICATORCLEARRANGE, 0, 12, ""},
                                             {SCI_MARKERDELETEALL, HitMarker, 0, ""},
                                             // The margin fitted to the new text's two lines.
                                             {SCI_GETLINECOUNT, 0, 0, ""},
                                             {SCI_TEXTWIDTH, STYLE_LINENUMBER, 0, "99999"},
                                             {SCI_SETMARGINWIDTHN, 0, 5 * FakeCharacterWidth, ""}};
    EXPECT_EQ(view.messages, expected);
    EXPECT_EQ(view.text, text);
    EXPECT_TRUE(view.readOnly);
  }
}

// The line-number margin grows with the largest line number, never below four digits.
TEST_F(CodeViewTest, LineNumberMarginFitsTheLargestNumber) {
  struct Case {
    int lines;
    int digits;
  } cases[] = {{1, 4}, {9999, 4}, {10000, 5}, {34359, 5}, {123456, 6}};
  for (const Case& c : cases) {
    std::string text;
    for (int line = 1; line < c.lines; ++line) text += "x\n";
    SetCodeViewText(CodeViewControl(view.Window()), text.data(), text.size(), false);
    ASSERT_FALSE(view.messages.empty());
    const RecordedMessage& last = view.messages.back();
    EXPECT_EQ(last.message, static_cast<UINT>(SCI_SETMARGINWIDTHN));
    EXPECT_EQ(last.lParam, (c.digits + 1) * FakeCharacterWidth) << c.lines << " lines";
  }
}

TEST_F(CodeViewTest, ColouringStylesEachTokenWithItsKind) {
  TestHighlighter::kinds = {{"If", 1}, {"#Big", 3}, {"odd", 20}, {"wild", 77}, {"neg", -2}};
  view.Load("If #Big odd\nwild neg x\n");
  view.RequestStyling(static_cast<long>(view.text.size()));
  ASSERT_EQ(TestHighlighter::texts, std::vector<std::string>{view.text});
  // Kind n gives style n; kinds outside the styles 0-31 are drawn as normal text.
  EXPECT_EQ(StylesOf(view), "11033330kkk0" "00000000000");
}

TEST_F(CodeViewTest, RequestInMidLineRestylesFromTheLineStart) {
  TestHighlighter::kinds = {{"EndIf", 1}, {"x", 9}};
  view.Load("a = 1\nb = x EndIf\nlast\n");
  const long lineTwo = 6, lineThree = 18;
  view.endStyled = lineTwo + 4;  // styled up to the middle of line two
  view.RequestStyling(lineThree);
  ASSERT_EQ(TestHighlighter::texts, std::vector<std::string>{"b = x EndIf\n"});
  EXPECT_EQ(StylesOf(view).substr(lineTwo, lineThree - lineTwo), "000090111110");

  // A request at a line start takes exactly that line onwards.
  TestHighlighter::texts.clear();
  view.endStyled = lineThree;
  view.RequestStyling(static_cast<long>(view.text.size()));
  EXPECT_EQ(TestHighlighter::texts, std::vector<std::string>{"last\n"});
}

TEST_F(CodeViewTest, ColouringOffLeavesTheTextInStyleZero) {
  TestHighlighter::kinds = {{"If", 1}};
  Settings.EnableSyntaxColoring = 0;
  view.Load("If a\n");
  view.styles.assign(5, 1);  // as coloured before
  view.messages.clear();
  view.RequestStyling(5);
  EXPECT_TRUE(TestHighlighter::texts.empty());
  EXPECT_EQ(StylesOf(view), "00000");
  EXPECT_EQ(view.endStyled, 5) << "styled, so the component does not ask again";
  view.messages.clear();

  // Other notifications are never acted on.
  Settings.EnableSyntaxColoring = 1;
  SCNotification other = {};
  other.nmhdr.code = 2001;
  other.position = 5;
  EXPECT_EQ(OnCodeViewNotify(CodeView, &other.nmhdr), 0);
  EXPECT_TRUE(view.messages.empty());
}

TEST_F(CodeViewTest, TokensOutsideTheRequestAreNotStyled) {
  code_view::SyntaxHighlighter = &StrayHighlighter::Highlight;
  view.Load("abcdef\n");
  view.RequestStyling(7);
  EXPECT_EQ(StylesOf(view), "00000" "44");
  EXPECT_EQ(view.endStyled, 7);
  // Outside a request the callback does nothing.
  view.messages.clear();
  EXPECT_EQ(StyleToken("x", 1, 1), 0);
  EXPECT_TRUE(view.messages.empty());
}

// A request's styles reach the view in one message, whatever the number of tokens: a line of
// 20,000 quotes, or of tokens that alternate, costs two messages, not 40,000.
TEST_F(CodeViewTest, EveryRequestGoesToTheViewInOneMessage) {
  code_view::SyntaxHighlighter = &ByteHighlighter::Highlight;
  std::string alternating;
  for (int i = 0; i < 10000; ++i) alternating += "a+";
  const std::string quotes(20000, '\'');
  view.Load(quotes + alternating + "\n");
  view.messages.clear();
  view.RequestStyling(static_cast<long>(view.text.size()));
  std::string expected = std::string(20000, '1');
  for (int i = 0; i < 10000; ++i) expected += "02";
  EXPECT_EQ(StylesOf(view), expected + "0");
  EXPECT_EQ(view.endStyled, static_cast<long>(view.text.size()));
  EXPECT_EQ(CountOf(view.messages, SCI_STARTSTYLING), 1u);
  EXPECT_EQ(CountOf(view.messages, SCI_SETSTYLINGEX), 1u);
  EXPECT_EQ(CountOf(view.messages, SCI_SETSTYLING), 0u);

  // Bytes no token covers are normal text, whatever style they had: "  " here.
  view.Load("'' ++\n");
  std::fill(view.styles.begin(), view.styles.end(), static_cast<unsigned char>(5));
  view.endStyled = 0;
  view.messages.clear();
  view.RequestStyling(static_cast<long>(view.text.size()));
  EXPECT_EQ(StylesOf(view), "110220");
  EXPECT_EQ(CountOf(view.messages, SCI_SETSTYLINGEX), 1u);
}
