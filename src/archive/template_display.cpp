#include "archive/template_display.h"

#include "archive/catalogue.h"
#include "archive/tree_items.h"
#include "archive/zip_archive.h"
#include "platform/controls.h"
#include "platform/path_text.h"
#include "platform/status_bar.h"
#include "platform/text.h"
#include "platform/tree_view.h"

namespace {

void ShowText(const std::string& templatePath, const char* text, int length, ShowCodeFunction showCode) {
  SetStatusText("Loading '" + templatePath + "' ...");
  // A template of just the mark is shown as it is.
  bool utf8 = StartsWithUtf8Mark(text, static_cast<size_t>(length), Utf8MarkLength + 1);
  const size_t mark = utf8 ? Utf8MarkLength : 0;
  showCode(text + mark, static_cast<size_t>(length) - mark, utf8);
  SetStatusText("File '" + templatePath + "' loaded");
  SetControlText(CodeFrame, FrameCaptionOf(templatePath));
  // The check box lies on the frame's top line: setting its text draws it over the new caption.
  SetControlText(AlwaysOnTopBox, "Always on top");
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

void ShowTemplate(const std::string& archive, const EntryRef& entry, ShowCodeFunction showCode) {
  const std::string templatePath = ReplaceChar(entry.Name, '\\', '/');
  if (templatePath == LastShownTemplate && entry.Place == LastShownPlace && archive == LastShownArchive) return;
  if (!OpenArchive(archive)) return;
  if (LocateEntry(entry) != ArchiveOk) {
    CloseArchive();
    return;
  }
  EntryBuffer text;
  int length = ReadEntryWhole(text);
  if (length > 0 && showCode) ShowText(templatePath, text.Data(), length, showCode);
  // Also when the entry could not be read: it is not retried until another template was asked for.
  LastShownArchive = archive;
  LastShownTemplate = templatePath;
  LastShownPlace = entry.Place;
  CloseArchive();
}

void ShowTemplate(const std::string& archive, const std::string& templatePath, ShowCodeFunction showCode) {
  ShowTemplate(archive, EntryRef(templatePath), showCode);
}
