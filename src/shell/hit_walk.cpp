#include "shell/hit_walk.h"

#include "codeview/hit_marks.h"
#include "platform/list_rows.h"
#include "platform/status_bar.h"
#include "platform/text.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/template_display.h"

namespace {

struct HitWalk {
  bool on = false;
  SearchWords words;
  HitPosition at{-1, -1};
  std::vector<HitRange> hits;  // of the result at.result, as marked
  ShownTemplate marked;        // the template those hits were found in
};

HitWalk Walk;

CodeViewControl View() {
  MainWindow* window = main_window::Current();
  return window ? window->codeView : CodeViewControl(nullptr);
}

HWND List() {
  MainWindow* window = main_window::Current();
  return window ? window->resultsList.Handle() : nullptr;
}

bool SameTemplate(const ShownTemplate& a, const ShownTemplate& b) {
  return a.archive == b.archive && a.path == b.path && a.place == b.place;
}

// Whether the view still shows the result the walk marked (the tree may have shown another).
bool ShowsMarkedResult() { return Walk.at.result >= 0 && SameTemplate(Walk.marked, archive_view::Shown); }

}  // namespace

void BeginHitWalk(const std::string& searchText, bool caseSensitive, bool wholeWords) {
  Walk = HitWalk();
  Walk.on = true;
  Walk.words = PrepareSearchWords(searchText, caseSensitive, wholeWords);
  // A result shown before is marked anew with these words.
  ForgetShownTemplate();
}

void EndHitWalk() { Walk = HitWalk(); }

const SearchWords* HitWalkWords() { return Walk.on ? &Walk.words : nullptr; }

HitPosition HitWalkPosition() { return Walk.on && ShowsMarkedResult() ? Walk.at : HitPosition{-1, -1}; }

std::vector<HitRange> HitsInView(const CodeViewControl& view, const SearchWords& words) {
  const long length = view.Length();
  if (!view.Handle() || length <= 0) return {};
  // The view holds a UTF-8 template without its mark: it is put back, so that the words are
  // looked for in the code page the template was shown in, and the hits moved back past it.
  const bool utf8 = view.CodePage() == CP_UTF8;
  const size_t mark = utf8 ? Utf8MarkLength : 0;
  std::string text(mark + static_cast<size_t>(length) + 1, '\0');
  if (utf8) text.replace(0, mark, "\xEF\xBB\xBF");
  view.GetText(length + 1, &text[mark]);
  std::vector<HitRange> hits;
  FindHits(text.data(), mark + static_cast<size_t>(length), words, &hits);
  for (HitRange& hit : hits) hit.Offset -= mark;
  return hits;
}

HitPosition ShowResultHit(const ResultContext& context, int row, int hit) {
  HWND list = List();
  const int count = ListRowCount(list);
  if (!Walk.on || row < 0 || row >= count) return HitWalkPosition();
  if (SelectedListRow(list) != row) {
    SelectListRow(list, row);
    ScrollListToItem(list, row);
  }
  ShowSelectedResult(main_window::CurrentOrNone(), context);
  const CodeViewControl view = View();
  if (!(ShowsMarkedResult() && Walk.at.result == row)) {
    Walk.hits = HitsInView(view, Walk.words);
    MarkHits(view, Walk.hits);
    Walk.marked = archive_view::Shown;
  }
  const int hitCount = static_cast<int>(Walk.hits.size());
  Walk.at = {row, ResolveHit(hit, hitCount)};
  if (Walk.at.hit < 0 && hit != LastHit) Walk.at.hit = ResolveHit(0, hitCount);
  SelectHit(view, Walk.hits, Walk.at.hit);
  MarkCurrentHit(view, Walk.hits, Walk.at.hit);
  SetStatusText(HitStatusText(Walk.at.hit, hitCount, Walk.marked.path, row, count));
  return Walk.at;
}

bool StepThroughHits(const ResultContext& context, bool forward) {
  const int count = ListRowCount(List());
  if (!Walk.on || count <= 0) return false;
  const HitPosition from = HitWalkPosition();
  const int hitCount = ShowsMarkedResult() ? static_cast<int>(Walk.hits.size()) : 0;
  const HitPosition to = StepHit(from, hitCount, count, forward);
  ShowResultHit(context, to.result, to.hit);
  return true;
}
