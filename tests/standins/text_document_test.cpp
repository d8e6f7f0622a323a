// The editing component stand-in's document model, tested without any window.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "case_folding.h"
#include "character_sets.h"
#include "text_document.h"
#include "view_styles.h"

namespace {

// The result of SetCodePage is dropped here, so a page outside the accepted list would silently
// leave the release's default page in force. The page is set before the text, so a test starts
// with both in place and with nothing styled yet.
TextDocument DocumentWith(const std::string& text, int codePage, Release release = Release::V5) {
  TextDocument doc(release);
  doc.SetCodePage(codePage);
  doc.SetText(text.data(), text.size());
  return doc;
}

TEST(TextDocument, LineIndexKnowsAllLineEnds) {
  // The bytes sit at a 0, b 1, CR 2, LF 3, c 4, d 5, LF 6, e 7, CR 8, f 9. CR LF therefore counts
  // as one end, and each line starts just after its end.
  const TextDocument doc = DocumentWith("ab\r\ncd\ne\rf", 0);  // CR LF, LF and a lone CR
  EXPECT_EQ(4, doc.LineCount());
  const long starts[] = {0, 4, 7, 9};
  for (long line = 0; line < 4; ++line) EXPECT_EQ(starts[line], doc.PositionFromLine(line)) << line;
  EXPECT_EQ(2, doc.LineEnd(0));
  EXPECT_EQ(10, doc.LineEnd(3));
  EXPECT_EQ(doc.Length(), doc.PositionFromLine(4));  // the line count gives the length
  EXPECT_EQ(-1, doc.PositionFromLine(5));
  EXPECT_EQ(0, doc.LineFromPosition(-5));
  EXPECT_EQ(0, doc.LineFromPosition(3));  // the LF of line 0 still belongs to it
  EXPECT_EQ(1, doc.LineFromPosition(4));
  // Positions outside the text are clamped to the first or the last line, unlike line numbers,
  // where one beyond the count gives -1.
  EXPECT_EQ(3, doc.LineFromPosition(1000));
}

TEST(TextDocument, NegativeLineMeansTheSelectionStartsLine) {
  TextDocument doc = DocumentWith("one\ntwo\nthree", 0);
  // The anchor lies after the caret, so the smaller of the two has to be taken: 5 falls in "two",
  // which starts at 4.
  doc.SetSelection(10, 5);  // selection start 5 is on line 1
  EXPECT_EQ(4, doc.PositionFromLine(-1));
}

TEST(TextDocument, CodePageAcceptsOnlyTheListedPages) {
  EXPECT_EQ(0, TextDocument(Release::V3).CodePage());  // before 4.0
  TextDocument doc;
  EXPECT_EQ(65001, doc.CodePage());  // the 5.x default
  for (int page : {0, 932, 936, 949, 950, 1361, 65001}) {
    EXPECT_TRUE(doc.SetCodePage(page));
    EXPECT_EQ(page, doc.CodePage());
  }
  // The loop above ended on 65001, so a refused page must leave exactly that one selected.
  for (int page : {1252, 437, -1, 1200}) {
    EXPECT_FALSE(doc.SetCodePage(page)) << page;
    EXPECT_EQ(65001, doc.CodePage());
  }
}

TEST(TextDocument, GetTextFollowsTheFiveOneFiveRule) {
  const TextDocument doc = DocumentWith("Hello", 0);
  EXPECT_EQ(5, doc.GetText(0, nullptr));  // no buffer: the length, no terminator counted
  // The size counts text bytes without the terminator, so a buffer needs size + 1 bytes. Size 3
  // copies "Hel" and puts the zero in buffer[3]; a size above the length copies just the five
  // bytes, and a negative one counts as 0.
  struct Case {
    long size;
    long copied;
    std::string bytes;
  } cases[] = {{0, 0, ""}, {3, 3, "Hel"}, {5, 5, "Hello"}, {6, 5, "Hello"}, {100, 5, "Hello"}, {-4, 0, ""}};
  for (const Case& c : cases) {
    char buffer[16];
    // The filler shows which bytes GetText wrote, so a stray write behind the terminator is
    // noticed.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(c.copied, doc.GetText(c.size, buffer)) << c.size;
    EXPECT_EQ(c.bytes, std::string(buffer)) << c.size;
    EXPECT_EQ('x', buffer[c.copied + 1]) << "wrote past the terminator for " << c.size;
  }
}

TEST(TextDocument, GetTextFollowsTheOldRulesInTheOldLine) {
  const TextDocument doc = DocumentWith("Hello", 0, Release::V3);
  EXPECT_EQ(6, doc.GetText(0, nullptr));  // no buffer: the length with its terminator
  // Here the size includes the terminator, and the return value is size - 1 even when the text is
  // shorter: 12 returns 11 for "Hello", with buffer[5] to buffer[11] zeroed. Callers can't take
  // the result as the number of characters copied.
  struct Case {
    long size;
    long returned;
    std::string bytes;
  } cases[] = {{1, 0, ""}, {3, 2, "He"}, {5, 4, "Hell"}, {6, 5, "Hello"}, {12, 11, "Hello"}};
  for (const Case& c : cases) {
    char buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(c.returned, doc.GetText(c.size, buffer)) << c.size;
    EXPECT_EQ(c.bytes, std::string(buffer)) << c.size;
    // Starting at the text's own size checks the terminator together with the padding. For size 3
    // that is just buffer[2].
    for (long i = static_cast<long>(c.bytes.size()); i < c.size; ++i)
      EXPECT_EQ('\0', buffer[i]) << "padding at " << i << " for " << c.size;
    EXPECT_EQ('x', buffer[c.size]) << "wrote past the buffer of " << c.size;
  }
  // With size 0 there is no room even for a terminator, so the buffer must stay as it was.
  char untouched[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(0, doc.GetText(0, untouched));
  EXPECT_EQ('x', untouched[0]);
}

TEST(TextDocument, GetTextRangeClampsBothEnds) {
  const TextDocument doc = DocumentWith("0123456789", 0);
  // A max of -1 stands for the end of the text, a negative min for 0, and anything past the end
  // for the length. Thus 12..20 becomes 10..10, and a reversed range such as 6..3 is empty but
  // still terminated.
  struct Case {
    long min, max;
    std::string bytes;
  } cases[] = {{2, 5, "234"}, {7, -1, "789"}, {-3, 2, "01"}, {8, 50, "89"}, {6, 3, ""}, {12, 20, ""}, {4, 4, ""}};
  for (const Case& c : cases) {
    char buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(static_cast<long>(c.bytes.size()), doc.GetTextRange(c.min, c.max, buffer)) << c.min << ".." << c.max;
    EXPECT_EQ(c.bytes, std::string(buffer)) << c.min << ".." << c.max;
  }
  EXPECT_EQ(0, doc.GetTextRange(0, 5, nullptr));
}

// SCI_SETSTYLINGEX: a style byte for each byte; version 3 keeps the bits outside the mask.
TEST(TextDocument, StylesFromABufferHonourTheMaskOfVersionThree) {
  const char styles[] = {1, 2, 0x23, 4, 5, 6, 7, 8};
  struct Case {
    Release release;
    std::vector<int> expected;
  } cases[] = {
      {Release::V5, {0x40, 1, 2, 0x23, 4, 5}},
      {Release::V3, {0x40, 0x41, 0x42, 0x43, 0x44, 0x45}},  // 0x40 kept, 0x20 of 0x23 masked off by 0x1F
  };
  for (const Case& c : cases) {
    TextDocument doc = DocumentWith("abcdef", 0, c.release);
    // The full mask lets version 3 store the base value 0x40 as well. With 0x1F that bit would be
    // masked off and there would be nothing to keep.
    doc.StartStyling(0, 0xFF);
    doc.SetStyling(6, 0x40);
    doc.StartStyling(1, 0x1F);
    // Five of the eight bytes land on positions 1 to 5, while the end moves by the full count: 1 +
    // 8 = 9. In version 3 the byte 0x23 gives (0x40 & ~0x1F) | (0x23 & 0x1F) = 0x43.
    doc.SetStyles(8, styles);  // past the end: the bytes there are not styled, the position moves on
    EXPECT_EQ(9, doc.EndStyled());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c.expected[i], doc.StyleAt(i)) << i;
    // A negative count changes nothing and leaves the styling position where it was.
    doc.SetStyles(-1, styles);
    EXPECT_EQ(9, doc.EndStyled());
  }
}

TEST(TextDocument, StylingMovesEndStyledAndMayRunPastTheEnd) {
  TextDocument doc = DocumentWith("abcdef", 0);
  doc.StartStyling(2, 0x1F);
  EXPECT_EQ(2, doc.EndStyled());
  EXPECT_TRUE(doc.SetStyling(3, 7));
  EXPECT_EQ(5, doc.EndStyled());
  EXPECT_TRUE(doc.SetStyling(10, 200));  // not clamped: endStyled goes past the length
  EXPECT_EQ(15, doc.EndStyled());
  // Of the ten bytes styled 200 just position 5 exists. The value is stored whole although the
  // mask was 0x1F, since this document is a V5 one.
  const int expected[] = {0, 0, 7, 7, 7, 200};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], doc.StyleAt(i)) << i;
  EXPECT_EQ(0, doc.StyleAt(6));
  EXPECT_FALSE(doc.SetStyling(-1, 3));
  EXPECT_EQ(15, doc.EndStyled());
  doc.StartStyling(1, 0);  // restarting before endStyled moves it back
  EXPECT_EQ(1, doc.EndStyled());
  // New text drops the old styles together with the end position.
  doc.SetText("xy", 2);
  EXPECT_EQ(0, doc.EndStyled());
  EXPECT_EQ(0, doc.StyleAt(0));
  doc.StartStyling(0, 0x1F);
  doc.SetStyling(2, 3);
  doc.SetCodePage(0);  // the same page: the styling stays
  EXPECT_EQ(2, doc.EndStyled());
  doc.SetCodePage(65001);  // the bytes mean other characters: all unstyled again
  EXPECT_EQ(0, doc.EndStyled());
}

