#include "codeview/search.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "archive/template_names.h"
#include "archive/zip_archive.h"
#include "codeview/codeview_state.h"
#include "platform/code_pages.h"
#include "platform/code_view_control.h"
#include "platform/controls.h"
#include "platform/message_pump.h"
#include "platform/path_text.h"
#include "platform/text.h"

namespace {

// Waiting messages are handled at most this often during the walk: often enough to keep the
// window painted, while a per-entry round of the message queue would cost more than reading
// the entry (about 0.1 ms per call under Wine, i.e. seconds for a large archive).
constexpr DWORD PumpInterval = 15;

// 0..100, never more, however many records the central directory holds beyond its stated count.
int ProgressPercent(uint64_t processed, uint64_t total) {
  uint64_t percent = (processed * 200 + total) / (2 * total);
  return percent > 100 ? 100 : static_cast<int>(percent);
}

}  // namespace

std::string NormalizeSearchText(const std::string& text) {
  std::string result;
  for (char c : Trim(text)) {
    if (c == ' ' && result.back() == ' ') continue;  // a trimmed text never starts with a blank
    result += c;
  }
  return result;
}

std::vector<std::string> SplitSearchWords(const std::string& searchText) {
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    size_t blank = searchText.find(' ', start);
    words.push_back(searchText.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) return words;
    start = blank + 1;
  }
}

namespace {

// Each UTF-16 unit's small letter by the system's mapping, taken once (surrogates stay as they
// are: alone they are no characters).
const std::vector<wchar_t>& SmallLetters() {
  static const std::vector<wchar_t> table = [] {
    std::vector<wchar_t> units(0x10000);
    for (size_t u = 0; u < units.size(); ++u) units[u] = static_cast<wchar_t>(u);
    CharLowerBuffW(&units[0], 0xD800);
    CharLowerBuffW(&units[0xE000], 0x2000);
    return units;
  }();
  return table;
}

bool IsSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The characters a search that ignores case takes for `unit`: itself and every other unit with
// its small letter; for A-Z and a-z just the two cases.
std::vector<wchar_t> CaseForms(wchar_t unit) {
  if (unit < 0x80) {
    const wchar_t small = unit >= 'A' && unit <= 'Z' ? unit + 32 : unit;
    if (small < 'a' || small > 'z') return {unit};
    return {small, static_cast<wchar_t>(small - 32)};
  }
  const std::vector<wchar_t>& small = SmallLetters();
  std::vector<wchar_t> forms{unit};
  for (size_t u = 0; u < small.size(); ++u)
    if (small[u] == small[unit] && u != unit && !IsSurrogate(static_cast<wchar_t>(u)))
      forms.push_back(static_cast<wchar_t>(u));
  return forms;
}

}  // namespace

SearchPattern PatternOfWord(const std::string& word, bool caseSensitive, UINT codePage) {
  // Every ANSI code page holds ASCII as it is.
  if (!HasNonAsciiByte(word.data(), word.size())) return SearchPattern(word, !caseSensitive);
  if (caseSensitive)
    return SearchPattern(codePage == CP_UTF8 ? word : ExactlyInCodePage(word, codePage), false);  // "": never found
  const std::wstring wide = Wide(word);
  std::vector<std::vector<std::string>> characters;
  for (size_t i = 0; i < wide.size(); ++i) {
    // A character beyond the first 65,536 (a pair of surrogates) has no case here.
    const bool pair = IsSurrogate(wide[i]) && i + 1 < wide.size();
    const std::vector<wchar_t> units = pair ? std::vector<wchar_t>{} : CaseForms(wide[i]);
    std::vector<std::string> forms;
    auto add = [&](const std::string& utf8) {
      const std::string bytes = codePage == CP_UTF8 ? utf8 : ExactlyInCodePage(utf8, codePage);
      if (!bytes.empty() && std::find(forms.begin(), forms.end(), bytes) == forms.end()) forms.push_back(bytes);
    };
    if (pair) add(Utf8Of(&wide[i++], 2));
    for (wchar_t unit : units) add(Utf8Of(&unit, 1));
    characters.push_back(std::move(forms));
  }
  return SearchPattern(std::move(characters));
}

SearchWords PrepareSearchWords(const std::string& searchText, bool caseSensitive) {
  SearchWords words;
  words.caseSensitive = caseSensitive;
  for (const std::string& word : SplitSearchWords(searchText)) {
    words.names.push_back(ComparableName(word, !caseSensitive));
    words.utf8.push_back(PatternOfWord(word, caseSensitive, CP_UTF8));
    words.ansi.push_back(PatternOfWord(word, caseSensitive, CP_ACP));
  }
  return words;
}

