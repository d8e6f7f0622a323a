#include "codeview/search.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "archive/template_names.h"
#include "archive/zip_archive.h"
#include "codeview/codeview_state.h"
#include "codeview/hit_marks.h"
#include "platform/code_pages.h"
#include "platform/code_view_control.h"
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

int SearchArchive(const std::string& archivePath, const std::string& searchText, bool caseSensitive,
                  bool namesOnly, const SearchProgressFunction& progress, bool wholeWords) {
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
  const SearchWords words = PrepareSearchWords(searchText, caseSensitive, wholeWords);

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

int FindInCodeView(CodeViewControl view, const std::string& text, bool fromStart, bool caseSensitive) {
  if (!view.Handle()) return -1;
  if (text.empty()) return 0;
  const std::string find = view.CodePage() == 65001 ? text : ExactlyInCodePage(text, CP_ACP);
  if (find.empty()) return -1;  // the view's code page has no such text
  long start = fromStart ? 0 : view.CurrentPos();
  long end = view.TextLength();
  Sci_TextToFind request = {{start, end}, find.c_str(), {0, 0}};
  long p = view.FindText(caseSensitive ? SCFIND_MATCHCASE : 0, request);
  if (p < 0) return -1;
  SelectAndReveal(view, p, request.chrgText.cpMax);  // a folded match may differ in length
  return static_cast<int>(p);
}