TEST(TextDocument, OnlyTheOldLineHonoursTheStylingMask) {
  struct Case {
    const char* name;
    Release release;
    // For version 3 the result is (before & ~mask) | (style & mask). With 0x07 before, mask 0xE0
    // and style 0x40 that makes 0x07 | 0x40 = 0x47.
    int before, mask, style, after;
  } cases[] = {
      {"5.x: the mask is unused", Release::V5, 0x00, 0x00, 0x25, 0x25},
      {"5.x: the whole byte is written", Release::V5, 0xE0, 0x1F, 0x05, 0x05},
      {"3.x: the five style bits", Release::V3, 0x00, 0x1F, 0x25, 0x05},
      {"3.x: the other bits are kept", Release::V3, 0xE0, 0x1F, 0x03, 0xE3},
      {"3.x: mask 0 changes nothing", Release::V3, 0x07, 0x00, 0x1A, 0x07},
      {"3.x: an indicator mask", Release::V3, 0x07, 0xE0, 0x40, 0x47},
  };
  for (const Case& c : cases) {
    TextDocument doc = DocumentWith("abcd", 0, c.release);
    doc.StartStyling(0, 0xFF);
    doc.SetStyling(4, c.before);
    // Styling starts at 1 and covers two of the four bytes, so positions 0 and 3 show that the
    // neighbours keep their old value.
    doc.StartStyling(1, c.mask);
    EXPECT_TRUE(doc.SetStyling(2, c.style)) << c.name;
    EXPECT_EQ(3, doc.EndStyled()) << c.name << ": styling advances whatever the mask";
    EXPECT_EQ(c.before, doc.StyleAt(0)) << c.name;
    EXPECT_EQ(c.after, doc.StyleAt(1)) << c.name;
    EXPECT_EQ(c.after, doc.StyleAt(2)) << c.name;
    EXPECT_EQ(c.before, doc.StyleAt(3)) << c.name;
  }
}

