/*
 * Asks the user for a file or folder and returns its path as UTF-8, or an empty string when
 * nothing was chosen. The public Choose functions fill an OpenRequest and pass it to Choose, which
 * tries the Vista-style dialog and turns to an older one only if that cannot be created. A folder
 * button can be added to the newer dialog; FolderButtonEvents then handles the click and leaves
 * its answer for ShowVistaDialog to read once the dialog has closed. The text helpers that split
 * filters and find folders need no dialog.
 */
#include "platform/open_file_dialog.h"

#include <commdlg.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cwchar>
#include <utility>

#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/text.h"

const char ArchiveFilterPairs[] = "Archives (*.zip)|*.zip|All files (*.*)|*.*|";

// The closing '|' matters: it becomes a NUL that, with the string's own terminator, forms the
// double NUL which ends a filter list.
std::string DialogFilter(const std::string& pairs) { return ReplaceChar(pairs, '|', '\0'); }

std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& pairs) {
  std::vector<std::string> parts;
  for (size_t at = 0; at < pairs.size();) {
    size_t bar = pairs.find('|', at);
    // The last part may lack its '|'; the position then moves past the end and the loop stops.
    if (bar == std::string::npos) bar = pairs.size();
    parts.push_back(pairs.substr(at, bar - at));
    at = bar + 1;
  }
  std::vector<std::pair<std::string, std::string>> result;
  // A label without a pattern is dropped: "A|*.a|B" gives one pair.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) result.emplace_back(parts[i], parts[i + 1]);
  return result;
}

std::string StartingFolderOf(const std::string& defaultPath) {
  size_t last = defaultPath.rfind('\\');
  // "C:\a\b.zip" and "C:\a\" both give "C:\a\", while "C:\a" gives "C:\", because its last part is
  // taken as a file name.
  return last == std::string::npos ? std::string() : defaultPath.substr(0, last + 1);
}

namespace {

// "C:\" keeps its backslash.
std::string WithoutClosingSeparator(std::string path) {
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

}  // namespace

std::string NearestExistingFolder(std::string path) {
  // Climbs one folder per round: if only "C:\a" exists, "C:\a\b\c" is cut to "C:\a\b\", tried as
  // "C:\a\b", then cut to "C:\a\" and found as "C:\a".
  for (;;) {
    path = WithoutClosingSeparator(std::move(path));
    if (path.empty() || FolderExists(path)) return path;
    size_t last = path.rfind('\\');
    // A path that still ends in a backslash here is a root that does not exist, such as "D:\".
    // Erasing after that backslash would change nothing, and the loop would never end.
    if (last == std::string::npos || last + 1 == path.size()) return std::string();
    path.erase(last + 1);
  }
}

namespace {

bool IsWholePath(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || path.compare(0, 2, "\\\\") == 0;
}

}  // namespace

std::vector<std::string> FolderButtonCandidates(const std::string& browsed, const std::string& typed,
                                                const std::string& selected) {
  // The order is the priority, since the caller takes the first candidate that is a folder: the
  // typed name, the selected item, then the folder being browsed.
  std::vector<std::string> candidates;
  const std::string folder = WithoutClosingSeparator(browsed);
  // For a text of blanks only, the search finds nothing and returns a huge position; the minimum
  // brings it down to the size, so substr gives "" instead of throwing.
  std::string name = TrimEnd(typed.substr(std::min(typed.find_first_not_of(' '), typed.size())));
  // The size test keeps a single quote mark from counting as both the opening and the closing one.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  // With "C:\a" browsed, "b" becomes "C:\a\b", while "\b" keeps only the first two characters of
  // the folder and becomes "C:\b".
  if (IsWholePath(name))
    candidates.push_back(name);
  else if (!name.empty() && !folder.empty())
    candidates.push_back(name.front() == '\\' ? folder.substr(0, 2) + name
                                              : folder + (folder.back() == '\\' ? "" : "\\") + name);
  // A selected item counts only if it lies directly in the folder being browsed.
  if (!selected.empty() && !folder.empty() && SameFilePath(WithoutClosingSeparator(FolderPart(selected)), folder))
    candidates.push_back(selected);
  if (!folder.empty()) candidates.push_back(folder);
  return candidates;
}

namespace {

// What one of the dialogs is asked to do.
struct OpenRequest {
  std::string title;
  std::string startPath;     // a folder to start in, or a file whose folder it is and whose name is offered
  std::string filterPairs;   // FilterPairs' form; "" for the folder picker
  std::string folderButton;  // the label of the folder button; "" for none
  bool pickFolder = false;
};

// The item's path in the file system ("" for a place that has none); the item is released.
std::string TakePathOf(IShellItem* item) {
  std::string path;
  wchar_t* name = nullptr;
  if (item && SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &name)) && name) {
    path = Utf8Of(name, wcslen(name));
    // The shell allocated the text for the caller, so it is freed once it has been copied.
    CoTaskMemFree(name);
  }
  if (item) item->Release();
  return path;
}

