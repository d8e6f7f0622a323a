#include "archive/template_display.h"

#include <cstring>

#include "archive/tree_items.h"
#include "archive/zip_archive.h"
#include "codeview/code_view.h"
#include "shell/controls.h"
#include "shell/main_window.h"
#include "shell/path_text.h"

std::string LastShownArchive;
std::string LastShownTemplate;

namespace {

void ShowText(const std::string& templatePath, const char* text, int length) {
  SetStatusText("Loading '" + templatePath + "' ...");
  bool utf8 = length > 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0;
  SetCodeViewText(text + (utf8 ? 3 : 0), utf8);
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
  while ((item = TreeView_GetParent(tree, item))) path = TreeItemText(tree, item) + "/" + path;
  if (!path.empty() && path[0] == '/') path.erase(0, 1);
  return path;
}

void ShowTemplate(const std::string& archive, const std::string& templatePath) {
  if (templatePath == LastShownTemplate && archive == LastShownArchive) return;
  if (!OpenArchive(archive)) return;
  if (LocateEntry(ReplaceChar(templatePath, '\\', '/')) != ArchiveOk) {
    CloseArchive();
    return;
  }
  EntryBuffer text;
  int length = ReadEntryWhole(text);
  if (length > 0) ShowText(templatePath, text.Data(), length);
  // Also when the entry could not be read: it is not retried until another template was asked for.
  LastShownArchive = archive;
  LastShownTemplate = templatePath;
  CloseArchive();
}