TEST(TextDocument, SelectionArithmetic) {
  TextDocument doc = DocumentWith("0123456789", 0);
  // The steps build on each other: every call works on the anchor and caret left by the one
  // before, so their order matters.
  doc.SetSelection(2, 6);
  doc.SetSelectionStart(8);  // anchor 8, caret pulled up to 8
  EXPECT_EQ(8, doc.Anchor());
  EXPECT_EQ(8, doc.Caret());
  doc.SetSelectionEnd(3);  // caret 3, anchor pulled down to 3
  EXPECT_EQ(3, doc.Anchor());
  EXPECT_EQ(3, doc.Caret());
  doc.SetSelection(7, 2);
  EXPECT_EQ(2, doc.SelectionStart());
  EXPECT_EQ(7, doc.SelectionEnd());
  doc.SetSelectionStart(4);  // the caret (2) lies before the new anchor, so it moves up to it
  EXPECT_EQ(4, doc.Caret());
  // Both ends are clamped to 0..10, and the anchor stays the first argument.
  doc.SetSelection(-5, 99);
  EXPECT_EQ(0, doc.Anchor());
  EXPECT_EQ(10, doc.Caret());
  doc.SetText("new", 3);
  EXPECT_EQ(0, doc.Anchor());
  EXPECT_EQ(0, doc.Caret());
}

