// Both byte searches, the SSE2 one and the plain one, over the same cases: they must give the
// same positions as each other and as a byte-by-byte reference, and read nothing past the data.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archive/byte_search.h"

namespace {

using Finder = int (*)(const char*, size_t, const SearchPattern&);
struct Implementation {
  const char* name;
  Finder find;
  int operator()(const char* data, size_t length, const std::string& word, bool ignoreCase) const {
    return find(data, length, SearchPattern(word, ignoreCase));
  }
};
const Implementation Implementations[] = {{"plain", FindPatternPlain}, {"sse2", FindPatternSse2}};

// Data placed so that its last byte is the last one before a page that cannot be read. A search
// that loads a byte past the data is noted (OverRead) and let go on, so the test fails with a
// message instead of the program ending in the debugger.
class GuardedBytes {
 public:
  explicit GuardedBytes(const std::string& bytes) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    page_ = system.dwPageSize;
    const size_t pages = (bytes.size() + page_ - 1) / page_ + 1;
    base_ = static_cast<char*>(VirtualAlloc(nullptr, pages * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    guard_ = base_ + (pages - 1) * page_;
    DWORD old;
    VirtualProtect(guard_, page_, PAGE_NOACCESS, &old);
    data_ = guard_ - bytes.size();
    bytes.copy(data_, bytes.size());
    current_ = this;
    handler_ = AddVectoredExceptionHandler(1, OnException);
  }
  ~GuardedBytes() {
    RemoveVectoredExceptionHandler(handler_);
    current_ = nullptr;
    VirtualFree(base_, 0, MEM_RELEASE);
  }
  const char* Data() const { return data_; }
  bool OverRead() const { return overRead_; }

 private:
  static LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    GuardedBytes* self = current_;
    if (!self || record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record.NumberParameters < 2)
      return EXCEPTION_CONTINUE_SEARCH;
    const char* address = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
    if (address < self->guard_ || address >= self->guard_ + self->page_) return EXCEPTION_CONTINUE_SEARCH;
    self->overRead_ = true;
    DWORD old;
    VirtualProtect(self->guard_, self->page_, PAGE_READONLY, &old);
    return EXCEPTION_CONTINUE_EXECUTION;
  }