// The folder button's answer: on a click it takes the first candidate that is a folder and
// closes the dialog. It lives on its caller's stack, for as long as the dialog it is advised to.
class FolderButtonEvents : public IFileDialogEvents, public IFileDialogControlEvents {
 public:
  explicit FolderButtonEvents(IFileDialog* dialog) : dialog_(dialog) {}
  // Stays empty until a click finds a folder; a filled value takes precedence over the dialog's
  // own result.
  std::string chosen;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    // Both bases derive from IUnknown, so the casts decide which interface pointer is handed out.
    // IUnknown must give the same pointer each time, and here that is the IFileDialogEvents one.
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IFileDialogEvents))
      *object = static_cast<IFileDialogEvents*>(this);
    else if (IsEqualIID(id, IID_IFileDialogControlEvents))
      *object = static_cast<IFileDialogControlEvents*>(this);
    else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  // Reaching zero deletes nothing, because the object is a local variable of ShowVistaDialog.
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }

  // The dialog's own handling for everything but the button.
  HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*, FDE_SHAREVIOLATION_RESPONSE* answer) override {
    *answer = FDESVR_DEFAULT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE* answer) override {
    *answer = FDEOR_DEFAULT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnItemSelected(IFileDialogCustomize*, DWORD, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCheckButtonToggled(IFileDialogCustomize*, DWORD, BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnControlActivating(IFileDialogCustomize*, DWORD) override { return S_OK; }

  // Collects the browsed folder, the typed name and the selection; a call that fails just leaves
  // its text empty. The button's ID is not checked, since only one button is ever added.
  HRESULT STDMETHODCALLTYPE OnButtonClicked(IFileDialogCustomize*, DWORD) override {
    std::string browsed, typed, selected;
    IShellItem* item = nullptr;
    if (SUCCEEDED(dialog_->GetFolder(&item))) browsed = TakePathOf(item);
    wchar_t* name = nullptr;
    if (SUCCEEDED(dialog_->GetFileName(&name)) && name) {
      typed = Utf8Of(name, wcslen(name));
      CoTaskMemFree(name);
    }
    // TakePathOf has released the first item, so the old pointer must not be carried into the next
    // call.
    item = nullptr;
    if (SUCCEEDED(dialog_->GetCurrentSelection(&item))) selected = TakePathOf(item);
    for (const std::string& candidate : FolderButtonCandidates(browsed, typed, selected))
      if (FolderExists(candidate)) {
        // The absolute form resolves steps such as "..": "C:\a\.." is returned as "C:\".
        chosen = WithoutClosingSeparator(FullPathOf(candidate));
        // Ends the modal Show, which then returns this S_OK.
        dialog_->Close(S_OK);
        return S_OK;
      }
    // The dialog stays open so that the user can go elsewhere.
    MessageBeep(MB_ICONWARNING);  // a place that is no folder of files, such as "Computer"
    return S_OK;
  }

 private:
  // Borrowed without a reference of its own; ShowVistaDialog releases the dialog only after Show
  // has returned and the events are unadvised.
  IFileDialog* dialog_;
  ULONG references_ = 1;
};

void StartIn(IFileDialog* dialog, const std::string& folder) {
  IShellItem* start = nullptr;
  // If the folder cannot be turned into a shell item, the dialog picks its own starting place.
  if (!folder.empty() && SUCCEEDED(SHCreateItemFromParsingName(Wide(folder).c_str(), nullptr, IID_IShellItem,
                                                               reinterpret_cast<void**>(&start)))) {
    dialog->SetFolder(start);
    start->Release();
  }
}

// The Vista-style dialog; false when it cannot be made, and the caller shows the older one.
bool ShowVistaDialog(HWND owner, const OpenRequest& request, std::string& chosen) {
  IFileOpenDialog* dialog = nullptr;
  // Creation also fails on a thread where COM has not been initialised.
  if (open_dialogs::OlderOnly ||
      FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                              reinterpret_cast<void**>(&dialog))))
    return false;
  FILEOPENDIALOGOPTIONS options = 0;
  // The dialog's default options are read first, so that the changes below are added to them
  // rather than replacing them. FOS_NOCHANGEDIR keeps browsing from changing the current folder,
  // on which relative paths depend.
  dialog->GetOptions(&options);
  // A name typed need not exist (opening it then says why it fails); its folder must.
  options = (options & ~FOS_FILEMUSTEXIST) | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR;
  dialog->SetOptions(request.pickFolder ? options | FOS_PICKFOLDERS : options);
  dialog->SetTitle(Wide(request.title).c_str());
  if (request.pickFolder) {
    StartIn(dialog, NearestExistingFolder(request.startPath));
  } else {
    // A file request splits its start path at the last backslash: "C:\a\b.zip" starts in "C:\a"
    // with "b.zip" offered as the name. The folder picker above takes the whole path as a folder.
    StartIn(dialog, NearestExistingFolder(StartingFolderOf(request.startPath)));
    const std::string name = FileNamePart(request.startPath);
    if (!name.empty()) dialog->SetFileName(Wide(name).c_str());
    std::vector<std::wstring> texts;
    for (const auto& pair : FilterPairs(request.filterPairs)) {
      texts.push_back(Wide(pair.first));
      texts.push_back(Wide(pair.second));
    }
    std::vector<COMDLG_FILTERSPEC> types;
    // The filter entries hold only pointers into texts, so they are built after texts has its
    // final size; a vector that grows may move its strings.
    for (size_t i = 0; i + 1 < texts.size(); i += 2) types.push_back({texts[i].c_str(), texts[i + 1].c_str()});
    if (!types.empty()) {
      dialog->SetFileTypes(static_cast<UINT>(types.size()), types.data());
      // File types are counted from 1.
      dialog->SetFileTypeIndex(1);
    }
  }

  // Declared outside the button's block because it has to outlive Show and the Unadvise call.
  FolderButtonEvents events(dialog);
  DWORD cookie = 0;
  bool advised = false;
  IFileDialogCustomize* customize = nullptr;
  if (!request.folderButton.empty() &&
      SUCCEEDED(dialog->QueryInterface(IID_IFileDialogCustomize, reinterpret_cast<void**>(&customize)))) {
    // Events are asked for only when the button was really added.
    advised = SUCCEEDED(customize->AddPushButton(1, Wide(request.folderButton).c_str())) &&
              SUCCEEDED(dialog->Advise(&events, &cookie));
    customize->Release();
  }

  // An empty result together with true means cancelled, so Choose does not open a second dialog
  // after it.
  chosen.clear();
  IShellItem* item = nullptr;
  const HRESULT shown = dialog->Show(owner);  // closed by the folder button: what Close was given
  // The button's answer comes first: closing through it also makes Show succeed, and GetResult
  // could then name something else.
  if (!events.chosen.empty()) {
    chosen = events.chosen;
  } else if (SUCCEEDED(shown) && SUCCEEDED(dialog->GetResult(&item))) {
    chosen = TakePathOf(item);
  }
  // Must come before events goes out of scope, or the dialog would keep a pointer to a dead
  // object.
  if (advised) dialog->Unadvise(cookie);
  dialog->Release();
  return true;
}