TEST(TextDocument, Utf8PositionsStayOnCharacterStarts) {
  // The characters start at 0, 1, 3 and 6. The literal is split before b because a hex escape
  // takes every hex digit that follows, b included.
  const TextDocument doc = DocumentWith("a\xC3\xA9\xE2\x82\xAC" "b", 65001);  // a é € b
  EXPECT_EQ(1, doc.ClampPosition(2));
  EXPECT_EQ(3, doc.ClampPosition(5));
  EXPECT_EQ(3, doc.NextCharacter(1));
  EXPECT_EQ(6, doc.NextCharacter(3));
  EXPECT_EQ(3, doc.PreviousCharacter(6));
  EXPECT_EQ(1, doc.PreviousCharacter(3));
  // On page 0 each byte is a character of its own, so position 2, inside the UTF-8 pair, is valid
  // and the next one is 3.
  const TextDocument ansi = DocumentWith("a\xC3\xA9", 0);
  EXPECT_EQ(2, ansi.ClampPosition(2));
  EXPECT_EQ(3, ansi.NextCharacter(2));
}

TEST(TextDocument, WordsForDoubleClickAndCtrlArrows) {
  // "a_1" covers 3 to 6, which shows that underscore and digits belong to a word. The "=" at 7 is
  // a stop of its own for the word movement, and blanks are skipped.
  const TextDocument doc = DocumentWith("If a_1 = 10 ; x\nNext", 0);
  long start, end;
  doc.WordAround(4, start, end);
  EXPECT_EQ(3, start);
  EXPECT_EQ(6, end);
  doc.WordAround(6, start, end);  // at a word's end the word before is meant
  EXPECT_EQ(3, start);
  EXPECT_EQ(6, end);
  EXPECT_EQ(3, doc.WordStartAfter(0));
  EXPECT_EQ(7, doc.WordStartAfter(3));
  EXPECT_EQ(7, doc.WordStartBefore(9));
  EXPECT_EQ(16, doc.WordStartAfter(15));  // across the line end
}

// A min greater than max asks for a backward search. For a miss, found is -1 and the end column is
// not used.
struct FindCase {
  const char* name;
  const char* text;
  int codePage;
  int flags;
  long min, max;
  const char* pattern;
  long found, end;
};