bool NameHasEveryWord(const std::string& entryName, const SearchWords& words) {
  const std::string name = ComparableName(FileNamePart(entryName), !words.caseSensitive);
  for (const std::string& word : words.names)
    if (word.empty() || name.find(word) == std::string::npos) return false;
  return true;
}

bool TextHasEveryWord(const char* data, size_t length, const SearchWords& words) {
  if (!data || length > static_cast<size_t>(INT_MAX)) return false;
  bool marked = StartsWithUtf8Mark(data, length, Utf8MarkLength + 1);
  if (marked) {
    data += Utf8MarkLength;
    length -= Utf8MarkLength;
  }
  for (const SearchPattern& word : marked ? words.utf8 : words.ansi)
    if (FindPattern(data, length, word) == 0) return false;
  return true;
}

int SearchArchive(const std::string& archivePath, const std::string& searchText, bool caseSensitive,
                  bool namesOnly, const SearchProgressFunction& progress) {
  SearchResults.clear();
  ZipArchive zip;
  if (!zip.Open(archivePath)) return 0;
  auto tell = [&progress](SearchStage stage, int percent) {
    if (progress) progress(stage, percent);
  };
  tell(SearchStage::Opened, 0);
  PumpWaitingMessages();
  ArchiveInfo archive;
  zip.GetArchiveInfo(archive);
  if (archive.EntryCount == 0) return 0;
  const SearchWords words = PrepareSearchWords(searchText, caseSensitive);

  EntryBuffer text;  // one buffer for every template, grown to the largest one
  int shownPercent = 0;
  tell(SearchStage::Walking, shownPercent);
  uint64_t processed = 0;
  DWORD lastPump = GetTickCount();
  for (int walk = zip.GoToFirstEntry(); walk == ArchiveOk; walk = zip.GoToNextEntry()) {
    ++processed;
    // The bar is only painted while messages are handled, so it is moved just before that: each
    // move costs a round trip to the window system (up to 0.1 ms under Wine).
    if (GetTickCount() - lastPump >= PumpInterval) {
      int percent = ProgressPercent(processed, archive.EntryCount);
      if (percent != shownPercent) tell(SearchStage::Walking, shownPercent = percent);
      PumpWaitingMessages();
      lastPump = GetTickCount();
    }

    EntryInfo entry;
    if (zip.GetEntryInfo(entry) != ArchiveOk) continue;
    if (!IsTemplateEntry(entry)) continue;
    bool match;
    if (namesOnly) {
      match = NameHasEveryWord(entry.Name, words);
    } else {
      // One read per template, however many words: an unreadable entry matches no word. The bytes
      // a short read leaves out would be zeros, which no word contains, so they are not searched.
      // A template that lacks a word is not listed whether its CRC matches or not, so the CRC is
      // checked only for the templates that hold every word.
      bool crcLeft = false;
      int length = zip.ReadEntryWhole(text, &crcLeft);
      match = length > 0 && TextHasEveryWord(text.Data(), static_cast<size_t>(length), words) &&
              (!crcLeft || zip.EntryCrcMatches(text.Data(), static_cast<size_t>(length)));
    }
    if (!match) continue;
    EntryRef found{std::move(entry.Name), EntryPlace()};
    zip.GetEntryPlace(found.Place);  // unknown when it cannot be taken: the row then goes by name
    SearchResults.push_back(std::move(found));
  }
  PumpWaitingMessages();  // what arrived during the last stretch is dropped too

  tell(SearchStage::Done, 100);
  return static_cast<int>(SearchResults.size());
}

int FindInCodeView(const std::string& text, bool fromStart, bool caseSensitive) {
  CodeViewControl view(Control(CodeView));
  if (!view.Handle()) return -1;
  if (text.empty()) return 0;
  const std::string find = view.CodePage() == 65001 ? text : ExactlyInCodePage(text, CP_ACP);
  if (find.empty()) return -1;  // the view's code page has no such text
  long start = fromStart ? 0 : view.CurrentPos();
  long end = view.TextLength();
  Sci_TextToFind request = {{start, end}, find.c_str(), {0, 0}};
  long p = view.FindText(caseSensitive ? SCFIND_MATCHCASE : 0, request);
  if (p < 0) return -1;
  // The start first, then the end (the caret), each scrolled into view with the room the
  // caret policy keeps around it: a hit is shown whole with some of its lines and columns.
  view.GotoPos(p);
  view.SetSelectionEnd(request.chrgText.cpMax);  // a folded match may differ in length
  view.ScrollCaret();
  return static_cast<int>(p);
}
