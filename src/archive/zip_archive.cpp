#include "archive/zip_archive.h"

#include <windows.h>
#include <imagehlp.h>

#include <unzip.h>

#include <algorithm>
#include <memory>
#include <new>

#include "archive/archive_state.h"
#include "archive/buffered_file.h"
#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/text.h"

namespace {

constexpr uint32_t Utf8NameFlag = 1u << 11;
constexpr size_t NameBufferSize = 500;
constexpr DWORD CopyBufferSize = 102400;

// Stored name bytes to the program's form: UTF-8 (flag bit 11) or OEM to ANSI, '/' to '\'.
std::string ProgramName(const char* stored, size_t length, uint32_t flag) {
  std::string name;
  if (length == 0) return name;
  if (flag & Utf8NameFlag) {
    // No best fit: a full-width solidus must not turn into a real separator.
    name = ConvertCodePage(std::string(stored, length), CP_UTF8, CP_ACP, WC_NO_BEST_FIT_CHARS);
  } else {
    name.assign(stored, length);
    // ASCII reads the same in every OEM and ANSI code page: most names need no conversion.
    bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) OemToCharBuffA(stored, &name[0], static_cast<DWORD>(length));
  }
  return ReplaceChar(std::move(name), '/', '\\');
}

void CopyNumbers(const unz_file_info& raw, EntryInfo& info) {
  info.VersionMadeBy = raw.version;
  info.VersionNeeded = raw.version_needed;
  info.Flag = raw.flag;
  info.CompressionMethod = raw.compression_method;
  info.DosDate = raw.dosDate;
  info.Crc = raw.crc;
  info.CompressedSize = raw.compressed_size;
  info.UncompressedSize = raw.uncompressed_size;
  info.NameLength = raw.size_filename;
  info.ExtraLength = raw.size_file_extra;
  info.CommentLength = raw.size_file_comment;
  info.DiskNumberStart = raw.disk_num_start;
  info.InternalAttributes = raw.internal_fa;
  info.ExternalAttributes = raw.external_fa;
  info.Seconds = raw.tmu_date.tm_sec;
  info.Minutes = raw.tmu_date.tm_min;
  info.Hours = raw.tmu_date.tm_hour;
  info.Day = raw.tmu_date.tm_mday;
  info.Month = raw.tmu_date.tm_mon;
  info.Year = raw.tmu_date.tm_year;
}

// The current entry's information. Names that do not fit the usual 500-byte buffer are read
// again into one of their own size, so no name is ever cut.
int CurrentEntryInfo(EntryInfo& info) {
  unz_file_info raw{};
  char buffer[NameBufferSize];
  int result = unzGetCurrentFileInfo(OpenZip, &raw, buffer, sizeof buffer, nullptr, 0, nullptr, 0);
  if (result != UNZ_OK) {
    info = EntryInfo();
    return result;
  }
  if (raw.size_filename < sizeof buffer) {
    info.Name = ProgramName(buffer, raw.size_filename, raw.flag);
  } else {
    std::string stored(raw.size_filename, '\0');
    result = unzGetCurrentFileInfo(OpenZip, &raw, &stored[0], raw.size_filename, nullptr, 0, nullptr, 0);
    if (result != UNZ_OK) {
      info = EntryInfo();
      return result;
    }
    info.Name = ProgramName(stored.data(), stored.size(), raw.flag);
  }
  CopyNumbers(raw, info);
  return UNZ_OK;
}

char FoldedNameChar(char c) { return c == '/' ? '\\' : LowerAsciiChar(c); }

bool IsDotsComponent(const std::string& part) {
  size_t end = part.find_last_not_of(' ');
  if (end == std::string::npos) return false;
  std::string trimmed = part.substr(0, end + 1);
  return trimmed.size() >= 2 && trimmed.find_first_not_of('.') == std::string::npos;
}

// The entry's name below the target folder: a stored drive prefix ("C:\") is cut, as the
// archive was made from an absolute path.
std::string RelativeTarget(const std::string& name) {
  size_t drive = name.find(":\\");
  return drive == std::string::npos ? name : name.substr(drive + 2);
}