TEST(TextDocument, FindCases) {
  // A match must lie wholly inside the range in both directions. Backwards from 8 in "abcabcabc"
  // the match 6..9 sticks out, so 3..6 is found; with the limit 4 that one starts too early and
  // nothing is left. Here -1 as max means back to 0, not the end of the text as in GetTextRange.
  const FindCase cases[] = {
      {"case folded in ASCII", "OpenWindow(0)", 0, 0, 0, 13, "openwindow", 0, 10},
      {"match case misses", "OpenWindow(0)", 0, kFindMatchCase, 0, 13, "openwindow", -1, 0},
      {"match case hits", "x OpenWindow", 0, kFindMatchCase, 0, 12, "Window", 6, 12},
      {"1252 folding", "CAF\xC9 caf\xE9", 0, 0, 0, 9, "caf\xE9", 0, 4},
      {"1252 S caron", "\x8A" "a", 0, 0, 0, 2, "\x9A" "A", 0, 2},
      {"UTF-8 folding", "CAF\xC3\x89!", 65001, 0, 0, 6, "caf\xC3\xA9", 0, 5},
      {"UTF-8 Cyrillic", "\xD0\x94\xD0\xB0", 65001, 0, 0, 4, "\xD0\xB4\xD0\x90", 0, 4},
      {"UTF-8 capital E acute", "\xC3\x89", 65001, 0, 0, 2, "\xC3\xA9", 0, 2},
      {"1252 page does not fold UTF-8 bytes", "\xC3\x89", 0, 0, 0, 2, "\xC3\xA9", -1, 0},
      {"match wholly inside the range", "abcabc", 0, 0, 0, 5, "abc", 0, 3},
      {"straddling cpMax is missed", "xxabc", 0, 0, 0, 4, "abc", -1, 0},
      {"start at cpMin", "abcabc", 0, 0, 1, 6, "abc", 3, 6},
      {"range past the end is clamped", "abc", 0, 0, 0, 99, "c", 2, 3},
      {"backwards finds the last", "abcabcabc", 0, 0, 9, 0, "abc", 6, 9},
      {"backwards inside the range", "abcabcabc", 0, 0, 8, 0, "abc", 3, 6},
      {"backwards stops at cpMax", "abcabcabc", 0, 0, 8, 4, "abc", -1, 0},
      {"cpMax -1 searches back to 0", "abcabc", 0, 0, 6, -1, "ABC", 3, 6},
      {"cpMax -1 from 0 finds nothing", "abc", 0, 0, 0, -1, "abc", -1, 0},
      {"empty pattern gives cpMin", "abc", 0, 0, 2, 3, "", 2, 2},
      {"whole word", "Ifx If", 0, kFindWholeWord, 0, 6, "if", 4, 6},
      {"word start", "xIf Iffy", 0, kFindWordStart, 0, 8, "if", 4, 6},
      {"not found", "abc", 0, 0, 0, 3, "d", -1, 0},
  };
  for (const FindCase& c : cases) {
    const TextDocument doc = DocumentWith(c.text, c.codePage);
    // No search can return -7, so the value shows whether Find wrote the end at all.
    long end = -7;
    EXPECT_EQ(c.found, doc.Find(c.flags, c.min, c.max, c.pattern, &end)) << c.name;
    EXPECT_EQ(c.found >= 0 ? c.end : -7, end) << c.name << ": wrong end, or an end written without a match";
  }
}

TEST(TextDocument, CaseInsensitiveFindInCodePageZeroFoldsByTheGivenTable) {
  // In windows-1251 0xA8 is the capital of 0xB8; in windows-1252 they are two signs.
  TextDocument doc = DocumentWith("x\xA8y", 0);
  // Before a table is given, page 0 folds by windows-1252, where the two bytes do not match.
  EXPECT_EQ(-1, doc.Find(0, 0, 3, "\xB8", nullptr));
  std::array<unsigned char, 256> lower;
  // Every byte first maps to itself, so that the single pair set below is the one difference and
  // "x" and "y" still match themselves.
  for (int b = 0; b < 256; ++b) lower[b] = static_cast<unsigned char>(b);
  lower[0xA8] = 0xB8;
  doc.SetByteFolding(lower);
  EXPECT_EQ(1, doc.Find(0, 0, 3, "\xB8", nullptr));
  // The pattern is folded by the same table as the text, so the capital finds itself too. Match
  // case bypasses the table.
  EXPECT_EQ(1, doc.Find(0, 0, 3, "\xA8", nullptr));
  EXPECT_EQ(-1, doc.Find(kFindMatchCase, 0, 3, "\xB8", nullptr));
}

TEST(CharacterSets, CodePageOfAStyle) {
  // The document's UTF-8 page comes first, then a double-byte page for the default set, then the
  // page of the set itself, with 1252 as the fallback.
  struct Case {
    int characterSet, documentCodePage, codePage;
  } cases[] = {
      {kCharsetDefault, 0, 1252}, {kCharsetAnsi, 0, 1252}, {204, 0, 1251}, {161, 0, 1253}, {238, 0, 1250},
      {162, 0, 1254},  {177, 0, 1255}, {178, 0, 1256}, {186, 0, 1257}, {163, 0, 1258}, {222, 0, 874},
      {128, 0, 932},   {134, 0, 936},  {129, 0, 949},  {136, 0, 950},
      {204, 65001, 65001},               // UTF-8 text is UTF-8 whatever the set
      {kCharsetDefault, 932, 932},       // the default set follows a double-byte document
      {kCharsetAnsi, 932, 1252},         // an explicit set wins
      {77, 0, 1252},                     // a set without a page of its own
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.codePage, CodePageFromCharacterSet(c.characterSet, c.documentCodePage))
        << c.characterSet << " in " << c.documentCodePage;
}

