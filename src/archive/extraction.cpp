#include "archive/extraction.h"

#include <windows.h>

#include "archive/zip_archive.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/text.h"

namespace {

bool IsDotsComponent(const std::string& part) {
  size_t end = part.find_last_not_of(' ');
  if (end == std::string::npos) return false;
  std::string trimmed = part.substr(0, end + 1);
  return trimmed.size() >= 2 && trimmed.find_first_not_of('.') == std::string::npos;
}

// Whether a path component names a Windows device (CON, PRN, AUX, NUL, COM0-9, LPT0-9, the
// superscript COM and LPT, CONIN$, CONOUT$) in any letter case, also with an extension or blanks
// before it ("aux.pb", "NUL .txt"): such a name opens the device, not a file in the folder.
bool IsDeviceComponent(const std::string& part) {
  std::string base = part.substr(0, part.find('.'));
  size_t end = base.find_last_not_of(' ');
  base = LowerAscii(end == std::string::npos ? std::string() : base.substr(0, end + 1));
  if (base == "con" || base == "prn" || base == "aux" || base == "nul" || base == "conin$" || base == "conout$")
    return true;
  if (base.rfind("com", 0) != 0 && base.rfind("lpt", 0) != 0) return false;
  const std::string number = base.substr(3);
  return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xC2\xB9" ||
         number == "\xC2\xB2" || number == "\xC2\xB3";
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
  HANDLE file = CreateFileAt(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return;
  SetFileTime(file, nullptr, nullptr, &utcTime);
  CloseHandle(file);
}

HANDLE CreateTargetFile(const std::string& path) {
  HANDLE file = CreateFileAt(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) file = CreateFileAt(path, GENERIC_WRITE, 0, TRUNCATE_EXISTING);
  return file;
}

bool WriteAll(HANDLE file, const char* bytes, size_t count) {
  DWORD written = 0;
  return WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr) && written == count;
}

}  // namespace

bool IsContainedName(const std::string& relative) {
  if (relative.empty()) return true;
  if (relative[0] == '\\' || relative[0] == '/' || relative.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find_first_of("\\/", start);
    if (end == std::string::npos) end = relative.size();
    const std::string part = relative.substr(start, end - start);
    if (IsDotsComponent(part) || IsDeviceComponent(part)) return false;
    start = end + 1;
  }
  return true;
}

// Writes the current entry (already found readable) to the file at target, replacing a file
// there. A partial file stays on disk with its time and attributes; the result tells the caller.
int ZipArchive::WriteCurrentTo(const EntryInfo& info, const std::string& target) {
  HANDLE file = CreateTargetFile(target);
  if (file == INVALID_HANDLE_VALUE) return ArchiveNotOpen;
  int result = StreamCurrent([file](const char* bytes, size_t count) { return WriteAll(file, bytes, count); });
  if (!CloseHandle(file) && result == ArchiveOk) result = ArchiveNotOpen;
  SetFileTimeFromEntry(target, info);
  SetFileAttributesAt(target, info.ExternalAttributes);
  return result;
}

int ZipArchive::ExtractEntry(const std::string& folder, bool keepFolders) {
  int result = EntryState();
  if (result != ArchiveOk) return result;
  std::string base = folder;
  if (base.empty() || base.back() != '\\') base += '\\';
  MakeFolderPath(base);

  EntryInfo info;
  result = GetEntryInfo(info);
  if (result != ArchiveOk) return result;
  std::string relative = keepFolders ? RelativeTarget(info.Name) : FileNamePart(info.Name);
  if (!IsContainedName(relative)) return ArchiveUnsafeName;
  result = CheckCurrentReadable();
  if (result != ArchiveOk) return result;

  if (keepFolders) {
    std::string subfolder = FolderPart(relative);
    if (!subfolder.empty()) MakeFolderPath(base + subfolder);
    if (!relative.empty() && relative.back() == '\\') return ArchiveOk;  // a folder entry
  }
  return WriteCurrentTo(info, base + relative);
}

int ZipArchive::ExtractEntryAs(const std::string& target) {
  int result = EntryState();
  if (result != ArchiveOk) return result;
  EntryInfo info;
  result = GetEntryInfo(info);
  if (result != ArchiveOk) return result;
  result = CheckCurrentReadable();
  if (result != ArchiveOk) return result;
  return WriteCurrentTo(info, target);
}
