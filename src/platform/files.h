// Files and folders as every layer uses them. Paths are UTF-8 (any script) and reach the
// system through W calls here, so no layer needs a code page to name a file.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

// Size of the regular file at path, or -1 when there is none (missing, or a folder).
long long FileSizeOf(const std::string& path);
// True when path names a regular file of at least one byte.
bool IsNonEmptyFile(const std::string& path);
// True when a regular file (not a folder) exists at path.
bool FileExists(const std::string& path);
// True when anything (a file or a folder) exists at path.
bool PathExists(const std::string& path);
// True when a folder exists at path.
bool FolderExists(const std::string& path);
// Whether two paths name the same file as Windows compares paths: letter case ignored
// (in every script), '/' and '\' alike.
bool SameFilePath(const std::string& a, const std::string& b);
// CreateFile with a UTF-8 path; INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileAt(const std::string& path, DWORD access, DWORD share, DWORD disposition,
                    DWORD flags = FILE_ATTRIBUTE_NORMAL);
bool DeleteFileAt(const std::string& path);
// MOVEFILE_* flags; the default is MoveFile's (a file may move to another drive).
bool MoveFileAt(const std::string& from, const std::string& to, DWORD flags = MOVEFILE_COPY_ALLOWED);
bool SetFileAttributesAt(const std::string& path, DWORD attributes);
// Whether new files can be made in the folder (ending with '\'): a probe file is made there and
// removed again. Windows answers this only by trying (access rights, a read-only medium, policies).
bool CanCreateFilesIn(const std::string& folder);
// Creates every missing folder of path up to its last '\' (what follows it is taken as a file
// name); true when that folder exists afterwards.
bool MakeFolderPath(const std::string& path);
// Writes the bytes as a new file (replacing one of that name); false, and no file left behind,
// when any step fails.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// Path of a shell special folder (CSIDL number), without trailing backslash, or "".
std::string GetSpecialFolder(int csidl);
constexpr int CsidlAppData = 0x1A;
// The system's temporary folder with its trailing backslash ("" when it cannot be had).
std::string SystemTempFolder();
// The short (8.3) form of an existing file's or folder's path, "" when Windows has none for it
// (the file is missing, or the volume makes no short names).
std::string ShortPathOf(const std::string& path);
// The absolute form of a path (a relative one is taken from the current folder); the path as it
// is when Windows cannot make one.
std::string FullPathOf(const std::string& path);
// The paths of the files of a drop (WM_DROPFILES), in the order given; the drop is finished.
std::vector<std::string> DroppedFilePaths(HDROP drop);
// The folder of the running program's file, with its trailing backslash.
std::string ProgramFileFolder();
