// The pieces a template folder's walk, reads and watch share: its "\\?\" path and how a folder is
// told apart from every other one.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

// The absolute "\\?\" form of a folder's path (relative ones from the current folder, '/' as
// '\', "\\server\share" as "\\?\UNC\server\share"), ending with '\'; "" for an empty path.
std::wstring LongFolderPath(const std::string& folder);

// The same without its "\\?\" prefix ("\\server\share\..." for a UNC path), as programs
// that take no "\\?\" path are given it; "" for an empty path.
std::string PlainFolderPath(const std::string& folder);

// A folder's handle for listing and watching it (FILE_FLAG_OVERLAPPED with overlapped), shared
// so that the folder can still be renamed or removed by others; INVALID_HANDLE_VALUE on failure.
HANDLE OpenFolderHandle(const std::wstring& path, bool overlapped = false);

// Which folder a handle stands for, through links and junctions alike.
struct FolderIdentity {
  uint32_t Volume = 0;
  uint64_t Index = 0;
  bool operator==(const FolderIdentity& other) const { return Volume == other.Volume && Index == other.Index; }
  bool operator<(const FolderIdentity& other) const {
    return Volume != other.Volume ? Volume < other.Volume : Index < other.Index;
  }
};
bool IdentityOf(HANDLE handle, FolderIdentity& identity);