// The older dialogs, for a system or thread without the Vista-style one.
std::string ShowOldFileDialog(HWND owner, const OpenRequest& request) {
  // The texts stay in local variables because the structure below only points to them while the
  // dialog runs.
  std::wstring filter = Wide(DialogFilter(request.filterPairs));
  std::wstring folder = Wide(StartingFolderOf(request.startPath));
  std::wstring title16 = Wide(request.title);
  std::vector<wchar_t> file(32768, L'\0');
  // The buffer carries the offered name in and the chosen path out. One character less than its
  // size is copied at most, so a terminator remains.
  Wide(FileNamePart(request.startPath)).copy(file.data(), file.size() - 1);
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
  // Cancelling and failing both return zero and look the same to the caller.
  if (!GetOpenFileNameW(&dialog)) return std::string();
  return Utf8Of(file.data(), wcslen(file.data()));
}

int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM startFolder) {
  // The start folder can be set only once the dialog exists, which this message announces. TRUE
  // says that the value is a path text and not an item list.
  if (message == BFFM_INITIALIZED && startFolder) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, startFolder);
  return 0;
}

std::string ShowOldFolderDialog(HWND owner, const OpenRequest& request) {
  std::wstring startFolder = Wide(NearestExistingFolder(request.startPath));
  std::wstring title16 = Wide(request.title);
  // Used twice: the dialog writes the display name here, and the folder's path replaces it
  // afterwards.
  wchar_t chosen[MAX_PATH] = {};
  BROWSEINFOW browse = {};
  browse.hwndOwner = owner;
  browse.pszDisplayName = chosen;
  browse.lpszTitle = title16.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  browse.lpfn = BrowseCallback;
  // Reaches BrowseCallback as its last argument; 0 makes it leave the selection alone.
  browse.lParam = startFolder.empty() ? 0 : reinterpret_cast<LPARAM>(startFolder.c_str());
  LPITEMIDLIST folder = SHBrowseForFolderW(&browse);
  if (!folder) return std::string();
  bool ok = SHGetPathFromIDListW(folder, chosen) && chosen[0] != L'\0';
  CoTaskMemFree(folder);
  return ok ? Utf8Of(chosen, wcslen(chosen)) : std::string();
}

std::string Choose(HWND owner, const OpenRequest& request) {
  std::string chosen;
  // True ends the matter even when chosen is empty, as the user has then already answered.
  if (ShowVistaDialog(owner, request, chosen)) return chosen;
  return request.pickFolder ? ShowOldFolderDialog(owner, request) : ShowOldFileDialog(owner, request);
}

}  // namespace

std::string ChooseArchiveOrFolder(HWND owner, const std::string& title, const std::string& folderButton,
                                  const std::string& defaultPath) {
  // In the older file dialog the folder button's label goes unused, so only files can be chosen
  // there.
  return Choose(owner, {title, defaultPath, ArchiveFilterPairs, folderButton, false});
}

std::string ChooseFile(HWND owner, const std::string& title, const std::string& defaultPath,
                       const std::string& filterPairs) {
  return Choose(owner, {title, defaultPath, filterPairs, "", false});
}

std::string ChooseFolder(HWND owner, const std::string& title, const std::string& startFolder) {
  // Filters and a folder button are left empty, as they have no use when only folders are picked.
  return Choose(owner, {title, startFolder, "", "", true});
}
