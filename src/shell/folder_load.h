// A folder's tree filled while its walk goes on: the walk runs on threads of its own and hands
// its templates over in parts (FolderPartsWalk), and the window's thread sorts each part and
// appends it to the tree, either all within LoadArchive or in turns of the window's own, between
// which the window answers and another load, a refresh of the folder or the close end the walk.
#pragma once
#include <windows.h>

#include <string>

#include "shell/archive_tree.h"

// Posted to the window when the walk has news; the timer takes the news once a busy window is free.
constexpr UINT FolderPartsMessage = WM_APP + 3;
constexpr UINT_PTR FolderPartsTimer = 3;

// Begins the walk of the folder at path: FolderOk once the folder itself has been read, the walk
// going on in place of the load before; else the FolderResult, and the load before goes on.
int StartFolderLoad(const std::string& path, LoadWait wait);
bool FolderLoadRunning();
// Once the window has been emptied for the folder: its parts go into the tree, all of them now
// (LoadWait::Whole) or in the window's turns; the load ends with the status saying it has loaded.
void ContinueFolderLoad(MainWindow& window);
// Words said after the loaded status once the running load ends ("" when none).
void AddToFolderLoadedText(const std::string& words);
// The parts come since the last turn, as many as one turn takes (FolderPartsMessage).
void TakeFolderParts(MainWindow& window);
// Ends a load whose walk goes on, its threads joined; what is in the tree stays.
void EndFolderLoad();
