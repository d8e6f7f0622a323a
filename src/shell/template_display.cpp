#include "shell/template_display.h"

#include <memory>

#include "archive/folder_source.h"
#include "codeview/code_view.h"
#include "platform/path_text.h"
#include "platform/status_bar.h"
#include "platform/text.h"
#include "platform/tree_items.h"
#include "platform/tree_view.h"
#include "platform/window.h"
#include "shell/archive_tree.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace {

void SetCodeFrameCaption(MainWindow& window, const std::string& caption) {
  window.codeFrame.SetText(caption);
  // The check box lies on the frame's top line: setting its text draws it over the new caption.
  window.alwaysOnTop.SetText("Always on top");
}

// From this size on, setting a text takes long enough (about 10 ms a MB) for "Loading" to be worth
// drawing at once; below it the drawing alone (9-10 ms under Wine) would cost more than the set.
constexpr int LoadingSaidAtOnceBytes = 256 * 1024;

void ShowText(MainWindow& window, const std::string& templatePath, const char* text, int length) {
  // The text, its scroll bars and the status after it are drawn once, with the next paint: drawn
  // as they changed, they made a small template's show take 50-65 ms under Wine.
  if (length >= LoadingSaidAtOnceBytes) window.statusBar.SetPartText(0, "Loading '" + templatePath + "' ...");
  DeferredDrawing later({window.statusBar, window.codeView});
  // A template of just the mark is shown as it is.
  bool utf8 = StartsWithUtf8Mark(text, static_cast<size_t>(length), Utf8MarkLength + 1);
  const size_t mark = utf8 ? Utf8MarkLength : 0;
  SetCodeViewText(window.codeView, text + mark, static_cast<size_t>(length) - mark, utf8);
  window.statusBar.SetPartText(0, "File '" + templatePath + "' loaded");
  SetCodeFrameCaption(window, FrameCaptionOf(templatePath));
}

// An unreadable template leaves no other template's text in view, where it would pass for its own.
void ShowUnreadable(MainWindow& window, const std::string& templatePath, int result) {
  SetCodeViewText(window.codeView, "", false);
  SetCodeFrameCaption(window, FrameCaptionOf(templatePath) + " (could not be read)");
  window.statusBar.SetPartText(0, UnreadableTemplateText(templatePath, result));
}

}  // namespace

std::string TemplatePathOfItem(HWND tree, int index) { return TemplateOfItem(tree, index).Name; }

EntryRef TemplateOfItem(HWND tree, int index) {
  HTREEITEM item = TreeItemAt(tree, index);
  if (!item) return EntryRef();
  if (const CatalogueEntry* entry = CatalogueEntryOfNode(tree, item))
    return EntryRef{ReplaceChar(entry->Path, '\\', '/'), entry->Place};
  std::string path = TreeItemText(tree, item);
  while ((item = TreeView(tree).NextItem(item, TVGN_PARENT))) path = TreeItemText(tree, item) + "/" + path;
  if (!path.empty() && path[0] == '/') path.erase(0, 1);
  return EntryRef(path);
}

std::optional<EntryRef> SelectedTemplate(HWND tree) {
  int selected = tree ? TreeSelectedIndex(tree) : -1;
  if (selected < 0) return std::nullopt;
  return TemplateOfItem(tree, selected);
}

void ShowTemplate(MainWindow& window, const std::string& archive, const EntryRef& entry,
                  const std::string* knownText) {
  const std::string templatePath = ReplaceChar(entry.Name, '\\', '/');
  ShownTemplate& shown = archive_view::Shown;
  if (templatePath == shown.path && entry.Place == shown.place && archive == shown.archive) return;
  if (knownText) {
    ShowText(window, templatePath, knownText->data(), static_cast<int>(knownText->size()));
    shown = ShownTemplate{archive, templatePath, entry.Place};
    return;
  }
  std::shared_ptr<const TemplateSource> source = SourceAt(archive);
  // A folder's sub-folder is a file of the system too: only the tree's templates are read.
  if (source->IsFolder() && !NodeOfEntry(archive_view::TreeCatalogue.tree, entry)) return;
  std::unique_ptr<TemplateReader> reader = source->OpenReader();
  EntryBuffer text;
  int length = reader ? reader->ReadWhole(entry, text) : FolderMissing;
  // An archive that cannot be opened, or without the entry, leaves the view as it is; a folder's
  // file that cannot be read (gone, locked) is said to be so.
  if (!source->IsFolder() && (!reader || length == ArchiveEndOfList || length == ArchiveBadParameter)) return;
  if (length > 0) ShowText(window, templatePath, text.Data(), length);
  if (length == 0 && source->IsFolder()) ShowText(window, templatePath, "", 0);  // emptied since the walk
  if (length < 0) ShowUnreadable(window, templatePath, length);
  // Also when the entry could not be read: it is not retried until another template was asked for.
  shown = ShownTemplate{archive, templatePath, entry.Place};
}

void ShowGoneTemplate(MainWindow& window, const std::string& archive, const std::string& templatePath) {
  ShowUnreadable(window, templatePath, FolderMissing);
  archive_view::Shown = ShownTemplate{archive, templatePath, EntryPlace()};
}

void ShowTemplate(MainWindow& window, const std::string& archive, const std::string& templatePath) {
  ShowTemplate(window, archive, EntryRef(templatePath));
}

void ForgetShownTemplate() { archive_view::Shown = ShownTemplate(); }

void ClearShownTemplate(MainWindow& window) {
  ForgetShownTemplate();
  SetCodeViewText(window.codeView, "", false);
  SetCodeFrameCaption(window, "Code");
}

std::string UnreadableTemplateText(const std::string& templatePath, int result) {
  const std::string name = "'" + templatePath + "' could not be read: ";
  if (result == ArchiveTooLarge) return name + "it is too large to show";
  if (result == ArchiveOutOfMemory) return name + "there is not enough memory";
  if (result <= FolderMissing && result >= FolderReadError) return name + FolderResultText(result);
  return name + "its data is damaged";
}
