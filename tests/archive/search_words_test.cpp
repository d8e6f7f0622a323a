// The search's plain pieces: normalising the text, the byte matchers, and the word rules
// of both scopes. Search words are UTF-8; templates without the UTF-8 mark are in the system's
// ANSI code page (1252 unless a test says otherwise).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/search_words.h"
#include "platform/code_pages.h"
#include "support/system_locales.h"

namespace {

int Find(const std::string& data, const std::string& word) {
  return FindBytes(data.data(), static_cast<int>(data.size()), word);
}
int FindNoCase(const std::string& data, const std::string& word) {
  return FindBytesNoCase(data.data(), static_cast<int>(data.size()), word);
}
bool TextHas(const std::string& data, const std::string& searchText, bool caseSensitive) {
  return TextHasEveryWord(data.data(), data.size(), PrepareSearchWords(searchText, caseSensitive));
}
bool NameHas(const std::string& entry, const std::string& searchText, bool caseSensitive) {
  return NameHasEveryWord(entry, PrepareSearchWords(searchText, caseSensitive));
}

}  // namespace

TEST(NormalizeSearchText, BlanksOnly) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {" open   window ", "open window"}, {"open", "open"}, {"   ", ""}, {"", ""},
      {"a  b   c", "a b c"},              {"\ttab \t", "\ttab \t"},  // only 0x20 counts as a blank
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeSearchText(c.in), c.out) << '"' << c.in << '"';
}

