// The open-file dialog: for zip archives, shared by "Read archive" and "Add archive to
// favorites", and for other files.
#pragma once
#include <windows.h>

#include <string>

// Filter pairs written "Name|*.ext|Name|*.*|" in the dialog's own form (separated by zeros).
std::string DialogFilter(const std::string& pairs);
// "Archives (*.zip)|*.zip|All files (*.*)|*.*" in the dialog's own form.
std::string ArchiveFilter();
// The folder the dialog starts in: defaultPath up to and including its last backslash.
std::string StartingFolderOf(const std::string& defaultPath);
// Shows the dialog (single selection, chosen folder must exist, no read-only box, current
// directory unchanged); the chosen file's path, or "" when cancelled.
std::string ChooseArchiveFile(HWND owner, const std::string& title, const std::string& defaultPath);
// The same dialog with another filter (DialogFilter's form; its first pair selected).
std::string ChooseFile(HWND owner, const std::string& title, const std::string& defaultPath, const std::string& filter);
// The system's folder picker (the Vista-style dialog), starting in startFolder when it exists;
// the chosen folder's path, or "" when cancelled or when the system has no such dialog.
std::string ChooseFolder(HWND owner, const std::string& title, const std::string& startFolder);
