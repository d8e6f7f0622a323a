#include "platform/open_file_dialog.h"

#include <commdlg.h>

#include <vector>

#include "platform/text.h"

std::string ArchiveFilter() {
  return ReplaceChar(std::string("Archives (*.zip)|*.zip|All files (*.*)|*.*|"), '|', '\0');
}

std::string StartingFolderOf(const std::string& defaultPath) {
  size_t last = defaultPath.rfind('\\');
  return last == std::string::npos ? std::string() : defaultPath.substr(0, last + 1);
}

std::string ChooseArchiveFile(HWND owner, const std::string& title, const std::string& defaultPath) {
  std::string filter = ArchiveFilter();
  std::string folder = StartingFolderOf(defaultPath);
  std::vector<char> file(32768, '\0');
  // The name part of the default path, when it names a file, is offered as the file name.
  size_t lastBackslash = defaultPath.rfind('\\');
  defaultPath.copy(file.data(), file.size() - 1, lastBackslash == std::string::npos ? 0 : lastBackslash + 1);
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameA(&dialog)) return std::string();
  return std::string(file.data());
}
