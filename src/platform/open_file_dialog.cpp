#include "platform/open_file_dialog.h"

#include <commdlg.h>
#include <shobjidl.h>

#include <vector>

#include "platform/code_pages.h"
#include "platform/text.h"

std::string DialogFilter(const std::string& pairs) { return ReplaceChar(pairs, '|', '\0'); }

std::string ArchiveFilter() { return DialogFilter("Archives (*.zip)|*.zip|All files (*.*)|*.*|"); }

std::string StartingFolderOf(const std::string& defaultPath) {
  size_t last = defaultPath.rfind('\\');
  return last == std::string::npos ? std::string() : defaultPath.substr(0, last + 1);
}

std::string ChooseArchiveFile(HWND owner, const std::string& title, const std::string& defaultPath) {
  return ChooseFile(owner, title, defaultPath, ArchiveFilter());
}

std::string ChooseFile(HWND owner, const std::string& title, const std::string& defaultPath,
                       const std::string& filterText) {
  std::wstring filter = Wide(filterText);
  std::wstring folder = Wide(StartingFolderOf(defaultPath));
  std::wstring title16 = Wide(title);
  std::vector<wchar_t> file(32768, L'\0');
  // The name part of the default path, when it names a file, is offered as the file name.
  size_t lastBackslash = defaultPath.rfind('\\');
  Wide(defaultPath.substr(lastBackslash == std::string::npos ? 0 : lastBackslash + 1)).copy(file.data(), file.size() - 1);
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title16.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) return std::string();
  return Utf8Of(file.data(), wcslen(file.data()));
}

std::string ChooseFolder(HWND owner, const std::string& title, const std::string& startFolder) {
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                              reinterpret_cast<void**>(&dialog))))
    return std::string();
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR);
  dialog->SetTitle(Wide(title).c_str());
  IShellItem* start = nullptr;
  if (!startFolder.empty() &&
      SUCCEEDED(SHCreateItemFromParsingName(Wide(startFolder).c_str(), nullptr, IID_IShellItem,
                                            reinterpret_cast<void**>(&start)))) {
    dialog->SetFolder(start);
    start->Release();
  }
  std::string chosen;
  IShellItem* item = nullptr;
  if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&item))) {
    wchar_t* path = nullptr;
    if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) && path) {
      chosen = Utf8Of(path, wcslen(path));
      CoTaskMemFree(path);
    }
    item->Release();
  }
  dialog->Release();
  return chosen;
}
