// The open dialogs: for a zip archive or a folder of templates (shared by "Read archive" and
// "Add archive to favorites"), for a folder alone, and for other files. Each is the system's
// Vista-style dialog (IFileOpenDialog); where that cannot be made (no COM on the calling thread,
// a system without it) the older dialogs stand in. The calling thread initialises COM.
#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// Filter pairs written "Name|*.ext|Name|*.*|" in the old dialog's own form (separated by zeros).
std::string DialogFilter(const std::string& pairs);
// The same pairs as (name, pattern) for the Vista-style dialog; an unpaired name at the end is dropped.
std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& pairs);
// "Archives (*.zip)|*.zip|All files (*.*)|*.*|".
extern const char ArchiveFilterPairs[];
// The folder the dialog starts in: defaultPath up to and including its last backslash.
std::string StartingFolderOf(const std::string& defaultPath);
// The folder at or nearest above path that exists, without a closing backslash ("C:\" keeps
// its own): the path itself when it is a folder, a file's folder, a removed folder's parent;
// "" when there is none.
std::string NearestExistingFolder(std::string path);
// The folders the archive dialog's folder button may take, in the order tried: a name typed in
// the file-name box (a whole path, or a name inside the folder browsed; quotes dropped), the
// item selected when it lies in the folder browsed, then the folder browsed.
std::vector<std::string> FolderButtonCandidates(const std::string& browsed, const std::string& typed,
                                                const std::string& selected);

// Shows the dialog for a zip archive (single selection, the file's folder must exist, current
// directory unchanged), starting in defaultPath's folder with its name part offered. Beside Open it has a
// button labelled folderButton that takes a folder instead (FolderButtonCandidates, the first
// that exists). The chosen archive's or folder's path, or "" when cancelled.
std::string ChooseArchiveOrFolder(HWND owner, const std::string& title, const std::string& folderButton,
                                  const std::string& defaultPath);
// The same dialog for another kind of file (filter in FilterPairs' form, its first pair
// selected), without the folder button.
std::string ChooseFile(HWND owner, const std::string& title, const std::string& defaultPath, const std::string& filterPairs);
// The system's folder picker, starting in startFolder (or the nearest folder above it that
// exists); the chosen folder's path, or "" when cancelled.
std::string ChooseFolder(HWND owner, const std::string& title, const std::string& startFolder);