  static GuardedBytes* current_;
  size_t page_ = 0;
  char* base_ = nullptr;
  char* guard_ = nullptr;
  char* data_ = nullptr;
  bool overRead_ = false;
  void* handler_ = nullptr;
};
GuardedBytes* GuardedBytes::current_ = nullptr;

// What both must find: the first place where every byte matches, A-Z equal to a-z when folding.
int Reference(const std::string& data, const std::string& word, bool ignoreCase) {
  auto fold = [ignoreCase](char c) { return ignoreCase && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  if (word.empty()) return 0;
  for (size_t p = 0; p + word.size() <= data.size(); ++p) {
    size_t i = 0;
    while (i < word.size() && fold(data[p + i]) == fold(word[i])) ++i;
    if (i == word.size()) return static_cast<int>(p) + 1;
  }
  return 0;
}

std::string Filler(size_t length) {
  std::string text;
  while (text.size() < length) text += "x = 1 : y + 2 ; ";
  return text.substr(0, length);
}

TEST(ByteSearch, BothSearchesOverOneTable) {
  const std::string longer = Filler(70) + "OpenWindow";  // the match ends at the last byte
  struct Case {
    std::string data;
    std::string word;
    bool ignoreCase;
    int position;
  } cases[] = {
      {"OpenWindow", "Open", false, 1},           // at the first byte
      {"OpenWindow", "Window", false, 5},         // ends at the last byte
      {"OpenWindow", "window", false, 0},
      {"OpenWindow", "window", true, 5},
      {"OpenWindow()", "WINDOW", true, 5},
      {"abc", "abcd", false, 0},                  // longer than the text
      {"abc", "abcd", true, 0},
      {"abc", "abc", true, 1},                    // exactly the text
      {"", "a", false, 0},
      {"abc", "", false, 0},                      // an empty word is never found
      {"abc", "", true, 0},
      {"aaab", "aab", false, 2},
      {"ababab", "BAB", true, 2},
      {"x", "X", true, 1},
      {"x", "X", false, 0},
      {"Caf\xC9", "caf\xE9", true, 0},            // accented letters do not fold
      {"caf\xE9", "CAF\xE9", true, 1},
      {"[\\]^", "{|}~", true, 0},                 // 0x5B-0x5E differ from 0x7B-0x7E by 0x20 but are no letters
      {"@`", "`", true, 2},
      {"\xEF\xBB\xBF\xE6\x89\x93\xE5\xBC\x80", "\xE5\xBC\x80", true, 7},
      {std::string("a\0b\0needle", 10), "needle", false, 5},  // zero bytes are data like any other
      {std::string("a\0b\0NEEDLE", 10), std::string("\0needle", 7), true, 4},
      {Filler(15) + "Z", "z", true, 16},          // lengths around one block of sixteen
      {Filler(16) + "Zq", "zQ", true, 17},
      {Filler(31) + "end", "END", true, 32},
      {Filler(32) + "end", "END", false, 0},
      {Filler(47) + "xyz", "xyz", false, 48},
      {Filler(15), "Q", true, 0},                 // misses that scan to the very last byte
      {Filler(32), "qq", false, 0},
      {Filler(47), "QQQ", true, 0},
      {Filler(14) + "across" + Filler(20), "ACROSS", true, 15},  // a match over a block border
      {longer, "openwindow", true, 71},
      {longer, "OpenWindow", false, 71},
      {longer, "OpenWindowX", true, 0},
      // First and last byte match in every block, the middle only at the end.
      {Filler(200) + "y + 2 ; x = 7 : y", "Y + 2 ; X = 7 : Y", true, 201},
      {Filler(200), Filler(200), false, 1},
      {Filler(200), Filler(201), true, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Reference(c.data, c.word, c.ignoreCase), c.position) << "case table: " << c.data << " / " << c.word;
    GuardedBytes data(c.data);
    for (const Implementation& implementation : Implementations)
      EXPECT_EQ(implementation(data.Data(), c.data.size(), c.word, c.ignoreCase), c.position)
          << implementation.name << ": " << c.data << " / " << c.word << (c.ignoreCase ? " (any case)" : "");
    EXPECT_FALSE(data.OverRead()) << "read past the end: " << c.data << " / " << c.word;
  }
}

// Many texts of every length from 0 to 80 over a small alphabet of letters, their other cases,
// the bytes 0x20 away that are no letters, and accented letters: both searches agree with the
// reference, at every length and in both modes.
TEST(ByteSearch, BothSearchesAgreeWithTheReference) {
  unsigned seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  const char alphabet[] = "aAbB{[ \xE9\xC9@`";
  const unsigned letters = sizeof alphabet - 1;
  for (int round = 0; round < 4000; ++round) {
    std::string data, word;
    for (unsigned n = next() % 81; n > 0; --n) data += alphabet[next() % letters];
    for (unsigned n = 1 + next() % 5; n > 0; --n) word += alphabet[next() % letters];
    GuardedBytes guarded(data);
    for (bool ignoreCase : {false, true}) {
      const int expected = Reference(data, word, ignoreCase);
      for (const Implementation& implementation : Implementations)
        ASSERT_EQ(implementation(guarded.Data(), data.size(), word, ignoreCase), expected)
            << implementation.name << ": \"" << data << "\" / \"" << word << '"' << (ignoreCase ? " (any case)" : "");
    }
    ASSERT_FALSE(guarded.OverRead()) << "read past the end: \"" << data << "\" / \"" << word << '"';
  }
}

// Words given as the forms of each character, as a search that ignores case prepares them:
// UTF-8 forms of one length whose bytes differ in more than one bit (Р/р are D0 A0 / D1 80, so
// the byte filter also lets through D0 80 and D1 A0), forms of different lengths (k, K and the
// Kelvin sign E2 84 AA), and single-byte forms. Both searches agree with a reference that tries
// every place, character by character.
TEST(ByteSearch, CharacterFormsAgreeWithTheReference) {
  using Forms = std::vector<std::string>;
  const std::vector<Forms> alphabet = {
      {"\xD0\xA0", "\xD1\x80"},              // Р р
      {"\xD0\x81", "\xD1\x91"},              // Ё ё
      {"\xC3\x9C", "\xC3\xBC"},              // Ü ü: one bit apart
      {"k", "K", "\xE2\x84\xAA"},             // k K and the Kelvin sign
      {"a", "A"},
      {" "},
  };
  // Bytes the filter of Р/р lets through and that are other characters: Ѐ (D0 80), Ѡ (D1 A0).
  const std::vector<std::string> strays = {"\xD0\x80", "\xD1\xA0", "\xC3", "\x84\xAA", "\xE2\x84"};
  auto reference = [](const std::string& data, const std::vector<Forms>& word) {
    for (size_t p = 0; p < data.size(); ++p) {
      size_t at = p, i = 0;
      for (; i < word.size(); ++i) {
        auto form = std::find_if(word[i].begin(), word[i].end(),
                                 [&](const std::string& f) { return data.compare(at, f.size(), f) == 0; });
        if (form == word[i].end()) break;
        at += form->size();
      }
      if (!word.empty() && i == word.size()) return static_cast<int>(p) + 1;
    }
    return 0;
  };
  unsigned seed = 4711;
  auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  for (int round = 0; round < 3000; ++round) {
    std::vector<Forms> word;
    for (unsigned n = 1 + next() % 4; n > 0; --n) word.push_back(alphabet[next() % alphabet.size()]);
    std::string data;
    for (unsigned n = next() % 40; n > 0; --n) {
      if (next() % 4 == 0) {
        data += strays[next() % strays.size()];
      } else {
        const Forms& forms = alphabet[next() % alphabet.size()];
        data += forms[next() % forms.size()];
      }
    }
    const SearchPattern pattern(word);
    GuardedBytes guarded(data);
    const int expected = reference(data, word);
    for (const Implementation& implementation : Implementations)
      ASSERT_EQ(implementation.find(guarded.Data(), data.size(), pattern), expected)
          << implementation.name << ": \"" << data << "\" (round " << round << ")";
    ASSERT_FALSE(guarded.OverRead()) << "read past the end: \"" << data << '"';
  }
}

TEST(ByteSearch, CharactersWithoutFormsAreNeverFound) {
  const std::string data = "abc";
  for (const std::vector<std::vector<std::string>>& word :
       {std::vector<std::vector<std::string>>{}, {{"a"}, {}}, {{"a"}, {""}}})
    for (const Implementation& implementation : Implementations)
      EXPECT_EQ(implementation.find(data.data(), data.size(), SearchPattern(word)), 0) << implementation.name;
}

}  // namespace