TEST(SplitSearchWords, PiecesBetweenSingleBlanks) {
  EXPECT_EQ(SplitSearchWords("open window"), (std::vector<std::string>{"open", "window"}));
  EXPECT_EQ(SplitSearchWords("one"), (std::vector<std::string>{"one"}));
  EXPECT_EQ(SplitSearchWords("a  b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(FindBytes, PositionsAndBounds) {
  struct Case {
    const char* data;
    const char* word;
    int position;
  } cases[] = {
      {"OpenWindow", "Open", 1}, {"OpenWindow", "Window", 5}, {"OpenWindow", "window", 0},
      {"aaab", "aab", 2},        {"abc", "abcd", 0},          {"abc", "c", 3},
      {"xWinWindow", "Window", 5}, {"", "a", 0},               {"abc", "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.data, c.word), c.position) << c.data << " / " << c.word;
  // Bytes past the given length are never looked at.
  EXPECT_EQ(FindBytes("abcdef", 4, "def"), 0);
  EXPECT_EQ(FindBytes("abcdef", 4, "cd"), 3);
  // Data with zero bytes inside is searched whole.
  EXPECT_EQ(Find(std::string("a\0b\0needle", 10), "needle"), 5);
}

TEST(FindBytesNoCase, AsciiLettersOnlyFold) {
  struct Case {
    const char* data;
    const char* word;
    int position;
  } cases[] = {
      {"OpenWindow()", "WINDOW", 5},
      {"openwindow", "OpenWindow", 1},
      {"x = 1 : y = 2", "Y = 2", 9},
      {"Caf\xC9", "caf\xE9", 0},  // an accented capital is not its small letter here
      {"caf\xE9", "CAF\xE9", 1},
      {"[\\]", "{|}", 0},         // 0x5B-0x5D are not letters, though they differ from 0x7B-0x7D by 0x20
      {"abc", "abcd", 0},
      {"abc", "", 0},
      {"ababab", "BAB", 2},
      {"the end", "END", 5},      // the match that ends at the last byte
  };
  for (const Case& c : cases) EXPECT_EQ(FindNoCase(c.data, c.word), c.position) << c.data << " / " << c.word;
  EXPECT_EQ(FindBytesNoCase("abcdef", 4, "DEF"), 0);
}

// The skip table must never jump over a match: compare with a plain scan on many texts.
TEST(FindBytesNoCase, AgreesWithAPlainScan) {
  auto plain = [](const std::string& data, const std::string& word) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    for (size_t p = 0; p + word.size() <= data.size(); ++p) {
      size_t i = 0;
      while (i < word.size() && fold(data[p + i]) == fold(word[i])) ++i;
      if (i == word.size()) return static_cast<int>(p) + 1;
    }
    return 0;
  };
  unsigned seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  const char alphabet[] = "aAbB{[ \xE9\xC9";
  for (int round = 0; round < 3000; ++round) {
    std::string data, word;
    for (unsigned n = next() % 40; n > 0; --n) data += alphabet[next() % 9];
    for (unsigned n = 1 + next() % 4; n > 0; --n) word += alphabet[next() % 9];
    ASSERT_EQ(FindNoCase(data, word), plain(data, word)) << '"' << data << "\" / \"" << word << '"';
  }
}

TEST(SearchWords, NamesOnlyScope) {
  struct Case {
    const char* entry;
    const char* search;
    bool caseSensitive;
    bool found;
  } cases[] = {
      {"Demos\\Sprites\\Move.pb", "move", false, true},
      {"Demos\\Sprites\\Move.pb", "sprites", false, false},  // folders are not part of the name
      {"Demos\\Sprites\\Move.pb", "move", true, false},
      {"Demos\\Sprites\\Move.pb", "Move", true, true},
      {"Demos/Move.pb", "demos", false, false},
      {"Move.pb", "MOVE .PB", false, true},                    // every word, anywhere
      {"Move.pb", "move zoom", false, false},
      {"\xC3\x89t\xC3\xA9.pb", "\xC3\xA9t\xC3\xA9", false, true},  // Été / été: accented capitals fold
      {"\xC3\x89t\xC3\xA9.pb", "\xC3\xA9t\xC3\xA9", true, false},
      {"\xD0\x9C\xD0\xB8\xD1\x80.pb", "\xD0\xBC\xD0\x98\xD0\xA0", false, true},  // Мир / мИР
      {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1.pb", "\xCE\xB1\xCE\x98", false, true},  // Αθήνα / αΘ
      {"\xE4\xB8\xAD\xE6\x96\x87.pb", "\xE6\x96\x87", true, true},  // 中文 / 文
      {"01_A0_\xE4\xB8\x80.pb", "A0_\xE4\xBA\x8C", false, false},  // 一 is not 二, though no ANSI page holds either
      {"\xC3\x97.pb", "\xC3\xB7", false, false},                 // × and ÷ are not letters
      {"\xC3\x9F.pb", "\xC3\xBF", false, false},                 // ß and ÿ are two letters
      // Names zipped on macOS are decomposed (é as e + U+0301); what is typed is composed.
      {"Menus/Cafe\xCC\x81.pb", "caf\xC3\xA9", false, true},
      {"Menus/Cafe\xCC\x81.pb", "Caf\xC3\xA9", true, true},
      {"Menus/Cafe\xCC\x81.pb", "cafe", false, false},            // é is no plain e
      {"Caf\xC3\xA9.pb", "cafe\xCC\x81", false, true},           // and the other way round
  };
  for (const Case& c : cases)
    EXPECT_EQ(NameHas(c.entry, c.search, c.caseSensitive), c.found) << c.entry << " / " << c.search;
}

TEST(SearchWords, WholeTextScope) {
  const std::string both = "If OpenWindow(0, 0, 0, 100, 100, \"x\")\r\n  ; the window is open\r\nEndIf\r\n";
  struct Case {
    std::string data;
    const char* search;
    bool caseSensitive;
    bool found;
  } cases[] = {
      {both, "window open", false, true},  // any order, different lines
      {both, "open window", true, true},
      {"OpenWindow only", "window open", true, false},
      {"only a window", "window open", false, false},
      {both, "WINDOW", false, true},
      {both, "WINDOW", true, false},
      {both, "window window", false, true},  // a repeated word needs to occur once
      {"caf\xE9", "caf\xC3\xA9", true, true},    // the ANSI form of the word in an ANSI template
      // A word the ANSI code page cannot hold is not in an ANSI template, whatever its bytes.
      {"; \xD0\xBC\xD0\xB8\xD1\x80", "\xD0\xBC\xD0\xB8\xD1\x80", true, false},
      {"ab", "abc", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextHas(c.data, c.search, c.caseSensitive), c.found) << c.data << " / " << c.search;
}

TEST(SearchWords, TemplatesMarkedAsUtf8) {
  const std::string marked = "\xEF\xBB\xBF; caf\xC3\xA9 cr\xC3\xA8me";
  for (bool caseSensitive : {true, false}) {
    EXPECT_TRUE(TextHas(marked, "caf\xC3\xA9", caseSensitive)) << "the word is searched as UTF-8";
    EXPECT_TRUE(TextHas(marked, "cr\xC3\xA8me caf\xC3\xA9", caseSensitive));
    EXPECT_FALSE(TextHas(marked, "\xEF\xBB\xBF", caseSensitive)) << "the mark is never part of a match";
    EXPECT_FALSE(TextHas(marked, "\xEF", caseSensitive));
    // Without the mark the same bytes are ANSI text and the word's ANSI form is not in them.
    EXPECT_FALSE(TextHas(marked.substr(3), "caf\xC3\xA9", caseSensitive));
  }
  const std::string scripts = "\xEF\xBB\xBF; \xE4\xB8\xAD\xE6\x96\x87 \xCE\xB1\xCE\xB2\xCE\xB3";  // 中文 αβγ
  EXPECT_TRUE(TextHas(scripts, "\xCE\xB1\xCE\xB2\xCE\xB3 \xE4\xB8\xAD\xE6\x96\x87", true));
  EXPECT_FALSE(TextHas(scripts, "\xCE\x91\xCE\x92\xCE\x93", true));
  // Three bytes or fewer are never treated as marked: » is looked for as the ANSI byte 0xBB.
  EXPECT_TRUE(TextHas("\xEF\xBB\xBF", "\xC2\xBB", true));
}

TEST(SearchWords, EmptyWordsAreNeverFound) {
  SearchWords words = PrepareSearchWords("open", false);
  words.utf8[0] = SearchPattern();  // as when the word came out empty
  const std::string marked = "\xEF\xBB\xBFopen";
  EXPECT_FALSE(TextHasEveryWord(marked.data(), marked.size(), words));
  EXPECT_FALSE(TextHas("open", "open  ", false));
  EXPECT_FALSE(NameHas("open.pb", " open", true));
}

// Letter case of every script, in the whole text as in the names: a template marked as UTF-8 and
// the same text in the system's ANSI code page (where that code page holds it: 1252 has no
// Cyrillic, 1251 and 936 have no ü) find a word exactly where its file name would.
TEST(SearchWords, WholeTextFoldsLetterCaseAsTheNamesOnEverySystem) {
  struct Case {
    const char* text;
    const char* search;
    bool foundIgnoringCase;
  } cases[] = {
      {"\xC3\x9C" "berschrift", "\xC3\xBC" "ber", true},                  // Überschrift / über
      {"f\xC3\xBC" "r alle", "F\xC3\x9CR", true},                         // für / FÜR
      {"Caf\xC3\x89", "caf\xC3\xA9", true},                                 // CafÉ / café
      {"\xC3\x9C" "ber Pr\xC3\xBC" "fung", "\xC3\xBC" "BER pR\xC3\x9C" "FUNG", true},
      {"\xD0\x9E\xD0\xBA\xD0\xBD\xD0\xBE", "\xD0\xBE\xD0\xBA\xD0\xBD\xD0\xBE", true},  // Окно / окно
      {"\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0", "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0", true},  // Ёлка / ёлка
      {"\xD0\xA0\xD0\xAF\xD0\x94", "\xD1\x80\xD1\x8F\xD0\xB4", true},  // РЯД / ряд: both bytes differ
      {"\xD0\x80\xD1\xA0", "\xD1\x80\xD0\xA0", false},                  // Ѐ Ѡ hold р's and Р's bytes mixed
      {"\xCE\x91\xCE\x98\xCE\x97\xCE\x9D\xCE\x91", "\xCE\xB1\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1", true},  // ΑΘΗΝΑ / αθηνα
      {"\xEF\xBC\xA1\xEF\xBC\xA2", "\xEF\xBD\x81\xEF\xBD\x82", true},  // ＡＢ / ａｂ (full width)
      {"\xE4\xB8\xAD\xE6\x96\x87", "\xE6\x96\x87", true},                  // 中文 / 文: no case
      {"\xC3\x97", "\xC3\xB7", false},                                      // × is not ÷
      {"ber", "\xC3\xBC" "ber", false},
  };
  for (const Case& c : cases) {
    const std::string marked = std::string("\xEF\xBB\xBF; ") + c.text;
    const std::string name = std::string("Tips\\x") + c.text + ".pb";
    for (bool caseSensitive : {false, true}) {
      const bool found = caseSensitive ? std::string(c.text).find(c.search) != std::string::npos : c.foundIgnoringCase;
      EXPECT_EQ(NameHas(name, c.search, caseSensitive), found) << "name: " << c.text << " / " << c.search;
      EXPECT_EQ(TextHas(marked, c.search, caseSensitive), found) << "UTF-8: " << c.text << " / " << c.search;
      const std::string ansiText = ExactlyInCodePage(c.text, CP_ACP);
      if (ansiText.empty() || ExactlyInCodePage(c.search, CP_ACP).empty()) continue;
      EXPECT_EQ(TextHas("; " + ansiText, c.search, caseSensitive), found)
          << "code page " << GetACP() << ": " << c.text << " / " << c.search;
    }
  }
}

// Hit counts and first-hit lines, as a results row shows them. ANSI templates are in code page
// 1252 here (the ordinary run).
TEST(SearchHits, CountsAndFirstLines) {
  struct Case {
    std::string data;
    const char* search;
    bool caseSensitive;
    bool wholeWords;
    size_t hits;
    int line;          // of the first hit
    const char* text;  // that line, in UTF-8
  } cases[] = {
      {"aaaaa", "aaa", true, false, 1, 1, "aaaaa"},  // occurrences of one word do not overlap
      {"aaaaaa", "aaa", true, false, 2, 1, "aaaaaa"},
      {"If x\n  OpenWindow(0)\nEnd", "openwindow", false, false, 1, 2, "OpenWindow(0)"},
      {"a\r\nb\r\n\t OpenWindow(1) : OpenWindow(2)\r\nc", "OpenWindow", true, false, 2, 3, "OpenWindow(1) : OpenWindow(2)"},
      {"a\rb\r\nc\nd Window", "window", false, false, 1, 4, "d Window"},  // a lone CR ends a line too
      {"openwindow\nOpenWindow", "OpenWindow", true, false, 1, 2, "OpenWindow"},
      {"openwindow\nOpenWindow", "OpenWindow", false, false, 2, 1, "openwindow"},
      {"x\ny\nlast Window", "Window", true, false, 1, 3, "last Window"},  // the last line, without a line end
      {"OpenWindow\nButtonGadget(ButtonGadget)", "ButtonGadget OpenWindow", true, false, 3, 1, "OpenWindow"},
      {"OpenWindow\nButtonGadget", "ButtonGadget Timer", true, false, 0, 0, ""},  // every word or nothing
      {"open  window", "open  window", false, false, 0, 0, ""},                  // an empty word
      {"x\nq p o n m l k j i h g f e d c b a", "a b c d e f g h i j k l m n o p q", true, true, 17, 2,
       "q p o n m l k j i h g f e d c b a"},  // more words than are kept on the stack
      // Whole words: letters, digits and '_' around the word keep it from being one.
      {"OpenWindow(Window_2, Window2)\n(Window)", "Window", true, true, 1, 2, "(Window)"},
      {"OpenWindow(Window_2, Window2)\n(Window)", "Window", true, false, 4, 1, "OpenWindow(Window_2, Window2)"},
      {"x=#PB_Any)", "#PB_Any", true, true, 1, 1, "x=#PB_Any)"},  // '#' needs no boundary before it
      {"a#PB_Any.b", "#pb_any", false, true, 1, 1, "a#PB_Any.b"},
      {"#PB_AnyX #PB_Any_2", "#PB_Any", true, true, 0, 0, ""},
      {"Event()=", "Event()", true, true, 1, 1, "Event()="},       // nor ')' after it
      {"WindowWindow Window", "Window", true, true, 1, 1, "WindowWindow Window"},
      {"\xEF\xBB\xBFWindow", "Window", true, true, 1, 1, "Window"},  // the mark is no letter before it
      {"\xEF\xBB\xBF\xC3\x9C" "berWindow", "Window", true, true, 0, 0, ""},  // Ü is a letter
      {"\xDC" "berWindow", "Window", true, true, 0, 0, ""},                   // in ANSI too
      // A template marked as UTF-8 and an ANSI one, letters beyond ASCII in any case.
      {"\xEF\xBB\xBF; x\n  \xC3\x9C" "ber\n\xC3\x9C" "BER \xC3\xBC" "ber", "\xC3\xBC" "ber", false, false, 3, 2, "\xC3\x9C" "ber"},
      {"\xEF\xBB\xBF\xC3\x9C" "ber", "\xC3\xBC" "ber", true, false, 0, 0, ""},
      {"; x\r\n\t\xDC" "ber \xFC" "ber", "\xC3\xBC" "ber", false, true, 2, 2, "\xC3\x9C" "ber \xC3\xBC" "ber"},
  };
  for (const Case& c : cases) {
    const SearchWords words = PrepareSearchWords(c.search, c.caseSensitive, c.wholeWords);
    size_t first = 0;
    const size_t hits = FindHits(c.data.data(), c.data.size(), words, nullptr, &first);
    EXPECT_EQ(hits, c.hits) << c.data << " / " << c.search;
    EXPECT_EQ(TextHasEveryWord(c.data.data(), c.data.size(), words), c.hits > 0) << c.data << " / " << c.search;
    if (hits == 0 || c.hits == 0) continue;
    const TextLine line = LineAt(c.data.data(), c.data.size(), first);
    EXPECT_EQ(line.Number, c.line) << c.data << " / " << c.search;
    EXPECT_EQ(line.Text, c.text) << c.data << " / " << c.search;
  }
}

// The listed ranges are the counted hits: in order, each one a form of a word, the words' ranges
// free to overlap each other but not themselves.
TEST(SearchHits, RangesAreTheCountedHits) {
  const std::string data = "\xEF\xBB\xBF" "Open OpenWindow\r\nopenwindow(#PB_Any)";
  std::vector<HitRange> ranges;
  const SearchWords words = PrepareSearchWords("OpenWindow Open", false);
  EXPECT_EQ(FindHits(data.data(), data.size(), words, &ranges), 5u);
  EXPECT_EQ(ranges, (std::vector<HitRange>{{3, 4}, {8, 10}, {8, 4}, {20, 10}, {20, 4}}));
  // Whole words: only the lone "Open" and the two window calls.
  EXPECT_EQ(FindHits(data.data(), data.size(), PrepareSearchWords("OpenWindow Open", false, true), &ranges), 3u);
  EXPECT_EQ(ranges, (std::vector<HitRange>{{3, 4}, {8, 10}, {20, 10}}));
  // A letter whose case forms differ in length (the Kelvin sign's three bytes for k's one) is
  // listed with the length it has in the text.
  SearchWords kWords = PrepareSearchWords("k\xC3\xBC", false);
  kWords.utf8[0] = SearchPattern({{"k", "K", "\xE2\x84\xAA"}, {"\xC3\xBC", "\xC3\x9C"}});
  const std::string kelvin = "\xEF\xBB\xBF" "\xE2\x84\xAA" "\xC3\xBC K\xC3\x9C";  // Kelvin sign ü, KÜ
  EXPECT_EQ(FindHits(kelvin.data(), kelvin.size(), kWords, &ranges), 2u);
  EXPECT_EQ(ranges, (std::vector<HitRange>{{3, 5}, {9, 3}}));
}

TEST(SearchHits, LinesAreCutAtAHostileLength) {
  std::string data = "\xEF\xBB\xBF" "x\n" + std::string(10000, 'a') + "\xC3\xBC" + std::string(100000, 'b');
  const TextLine line = LineAt(data.data(), data.size(), 5);
  EXPECT_EQ(line.Number, 2);
  EXPECT_LE(line.Text.size(), 4096u);
  EXPECT_EQ(line.Text, std::string(4096, 'a'));
  // Cut inside a character of UTF-8: the whole character goes.
  data = "\xEF\xBB\xBF" + std::string(4095, 'a') + "\xC3\xBC";
  EXPECT_EQ(LineAt(data.data(), data.size(), 3).Text, std::string(4095, 'a'));
}

TEST(SearchHits, InFileNames) {
  struct Case {
    const char* entry;
    const char* search;
    bool caseSensitive;
    bool wholeWords;
    size_t hits;
  } cases[] = {
      {"Window\\WindowWindow.pb", "window", false, false, 2},  // the folder is not part of the name
      {"Demos\\Window_2.pb", "Window", true, true, 0},
      {"Demos\\Open Window.pb", "window", false, true, 1},
      {"Window.pb", "Window pb", true, true, 2},
      {"Gr\xC3\xB6\xC3\x9F" "eWindow.pb", "window", false, true, 0},
      {"aaaaa.pb", "aaa", false, false, 1},
      {"Move.pb", "move zoom", false, false, 0},
      {"\xE5\x9B\xBE\xE5\x83\x8F-Demo.pb", "\xE5\x9B\xBE\xE5\x83\x8F demo", false, true, 2},  // 图像-Demo
  };
  for (const Case& c : cases)
    EXPECT_EQ(NameHits(c.entry, PrepareSearchWords(c.search, c.caseSensitive, c.wholeWords)), c.hits)
        << c.entry << " / " << c.search;
}

TEST(SearchHits, LengthASearchTextNeeds) {
  struct Case {
    const char* text;
    bool namesOnly;
    size_t needed;
  } cases[] = {
      {"ab", false, 3},
      {"a", true, 1},
      {"\xC3\xBC" "b", false, 3},               // üb: Latin letters need three
      {"\xE5\x9B\xBE\xE5\x83\x8F", false, 2},  // 图像 (ideographs)
      {"\xE3\x81\x8B\xE3\x81\xAA", false, 2},  // かな (kana)
      {"\xE3\x82\xAB\xE3\x83\x8A", false, 2},  // カナ
      {"\xED\x95\x9C\xEA\xB8\x80", false, 2},  // 한글 (hangul)
      {"x\xF0\xA0\x80\x80", false, 2},          // an ideograph beyond the first 65,536 characters
      {"\xD0\x9C\xD0\xB8", false, 3},           // Ми: Cyrillic
      {"\xE2\x84\xAA\xE2\x84\xAA", false, 3},  // symbols beside the CJK blocks
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SearchLengthNeeded(c.text, c.namesOnly), c.needed) << c.text;
    EXPECT_EQ(HasShortWordScript(c.text), c.needed == 2) << c.text;
  }
}