TEST(TextDocument, FindLeavesTheSelectionAlone) {
  TextDocument doc = DocumentWith("abc abc", 0);
  doc.SetSelection(1, 2);
  // The search begins at 2, so the match at 0 is out of range. A null end pointer is allowed when
  // the caller needs just the position.
  EXPECT_EQ(4, doc.Find(0, 2, 7, "abc", nullptr));
  EXPECT_EQ(1, doc.Anchor());
  EXPECT_EQ(2, doc.Caret());
}

TEST(CaseFolding, Utf8DecodingCoversEveryByte) {
  // A byte that starts no valid sequence is taken alone as 0xDC00 plus its value, so 0xC3 gives
  // 0xDCC3. Decoding thus moves on past bad input, and such a value can't equal a validly encoded
  // character, since UTF-8 excludes surrogates.
  struct Case {
    std::string bytes;
    char32_t value;
    size_t size;
  } cases[] = {{"A", 'A', 1},
               {"\xC3\xA9", 0xE9, 2},
               {"\xE2\x82\xAC", 0x20AC, 3},
               {"\xF0\x9F\x98\x80", 0x1F600, 4},
               {"\xC3", 0xDC00 + 0xC3, 1},          // truncated at the end
               {"\xC0\x80", 0xDC00 + 0xC0, 1},      // overlong
               {"\xED\xA0\x80", 0xDC00 + 0xED, 1},  // surrogate
               {"\x80", 0xDC00 + 0x80, 1}};
  for (const Case& c : cases) {
    size_t size = 0;
    EXPECT_EQ(c.value, DecodeUtf8(c.bytes.data(), c.bytes.size(), 0, size)) << c.bytes;
    EXPECT_EQ(c.size, size) << c.bytes;
  }
  // Plain char may be signed, and '\xE9' would then compare as a negative number without the cast.
  EXPECT_EQ(static_cast<unsigned char>('\xE9'), FoldByte1252(0xC9));
  EXPECT_EQ(0xD7, FoldByte1252(0xD7));  // the multiplication sign has no case
  // The pairs differ in parity: 0x100 is an even capital and 0x139 an odd one, so one rule for the
  // whole block would fold one of them wrongly.
  EXPECT_EQ(0x101u, FoldCodePoint(0x100));
  EXPECT_EQ(0x13Au, FoldCodePoint(0x139));
  EXPECT_EQ(0x3B1u, FoldCodePoint(0x391));
}

TEST(ViewStyles, ClearAllCopiesTheDefaultAndResetsLineNumberBack) {
  ViewStyles look(0x00C8D0D4);
  EXPECT_EQ(0x00C8D0D4u, look.styles[kStyleLineNumber].back);  // as the component starts
  EXPECT_EQ(1, look.margins[0].type);
  EXPECT_EQ(0, look.margins[0].width);
  EXPECT_EQ(16, look.margins[1].width);
  // Each field gets a value that can be recognised in the other styles after the copy.
  look.styles[kStyleDefault] = {0x112233, 0x445566, true, true, 10, "Courier New"};
  look.styles[5].fore = 0x0000FF;
  // This differs from the constructor's colour, so the check below proves that ClearAll goes back
  // to that colour and doesn't just keep the current one.
  look.styles[kStyleLineNumber].back = 0x00D0D0D0;
  look.ClearAll();
  for (int style : {0, 5, 12, 31, 33, 34, 39, 255}) {
    EXPECT_EQ(0x112233u, look.styles[style].fore) << style;
    EXPECT_EQ("Courier New", look.styles[style].font) << style;
    EXPECT_EQ(10, look.styles[style].size) << style;
    EXPECT_TRUE(look.styles[style].bold) << style;
  }
  EXPECT_EQ(0x445566u, look.styles[0].back);
  // These two backgrounds don't take the default's 0x445566: the line number gets the
  // constructor's colour again and the call tip is white.
  EXPECT_EQ(0x00C8D0D4u, look.styles[kStyleLineNumber].back);
  EXPECT_EQ(0xFFFFFFu, look.styles[kStyleCallTip].back);
}

}  // namespace
