#include "archive/template_display.h"

#include <vector>

#include "archive/tree_items.h"
#include "archive/zip_archive.h"
#include "platform/controls.h"
#include "platform/path_text.h"
#include "platform/status_bar.h"
#include "platform/text.h"
#include "platform/tree_view.h"

namespace {

void ShowText(const std::string& templatePath, const std::vector<char>& text, int length, ShowCodeFunction showCode) {
  SetStatusText("Loading '" + templatePath + "' ...");
  // A template of just the mark is shown as it is.
  bool utf8 = StartsWithUtf8Mark(text.data(), static_cast<size_t>(length), Utf8MarkLength + 1);
  showCode(text.data() + (utf8 ? Utf8MarkLength : 0), utf8);
  SetStatusText("File '" + templatePath + "' loaded");
  SetControlText(CodeFrame, FrameCaptionOf(templatePath));
  // The check box lies on the frame's top line: setting its text draws it over the new caption.
  SetControlText(AlwaysOnTopBox, "Always on top");
}

}  // namespace

std::string TemplatePathOfItem(HWND tree, int index) {
  HTREEITEM item = TreeItemAt(tree, index);
  if (!item) return std::string();
  std::string path = TreeItemText(tree, item);
  while ((item = TreeView(tree).NextItem(item, TVGN_PARENT))) path = TreeItemText(tree, item) + "/" + path;
  if (!path.empty() && path[0] == '/') path.erase(0, 1);
  return path;
}

void ShowTemplate(const std::string& archive, const std::string& templatePath, ShowCodeFunction showCode) {
  if (templatePath == LastShownTemplate && archive == LastShownArchive) return;
  if (!OpenArchive(archive)) return;
  if (LocateEntry(ReplaceChar(templatePath, '\\', '/')) != ArchiveOk) {
    CloseArchive();
    return;
  }
  std::vector<char> text;
  int length = ReadEntryWhole(text);
  if (length > 0 && showCode) ShowText(templatePath, text, length, showCode);
  // Also when the entry could not be read: it is not retried until another template was asked for.
  LastShownArchive = archive;
  LastShownTemplate = templatePath;
  CloseArchive();
}
