// MainWindow as the quick-open palette's host, and the shown template kept from one run to the
// next: both bring a template and its place in the view back.
#include <algorithm>

#include "codeview/hit_marks.h"
#include "shell/main_window_controls.h"
#include "platform/platform_state.h"
#include "platform/text.h"
#include "settings/settings_state.h"
#include "shell/archive_tree.h"
#include "shell/main_window.h"
#include "shell/template_display.h"

namespace {

// The open archive's entry for a template path, with its place when the tree has its node.
EntryRef EntryOfPath(HWND tree, const std::string& path) {
  // An entry without a node, or a node without a catalogue entry, still yields a usable EntryRef:
  // the path alone, without a place.
  HTREEITEM node = NodeOfEntry(tree, EntryRef(path));
  const CatalogueEntry* entry = node ? CatalogueEntryOfNode(tree, node) : nullptr;
  return entry ? EntryRef(path, entry->Place) : EntryRef(path);
}

}  // namespace

// The palette is made on the first call, as it needs the built window as its owner, and the same
// object serves every later opening.
void MainWindow::OpenPalette(PaletteWindow::Mode mode) {
  if (!Handle()) return;
  if (!palette_) palette_ = std::make_unique<PaletteWindow>(Handle(), *this);
  palette_->Open(mode);
}

void MainWindow::OnTemplatesChanged() {
  if (palette_) palette_->TemplatesChanged();
}

bool MainWindow::SelectTemplateNode(const std::string& path) {
  HTREEITEM node = NodeOfEntry(archiveTree.Handle(), EntryRef(path));
  if (!node) return false;
  // NodeOfEntry finding nothing has already returned, so a false result leaves the tree's
  // selection and the view as they were.
  Busy busy(*this);  // the selection's own notice is passed over: the click's handler runs once, here
  archiveTree.Select(node);
  OnControl(ArchiveTree, ControlEventType::Change);
  return true;
}

// The shown template may belong to another archive than the current one; it is then not noted, so
// the list never mixes two archives. The old list is cleared only when the new archive's first
// template is noted.
void MainWindow::NoteShownTemplate() {
  const ShownTemplate& shown = archive_view::Shown;
  if (shown.path.empty() || shown.archive != Env.CurrentArchive) return;
  if (recentArchive_ != Env.CurrentArchive) {
    recentTemplates_.Clear();
    recentArchive_ = Env.CurrentArchive;
  }
  recentTemplates_.Push(shown.path);
}

void MainWindow::StoreShownTemplate() {
  const ShownTemplate& shown = archive_view::Shown;
  const bool kept = !shown.path.empty() && shown.archive == Env.CurrentArchive;
  const ViewPlace place = kept ? ReadViewPlace(codeView) : ViewPlace();
  // Stored with backslashes and turned back by RestoreStoredTemplate: "a/b" is kept as "a\b". With
  // no template of the current archive shown, an empty path and a default place overwrite the
  // earlier ones.
  Settings.LastTemplate = kept ? ReplaceChar(shown.path, '/', '\\') : std::string();
  Settings.LastTemplateSelStart = static_cast<int>(place.selectionStart);
  Settings.LastTemplateSelEnd = static_cast<int>(place.selectionEnd);
  Settings.LastTemplateFirstLine = static_cast<int>(place.firstLine);
}

void MainWindow::RestoreStoredTemplate() {
  // Selecting the node comes first, since its handler shows the template; the stored selection and
  // first line mean something only in that template's text.
  if (Settings.LastTemplate.empty() || !SelectTemplateNode(ReplaceChar(Settings.LastTemplate, '\\', '/'))) return;
  ViewPlace place;
  place.selectionStart = Settings.LastTemplateSelStart;
  place.selectionEnd = Settings.LastTemplateSelEnd;
  place.firstLine = Settings.LastTemplateFirstLine;
  ApplyViewPlace(codeView, place);
}

// Returns a reference to a member that each call refills, so a caller that needs the paths beyond
// the next call must copy them.
const std::vector<std::string>& MainWindow::TemplatePaths() {
  const std::vector<CatalogueEntry>& entries = archive_view::TreeCatalogue.entries;
  templatePaths_.clear();
  templatePaths_.reserve(entries.size());
  for (const CatalogueEntry& entry : entries) templatePaths_.push_back(ReplaceChar(entry.Path, '\\', '/'));
  return templatePaths_;
}

std::vector<std::string> MainWindow::RecentTemplates() {
  // Until NoteShownTemplate has run for the current archive, the list still holds the previous
  // archive's paths, so none are given out.
  if (recentArchive_ != Env.CurrentArchive) return {};
  return recentTemplates_.NewestFirst();
}

// Both are copies: previews replace what the view shows, and RestoreView needs the state from
// before them.
void MainWindow::RememberView() {
  savedTemplate_ = archive_view::Shown;
  savedPlace_ = ReadViewPlace(codeView);
}

void MainWindow::PreviewTemplate(const std::string& path) {
  ShowTemplate(*this, Env.CurrentArchive, EntryOfPath(archiveTree.Handle(), path));
}

void MainWindow::KeepTemplate(const std::string& path) { SelectTemplateNode(path); }

// An empty saved path means no template was shown, so the view is cleared again. The archive is
// the saved one, not the current one, and the place is applied last, once the text it refers to is
// back.
void MainWindow::RestoreView() {
  if (savedTemplate_.path.empty())
    ClearShownTemplate(*this);
  else
    ShowTemplate(*this, savedTemplate_.archive, EntryRef(savedTemplate_.path, savedTemplate_.place));
  ApplyViewPlace(codeView, savedPlace_);
}

std::string MainWindow::ShownTemplateBytes() {
  const long length = codeView.Length();
  if (length <= 0) return "";
  // One byte more than the text, for the terminating null that GetText is given room for; the
  // resize below drops it. A text of 5 bytes is read into 6 and returned as 5.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  codeView.GetText(length + 1, &text[0]);
  text.resize(static_cast<size_t>(length));
  return text;
}

void MainWindow::SelectInView(size_t start, size_t length) {
  // Both ends are held to the text's length, and the start also to the end: in a text of 100,
  // start 95 with length 10 selects 95 to 100.
  const long end = ClampedTo(static_cast<long>(start + length), codeView.Length());
  SelectAndReveal(codeView, std::min(ClampedTo(static_cast<long>(start), codeView.Length()), end), end);
}

void MainWindow::GoToLine(int line) {
  const long lines = codeView.LineCount();
  if (lines <= 0) return;
  const long at = codeView.PositionFromLine(ClampedTo(line - 1, lines - 1));
  SelectAndReveal(codeView, at, at);
}
