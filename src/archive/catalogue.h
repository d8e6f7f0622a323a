// LoadArchive: turns an archive into the folders and templates of ArchiveTree.
#pragma once
#include <windows.h>

#include <string>

void LoadArchive(const std::string& path, HWND tree);
