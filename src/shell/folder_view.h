// A folder shown in the window stays current: it is watched while it is the loaded source, and
// each report of changes walks it again and carries the tree's selection, the code view and the
// search results over to what the folder holds now.
#pragma once
#include <string>

enum class FolderNews { None, Changed, Gone };

// Watches path for the window in place of whatever was watched; a path that names no folder
// (an archive, "") leaves nothing watched. The watch's reports wake the window's message loop.
void WatchShownFolder(const std::string& path);
void StopWatchingFolder();
bool WatchingFolder();
// What the watch has reported since the last call (Gone wins over Changed), taken once.
FolderNews TakeFolderNews();
// Walks the loaded folder (Env.CurrentArchive) again and brings the window up to date with it;
// a folder that is gone or cannot be read leaves the window as it is and the status bar says why.
void RefreshShownFolder(FolderNews news);