void SetFileTimeFromEntry(const std::string& path, const EntryInfo& entry) {
  SYSTEMTIME local{};
  local.wYear = static_cast<WORD>(entry.Year);
  local.wMonth = static_cast<WORD>(entry.Month + 1);
  local.wDay = static_cast<WORD>(entry.Day);
  local.wHour = static_cast<WORD>(entry.Hours);
  local.wMinute = static_cast<WORD>(entry.Minutes);
  FILETIME localTime, utcTime;
  // An impossible stored date (month 0 in a zero DOS date) leaves the file's time as created.
  if (!SystemTimeToFileTime(&local, &localTime) || !LocalFileTimeToFileTime(&localTime, &utcTime)) return;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  SetFileTime(file, nullptr, nullptr, &utcTime);
  CloseHandle(file);
}

uint32_t Little(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// True for a file that is nothing but an end record stating no entries (plus its comment).
bool IsEmptyZip(const std::string& path) {
  constexpr size_t EndRecordSize = 22;
  long long size = FileSizeOf(path);
  if (size < static_cast<long long>(EndRecordSize) || size > static_cast<long long>(EndRecordSize + 0xFFFF))
    return false;
  std::string bytes(static_cast<size_t>(size), '\0');
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD read = 0;
  BOOL ok = ReadFile(file, &bytes[0], static_cast<DWORD>(size), &read, nullptr);
  CloseHandle(file);
  if (!ok || read != size) return false;
  return Little(bytes, 0, 4) == 0x06054b50 && Little(bytes, 4, 4) == 0 && Little(bytes, 8, 4) == 0 &&
         Little(bytes, 12, 4) == 0 && Little(bytes, 16, 4) == 0 && Little(bytes, 20, 2) == size - EndRecordSize;
}

// Opens the current entry for reading, refusing methods other than stored and deflated
// (minizip would hand out bzip2 data undecoded).
int OpenCurrentEntry(unz_file_info& raw) {
  int result = unzGetCurrentFileInfo(OpenZip, &raw, nullptr, 0, nullptr, 0, nullptr, 0);
  if (result != UNZ_OK) return result;
  if (raw.compression_method != 0 && raw.compression_method != Z_DEFLATED) return ArchiveBadZip;
  return unzOpenCurrentFile(OpenZip);
}

// Creates path and the folders above it. Longer paths than Windows allows are never passed on
// (the system's helper is not safe with them); creating the file then fails instead.
void MakeFolders(const std::string& path) {
  if (path.size() < MAX_PATH) MakeSureDirectoryPathExists(path.c_str());
}

HANDLE CreateTargetFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return file;
}

// Copies the open entry into file; 0 when all of it was written and its CRC matched.
int CopyEntryToFile(HANDLE file) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[CopyBufferSize]);
  if (!buffer) return ArchiveNotOpen;
  int result;
  while ((result = unzReadCurrentFile(OpenZip, buffer.get(), CopyBufferSize)) > 0) {
    DWORD written = 0;
    if (!WriteFile(file, buffer.get(), static_cast<DWORD>(result), &written, nullptr) ||
        written != static_cast<DWORD>(result))
      return ArchiveNotOpen;
  }
  if (result == 0) result = unzCloseCurrentFile(OpenZip);
  return result;
}

}  // namespace

int OpenArchive(const std::string& path) {
  CloseArchive();
  zlib_filefunc64_def functions = BufferedReadFunctions();
  OpenZip = unzOpen2_64(path.c_str(), &functions);
  OpenEmpty = !OpenZip && IsEmptyZip(path);
  return OpenZip != nullptr || OpenEmpty;
}

int CloseArchive() {
  if (OpenZip) unzClose(OpenZip);
  OpenZip = nullptr;
  OpenEmpty = false;
  return 0;
}

// The codes below for an empty archive are the ones minizip gives when it walks past the end.
int GetArchiveInfo(ArchiveInfo& info) {
  if (OpenEmpty) {
    info = ArchiveInfo();
    return ArchiveOk;
  }
  if (!OpenZip) return ArchiveNotOpen;
  unz_global_info global{};
  int result = unzGetGlobalInfo(OpenZip, &global);
  info.EntryCount = global.number_entry;
  info.CommentLength = global.size_comment;
  return result;
}

int GoToFirstEntry() {
  if (OpenEmpty) return ArchiveEndOfList;
  return OpenZip ? unzGoToFirstFile(OpenZip) : ArchiveNotOpen;
}

int GoToNextEntry() {
  if (OpenEmpty) return ArchiveEndOfList;
  return OpenZip ? unzGoToNextFile(OpenZip) : ArchiveNotOpen;
}

int GetEntryInfo(EntryInfo& info) {
  if (OpenEmpty) {
    info = EntryInfo();
    return ArchiveBadParameter;
  }
  if (!OpenZip) return ArchiveNotOpen;
  return CurrentEntryInfo(info);
}

bool SameEntryName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldedNameChar(a[i]) != FoldedNameChar(b[i])) return false;
  return true;
}

int LocateEntry(const std::string& name) {
  if (!OpenZip && !OpenEmpty) return ArchiveNotOpen;
  if (name.size() > MaxLocatableName) return ArchiveBadParameter;
  if (OpenEmpty) return ArchiveEndOfList;
  unz_file_pos saved{};
  bool restorable = unzGetFilePos(OpenZip, &saved) == UNZ_OK;
  // Each stored name is compared as GetEntryInfo delivers it, so whatever the tree lists is found,
  // even names stored with '\' or with OEM bytes that do not survive a round trip through ANSI.
  int result = unzGoToFirstFile(OpenZip);
  while (result == UNZ_OK) {
    EntryInfo info;
    result = CurrentEntryInfo(info);
    if (result == UNZ_OK) {
      if (SameEntryName(info.Name, name)) return ArchiveOk;
      result = unzGoToNextFile(OpenZip);
    }
  }
  if (restorable) unzGoToFilePos(OpenZip, &saved);
  return ArchiveEndOfList;
}

int ReadEntry(void* buffer, uint32_t size) {
  if (OpenEmpty) return ArchiveBadParameter;
  if (!OpenZip) return ArchiveNotOpen;
  unz_file_info raw{};
  int result = OpenCurrentEntry(raw);
  if (result != UNZ_OK) return result;
  result = unzReadCurrentFile(OpenZip, buffer, size);
  // minizip checks the CRC on closing, once the entry has been read to its end.
  if (result > 0 && unzeof(OpenZip) == 1 && unzCloseCurrentFile(OpenZip) == UNZ_CRCERROR) return ArchiveCrcError;
  return result;
}

int ReadEntryWhole(std::vector<char>& buffer) {
  if (OpenEmpty) return ArchiveBadParameter;
  if (!OpenZip) return ArchiveNotOpen;
  unz_file_info raw{};
  int result = unzGetCurrentFileInfo(OpenZip, &raw, nullptr, 0, nullptr, 0, nullptr, 0);
  if (result != UNZ_OK) return result;
  if (raw.uncompressed_size > MaxEntrySize) return ArchiveTooLarge;
  try {
    buffer.resize(size_t{raw.uncompressed_size} + 1);
  } catch (const std::bad_alloc&) {
    return ArchiveOutOfMemory;
  }
  result = ReadEntry(buffer.data(), raw.uncompressed_size);
  buffer[result > 0 ? static_cast<size_t>(result) : 0] = '\0';
  return result;
}

bool IsContainedName(const std::string& relative) {
  if (relative.empty()) return true;
  if (relative[0] == '\\' || relative[0] == '/' || relative.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find_first_of("\\/", start);
    if (end == std::string::npos) end = relative.size();
    if (IsDotsComponent(relative.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

int ExtractEntry(const std::string& folder, bool keepFolders) {
  if (OpenEmpty) return ArchiveBadParameter;
  if (!OpenZip) return ArchiveNotOpen;
  std::string base = folder;
  if (base.empty() || base.back() != '\\') base += '\\';
  MakeFolders(base);

  EntryInfo info;
  int result = CurrentEntryInfo(info);
  if (result != UNZ_OK) return result;
  if (info.UncompressedSize > MaxEntrySize) return ArchiveTooLarge;
  std::string relative = keepFolders ? RelativeTarget(info.Name) : FileNamePart(info.Name);
  if (!IsContainedName(relative)) return ArchiveUnsafeName;
  unz_file_info raw{};
  result = OpenCurrentEntry(raw);
  if (result != UNZ_OK) return result;

  if (keepFolders) {
    std::string subfolder = FolderPart(relative);
    if (!subfolder.empty()) MakeFolders(base + subfolder);
    if (!relative.empty() && relative.back() == '\\') return ArchiveOk;  // a folder entry
  }
  std::string target = base + relative;
  if (target.size() >= MAX_PATH) return ArchiveNotOpen;
  HANDLE file = CreateTargetFile(target);
  if (file == INVALID_HANDLE_VALUE) return ArchiveNotOpen;
  result = CopyEntryToFile(file);
  if (!CloseHandle(file) && result == ArchiveOk) result = ArchiveNotOpen;
  // A partial file stays on disk with its time and attributes; the result tells the caller.
  SetFileTimeFromEntry(target, info);
  SetFileAttributesA(target.c_str(), info.ExternalAttributes);
  return result;
}
