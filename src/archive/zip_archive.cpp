#include "archive/zip_archive.h"

#include <windows.h>

#include <libdeflate.h>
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
constexpr size_t ExtraBufferSize = 256;
constexpr DWORD CopyBufferSize = 102400;
// Deflate makes at most 1032 bytes of one compressed byte (a 258-byte match in two bits).
constexpr uint64_t MaxDeflateRatio = 1032;
// The first step of the buffer that grows for an entry whose stated size cannot be true.
constexpr size_t FirstGrowingSize = 64 * 1024;

constexpr uint16_t UnicodePathField = 0x7075;  // Info-ZIP's Unicode path extra field

uint32_t Little(const char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

}  // namespace

std::string UnicodePathOf(const std::string& stored, const std::string& extra) {
  // The field: version 1, the CRC-32 of the stored name it stands for, then the name in UTF-8.
  // A field whose CRC is not the stored name's belongs to an older name (the archive was
  // changed by a tool that knows nothing of the field) and is passed over.
  for (size_t at = 0; at + 4 <= extra.size();) {
    uint32_t id = Little(extra.data() + at, 2), size = Little(extra.data() + at + 2, 2);
    if (at + 4 + size > extra.size()) break;
    const char* field = extra.data() + at + 4;
    if (id == UnicodePathField && size > 5 && field[0] == 1 &&
        Little(field + 1, 4) == libdeflate_crc32(0, stored.data(), stored.size()) &&
        IsValidUtf8(field + 5, size - 5))
      return std::string(field + 5, size - 5);
    at += 4 + size;
  }
  return std::string();
}

std::string DecodedEntryName(const std::string& stored, uint32_t flag, const std::string& extra) {
  if (flag & Utf8NameFlag) return stored;
  std::string unicode = UnicodePathOf(stored, extra);
  if (!unicode.empty()) return unicode;
  // ASCII reads the same in every OEM code page and in UTF-8: most names need no conversion.
  // Linux and macOS tools write UTF-8 without the flag; an OEM name of several letters is
  // hardly ever valid UTF-8 as well.
  if (!HasNonAsciiByte(stored.data(), stored.size()) || IsValidUtf8(stored.data(), stored.size())) return stored;
  return FromCodePage(stored, CP_OEMCP);
}

namespace {

// Stored name bytes to the program's form: UTF-8 with '\' separators.
std::string ProgramName(const std::string& stored, uint32_t flag, const std::string& extra) {
  return ReplaceChar(DecodedEntryName(stored, flag, extra), '/', '\\');
}

void CopyNumbers(const unz_file_info64& raw, EntryInfo& info) {
  info.VersionMadeBy = raw.version;
  info.VersionNeeded = raw.version_needed;
  info.Flag = raw.flag;
  info.CompressionMethod = raw.compression_method;
  info.DosDate = raw.dosDate;
  info.Crc = raw.crc;
  info.CompressedSize = static_cast<uint32_t>(raw.compressed_size);
  info.UncompressedSize = static_cast<uint32_t>(raw.uncompressed_size);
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

// Reads the current entry's record, and its name into `name` (up to nameSize bytes) and its extra
// field into `extra` (up to extraSize bytes) when they are given.
int ReadRecord(unz_file_info64& raw, char* name, uLong nameSize, char* extra = nullptr, uLong extraSize = 0) {
  int result = unzGetCurrentFileInfo64(OpenZip, &raw, name, nameSize, extra, extraSize, nullptr, 0);
  CachedRecordAt = result == UNZ_OK ? unzGetOffset64(OpenZip) : 0;
  if (CachedRecordAt != 0) CachedRecord = raw;
  return result;
}

// The current entry's record with 64-bit sizes (a ZIP64 field applied).
int CurrentRecord(unz_file_info64& raw) {
  if (CachedRecordAt != 0 && unzGetOffset64(OpenZip) == CachedRecordAt) {
    raw = CachedRecord;
    return UNZ_OK;
  }
  return ReadRecord(raw, nullptr, 0);
}

// The current entry's information. A name or extra field that does not fit the usual buffers
// is read again into buffers of its own size, so no name is ever cut.
int CurrentEntryInfo(EntryInfo& info) {
  unz_file_info64 raw{};
  char name[NameBufferSize];
  char extra[ExtraBufferSize];
  int result = ReadRecord(raw, name, sizeof name, extra, sizeof extra);
  if (result != UNZ_OK) {
    info = EntryInfo();
    return result;
  }
  if (raw.size_filename < sizeof name && raw.size_file_extra <= sizeof extra) {
    info.Name = ProgramName(std::string(name, raw.size_filename), raw.flag, std::string(extra, raw.size_file_extra));
  } else {
    std::string storedName(raw.size_filename, '\0'), storedExtra(raw.size_file_extra, '\0');
    result = ReadRecord(raw, &storedName[0], static_cast<uLong>(storedName.size()), &storedExtra[0],
                        static_cast<uLong>(storedExtra.size()));
    if (result != UNZ_OK) {
      info = EntryInfo();
      return result;
    }
    info.Name = ProgramName(storedName, raw.flag, storedExtra);
  }
  CopyNumbers(raw, info);
  return UNZ_OK;
}

char SeparatorAsBackslash(char c) { return c == '/' ? '\\' : c; }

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

uint32_t Little(const std::string& bytes, size_t at, int count) { return Little(bytes.data() + at, count); }

// True for a file that is nothing but an end record stating no entries (plus its comment).
bool IsEmptyZip(const std::string& path) {
  constexpr size_t EndRecordSize = 22;
  long long size = FileSizeOf(path);
  if (size < static_cast<long long>(EndRecordSize) || size > static_cast<long long>(EndRecordSize + 0xFFFF))
    return false;
  std::string bytes(static_cast<size_t>(size), '\0');
  HANDLE file = CreateFileAt(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD read = 0;
  BOOL ok = ReadFile(file, &bytes[0], static_cast<DWORD>(size), &read, nullptr);
  CloseHandle(file);
  if (!ok || read != size) return false;
  return Little(bytes, 0, 4) == 0x06054b50 && Little(bytes, 4, 4) == 0 && Little(bytes, 8, 4) == 0 &&
         Little(bytes, 12, 4) == 0 && Little(bytes, 16, 4) == 0 && Little(bytes, 20, 2) == size - EndRecordSize;
}

bool IsPlausible(const unz_file_info64& raw) {
  return IsPlausibleSize(static_cast<uint32_t>(raw.compression_method), raw.compressed_size, raw.uncompressed_size);
}

// Opens the current entry for reading, refusing methods other than stored and deflated
// (minizip would hand out bzip2 data undecoded). With `compressedBytes` the entry's bytes are
// read as stored; minizip checks the local header against the central record either way.
int OpenCurrentEntry(const unz_file_info64& raw, bool compressedBytes) {
  if (raw.compression_method != 0 && raw.compression_method != Z_DEFLATED) return ArchiveBadZip;
  return unzOpenCurrentFile2(OpenZip, nullptr, nullptr, compressedBytes ? 1 : 0);
}

// libdeflate takes deflated entries whose stated size is true and small enough to hold. No
// deflate stream of such an entry is twice its size, nor larger than the archive.
bool SuitsWholeInflate(const unz_file_info64& raw) {
  return raw.compression_method == Z_DEFLATED && raw.uncompressed_size > 0 && raw.uncompressed_size <= MaxEntrySize &&
         IsPlausible(raw) && raw.compressed_size > 0 && raw.compressed_size <= 2 * uint64_t{MaxEntrySize} &&
         raw.compressed_size <= static_cast<uint64_t>(OpenZipBytes);
}

// Reads an entry whole straight from the archive file, its data starting at `at`: copied when
// stored, inflated by libdeflate in one call when deflated, into `into`, which holds its stated
// size. That size, ArchiveCrcError, or another negative result. With crcLeft the CRC is not
// checked here, and *crcLeft is set.
int ReadDataAt(const unz_file_info64& raw, uint64_t at, char* into, bool* crcLeft) {
  const unsigned packed = static_cast<unsigned>(raw.compressed_size);
  const size_t size = static_cast<size_t>(raw.uncompressed_size);
  if (raw.compression_method == 0) {
    if (packed != size || ReadFileAt(OpenZipFile, at, into, size) != size) return ArchiveBadZip;
  } else {
    if (!Compressed.Reserve(packed)) return ArchiveOutOfMemory;
    // Straight from the file: minizip would copy the bytes through its own buffer twice.
    if (ReadFileAt(OpenZipFile, at, Compressed.Data(), packed) != packed) return ArchiveBadZip;
    if (!Inflater && !(Inflater = libdeflate_alloc_decompressor())) return ArchiveOutOfMemory;
    if (libdeflate_deflate_decompress(Inflater, Compressed.Data(), packed, into, size, nullptr) != LIBDEFLATE_SUCCESS)
      return ArchiveDataError;
  }
  if (crcLeft) {
    *crcLeft = true;
    return static_cast<int>(size);
  }
  return libdeflate_crc32(0, into, size) == raw.crc ? static_cast<int>(size) : ArchiveCrcError;
}

// Inflates the current entry in one call (ReadDataAt); when libdeflate cannot, the caller reads
// with minizip, which reports the fault as it always has.
int InflateWhole(const unz_file_info64& raw, char* into, bool* crcLeft) {
  int result = OpenCurrentEntry(raw, true);
  if (result != UNZ_OK) return result;
  return ReadDataAt(raw, unzGetCurrentFileZStreamPos64(OpenZip), into, crcLeft);
}

// Where the archive's own bytes begin in its file: past what is put before it (a self-extracting
// stub), as minizip reckons it from the end record (0 for a ZIP64 end record, whose offsets this
// does not read).
uint64_t ArchiveStart() {
  constexpr size_t EndRecordSize = 22, Tail = EndRecordSize + 0xFFFF;
  const uint64_t size = static_cast<uint64_t>(OpenZipBytes);
  const size_t length = static_cast<size_t>(std::min<uint64_t>(size, Tail));
  std::string tail(length, '\0');
  if (length < EndRecordSize || ReadFileAt(OpenZipFile, size - length, &tail[0], length) != length) return 0;
  for (size_t at = length - EndRecordSize + 1; at-- > 0;) {
    if (Little(tail.data() + at, 4) != 0x06054b50) continue;
    const uint64_t directorySize = Little(tail.data() + at + 12, 4), directoryAt = Little(tail.data() + at + 16, 4);
    const uint64_t end = size - length + at;
    return directoryAt == 0xFFFFFFFFu || directoryAt + directorySize > end ? 0 : end - directoryAt - directorySize;
  }
  return 0;
}

// An entry whose central record claims 0xFFFFFFFF bytes (a ZIP64 size without its ZIP64 field)
// while its local header holds sizes that can be true, as a faulty writer leaves it: the local
// sizes go into raw, and the result is where the entry's data begins (0 when the local header is
// no help). minizip cannot open such an entry, as its local header disagrees with the record.
uint64_t TakeLocalSizes(unz_file_info64& raw) {
  constexpr size_t CentralSize = 46, LocalSize = 30;
  if (raw.uncompressed_size != 0xFFFFFFFFu && raw.compressed_size != 0xFFFFFFFFu) return 0;
  const uint64_t start = ArchiveStart();
  char central[CentralSize], local[LocalSize];
  if (ReadFileAt(OpenZipFile, start + unzGetOffset64(OpenZip), central, CentralSize) != CentralSize ||
      Little(central, 4) != 0x02014b50)
    return 0;
  const uint64_t header = start + Little(central + 42, 4);
  if (ReadFileAt(OpenZipFile, header, local, LocalSize) != LocalSize || Little(local, 4) != 0x04034b50 ||
      (Little(local + 6, 2) & 8) != 0 || Little(local + 8, 2) != raw.compression_method)
    return 0;
  const uint64_t compressed = Little(local + 18, 4), uncompressed = Little(local + 22, 4);
  const uint64_t data = header + LocalSize + Little(local + 26, 2) + Little(local + 28, 2);
  if (compressed == 0xFFFFFFFFu || !IsPlausibleSize(static_cast<uint32_t>(raw.compression_method), compressed,
                                                    uncompressed) ||
      data + compressed > static_cast<uint64_t>(OpenZipBytes))
    return 0;
  raw.compressed_size = compressed;
  raw.uncompressed_size = uncompressed;
  return data;
}

// One read of up to size bytes of the current entry (ReadEntry). A read that takes an entry
// whole is CRC-checked, unless that is left to the caller (crcLeft, as InflateWhole).
// An entry whose data lies at dataAt (TakeLocalSizes) is read whole from there, never by minizip.
int ReadCurrent(const unz_file_info64& raw, char* into, uint32_t size, bool* crcLeft = nullptr, uint64_t dataAt = 0) {
  if (crcLeft) *crcLeft = false;
  if (dataAt != 0 && size >= raw.uncompressed_size) return ReadDataAt(raw, dataAt, into, crcLeft);
  if (size >= raw.uncompressed_size && SuitsWholeInflate(raw)) {
    int result = InflateWhole(raw, into, crcLeft);
    if (result >= 0 || result == ArchiveCrcError) return result;
  }
  int result = OpenCurrentEntry(raw, false);
  if (result != UNZ_OK) return result;
  result = unzReadCurrentFile(OpenZip, into, size);
  // minizip checks the CRC on closing, once the entry has been read to its end.
  if (result > 0 && unzeof(OpenZip) == 1 && unzCloseCurrentFile(OpenZip) == UNZ_CRCERROR) return ArchiveCrcError;
  return result;
}

// Reads an entry whose stated size cannot be true into a buffer that doubles as it fills, up to
// MaxEntrySize, and checks what it holds against the entry's CRC.
int ReadGrowing(const unz_file_info64& raw, EntryBuffer& buffer) {
  int result = OpenCurrentEntry(raw, false);
  if (result != UNZ_OK) return result;
  size_t filled = 0, capacity = FirstGrowingSize;
  for (;;) {
    if (filled == capacity) capacity = std::min(2 * capacity, size_t{MaxEntrySize} + 1);
    if (!buffer.Reserve(capacity + 1, filled)) return ArchiveOutOfMemory;  // + 1: the zero byte
    result = unzReadCurrentFile(OpenZip, buffer.Data() + filled, static_cast<unsigned>(capacity - filled));
    if (result < 0) return result;
    if (result == 0) break;
    filled += static_cast<size_t>(result);
    if (filled > MaxEntrySize) return ArchiveTooLarge;
  }
  buffer.Data()[filled] = '\0';
  return libdeflate_crc32(0, buffer.Data(), filled) == raw.crc ? static_cast<int>(filled) : ArchiveCrcError;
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

// Streams the current entry into file through one buffer, checking its CRC at the end.
int StreamEntryToFile(const unz_file_info64& raw, HANDLE file) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[CopyBufferSize]);
  if (!buffer) return ArchiveNotOpen;
  int result = OpenCurrentEntry(raw, false);
  if (result != UNZ_OK) return result;
  uint32_t crc = 0;
  while ((result = unzReadCurrentFile(OpenZip, buffer.get(), CopyBufferSize)) > 0) {
    crc = libdeflate_crc32(crc, buffer.get(), static_cast<size_t>(result));
    if (!WriteAll(file, buffer.get(), static_cast<size_t>(result))) return ArchiveNotOpen;
  }
  return result == 0 && crc != raw.crc ? ArchiveCrcError : result;
}

// Copies the current entry into file: read whole where its stated size allows, otherwise
// streamed; 0 when all of it was written and its CRC matched.
int CopyEntryToFile(unz_file_info64 raw, HANDLE file) {
  EntryBuffer whole;
  const uint64_t dataAt = IsPlausible(raw) ? 0 : TakeLocalSizes(raw);
  const uint32_t size = static_cast<uint32_t>(raw.uncompressed_size);
  if (!IsPlausible(raw) || raw.uncompressed_size > MaxEntrySize || !whole.Reserve(size_t{size} + 1))
    return StreamEntryToFile(raw, file);
  int result = ReadCurrent(raw, whole.Data(), size, nullptr, dataAt);
  if (result < 0) return result;
  return WriteAll(file, whole.Data(), static_cast<size_t>(result)) ? ArchiveOk : ArchiveNotOpen;
}

// Goes to the entry's place when the entry there still has its name. The archive file may have
// been replaced since the walk that took the place.
bool GoToNamedPlace(const EntryRef& entry) {
  if (!entry.Place.Known) return false;
  unz64_file_pos position{entry.Place.DirectoryOffset, entry.Place.Number};
  EntryInfo info;
  return unzGoToFilePos64(OpenZip, &position) == UNZ_OK && CurrentEntryInfo(info) == UNZ_OK &&
         SameEntryName(info.Name, entry.Name, false);
}

// Walks the central directory for the name. Each stored name is compared as GetEntryInfo delivers
// it, so whatever the tree lists is found, even names stored with '\' or with OEM bytes that do
// not survive a round trip through ANSI. An exact match wins over an earlier one in another letter
// case: of "LibA/Core.pb" and "Liba/Core.pb", each name leads to its own entry.
bool GoToNamedEntry(const std::string& name) {
  unz64_file_pos folded{};
  bool foldedFound = false;
  for (int result = unzGoToFirstFile(OpenZip); result == UNZ_OK; result = unzGoToNextFile(OpenZip)) {
    EntryInfo info;
    if (CurrentEntryInfo(info) != UNZ_OK) break;
    if (SameEntryName(info.Name, name, false)) return true;
    if (!foldedFound && SameEntryName(info.Name, name, true))
      foldedFound = unzGetFilePos64(OpenZip, &folded) == UNZ_OK;
  }
  return foldedFound && unzGoToFilePos64(OpenZip, &folded) == UNZ_OK;
}

}  // namespace

int OpenArchive(const std::string& path) {
  CloseArchive();
  zlib_filefunc64_def functions = BufferedReadFunctions(&OpenZipFile);
  OpenZip = unzOpen2_64(path.c_str(), &functions);
  if (!OpenZip) OpenZipFile = nullptr;  // minizip has closed it again
  OpenEmpty = !OpenZip && IsEmptyZip(path);
  OpenZipBytes = OpenZip ? FileSizeOf(path) : 0;
  return OpenZip != nullptr || OpenEmpty;
}

int CloseArchive() {
  if (OpenZip) unzClose(OpenZip);
  OpenZip = nullptr;
  OpenZipFile = nullptr;
  CachedRecordAt = 0;
  OpenEmpty = false;
  OpenZipBytes = 0;
  if (Inflater) libdeflate_free_decompressor(Inflater);
  Inflater = nullptr;
  Compressed = EntryBuffer();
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

bool SameEntryName(const std::string& a, const std::string& b, bool ignoreCase) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = SeparatorAsBackslash(a[i]), y = SeparatorAsBackslash(b[i]);
    if (x != y && (!ignoreCase || LowerAsciiChar(x) != LowerAsciiChar(y))) return false;
  }
  return true;
}

int GetEntryPlace(EntryPlace& place) {
  place = EntryPlace();
  if (OpenEmpty) return ArchiveBadParameter;
  if (!OpenZip) return ArchiveNotOpen;
  unz64_file_pos position{};
  int result = unzGetFilePos64(OpenZip, &position);
  if (result != UNZ_OK) return result;
  place.DirectoryOffset = position.pos_in_zip_directory;
  place.Number = position.num_of_file;
  place.Known = true;
  return ArchiveOk;
}

int LocateEntry(const std::string& name) { return LocateEntry(EntryRef(name)); }

int LocateEntry(const EntryRef& entry) {
  if (!OpenZip && !OpenEmpty) return ArchiveNotOpen;
  if (entry.Name.size() > MaxEntryName) return ArchiveBadParameter;
  if (OpenEmpty) return ArchiveEndOfList;
  unz64_file_pos saved{};
  bool restorable = unzGetFilePos64(OpenZip, &saved) == UNZ_OK;
  if (GoToNamedPlace(entry) || GoToNamedEntry(entry.Name)) return ArchiveOk;
  if (restorable) unzGoToFilePos64(OpenZip, &saved);
  return ArchiveEndOfList;
}

bool EntryBuffer::Reserve(size_t count, size_t keep) {
  if (count <= capacity_) return true;
  std::unique_ptr<char[]> larger(new (std::nothrow) char[count]);
  if (!larger) return false;
  if (bytes_) std::copy(bytes_.get(), bytes_.get() + std::min(keep, capacity_), larger.get());
  bytes_ = std::move(larger);
  capacity_ = count;
  return true;
}

bool IsPlausibleSize(uint32_t method, uint64_t compressedSize, uint64_t uncompressedSize) {
  if (uncompressedSize == 0xFFFFFFFFu) return false;
  return method != Z_DEFLATED || uncompressedSize <= (compressedSize + 1) * MaxDeflateRatio;
}

int ReadEntry(void* buffer, uint32_t size) {
  if (OpenEmpty) return ArchiveBadParameter;
  if (!OpenZip) return ArchiveNotOpen;
  unz_file_info64 raw{};
  int result = CurrentRecord(raw);
  if (result != UNZ_OK) return result;
  const uint64_t dataAt = IsPlausible(raw) ? 0 : TakeLocalSizes(raw);
  return ReadCurrent(raw, static_cast<char*>(buffer), size, nullptr, dataAt);
}

int ReadEntryWhole(EntryBuffer& buffer, bool* crcLeft) {
  if (OpenEmpty) return ArchiveBadParameter;
  if (!OpenZip) return ArchiveNotOpen;
  unz_file_info64 raw{};
  int result = CurrentRecord(raw);
  if (result != UNZ_OK) return result;
  const uint64_t dataAt = IsPlausible(raw) ? 0 : TakeLocalSizes(raw);
  if (!IsPlausible(raw)) return ReadGrowing(raw, buffer);
  if (raw.uncompressed_size > MaxEntrySize) return ArchiveTooLarge;
  const uint32_t size = static_cast<uint32_t>(raw.uncompressed_size);
  if (!buffer.Reserve(size_t{size} + 1)) return ArchiveOutOfMemory;
  result = ReadCurrent(raw, buffer.Data(), size, crcLeft, dataAt);
  if (result >= 0) buffer.Data()[result] = '\0';
  return result;
}

bool EntryCrcMatches(const char* data, size_t length) {
  unz_file_info64 raw{};
  return OpenZip && CurrentRecord(raw) == UNZ_OK && libdeflate_crc32(0, data, length) == raw.crc;
}

int ReadEntryWhole(std::vector<char>& buffer) {
  EntryBuffer whole;
  int result = ReadEntryWhole(whole);
  try {
    if (result >= 0)
      buffer.assign(whole.Data(), whole.Data() + result + 1);
    else
      buffer.assign(1, '\0');
  } catch (const std::bad_alloc&) {
    return ArchiveOutOfMemory;
  }
  return result;
}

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

namespace {

// Writes the current entry (its record raw, already opened) to the file at target, replacing a
// file there. A partial file stays on disk with its time and attributes; the result tells the
// caller.
int WriteOpenedEntry(const unz_file_info64& raw, const EntryInfo& info, const std::string& target) {
  HANDLE file = CreateTargetFile(target);
  if (file == INVALID_HANDLE_VALUE) return ArchiveNotOpen;
  int result = CopyEntryToFile(raw, file);
  if (!CloseHandle(file) && result == ArchiveOk) result = ArchiveNotOpen;
  SetFileTimeFromEntry(target, info);
  SetFileAttributesAt(target, info.ExternalAttributes);
  return result;
}

// Whether the current entry can be read, before its target file is made: minizip opens it, or
// its local header's sizes stand in for an impossible claim (TakeLocalSizes).
int OpenCurrentForWriting(unz_file_info64& raw) {
  int result = CurrentRecord(raw);
  if (result != UNZ_OK) return result;
  unz_file_info64 local = raw;
  return !IsPlausible(raw) && TakeLocalSizes(local) != 0 ? UNZ_OK : OpenCurrentEntry(raw, false);
}

}  // namespace

int ExtractEntry(const std::string& folder, bool keepFolders) {
  if (OpenEmpty) return ArchiveBadParameter;
  if (!OpenZip) return ArchiveNotOpen;
  std::string base = folder;
  if (base.empty() || base.back() != '\\') base += '\\';
  MakeFolderPath(base);

  EntryInfo info;
  int result = CurrentEntryInfo(info);
  if (result != UNZ_OK) return result;
  std::string relative = keepFolders ? RelativeTarget(info.Name) : FileNamePart(info.Name);
  if (!IsContainedName(relative)) return ArchiveUnsafeName;
  unz_file_info64 raw{};
  result = OpenCurrentForWriting(raw);
  if (result != UNZ_OK) return result;

  if (keepFolders) {
    std::string subfolder = FolderPart(relative);
    if (!subfolder.empty()) MakeFolderPath(base + subfolder);
    if (!relative.empty() && relative.back() == '\\') return ArchiveOk;  // a folder entry
  }
  return WriteOpenedEntry(raw, info, base + relative);
}

int ExtractEntryAs(const std::string& target) {
  if (OpenEmpty) return ArchiveBadParameter;
  if (!OpenZip) return ArchiveNotOpen;
  EntryInfo info;
  int result = CurrentEntryInfo(info);
  if (result != UNZ_OK) return result;
  unz_file_info64 raw{};
  result = OpenCurrentForWriting(raw);
  if (result != UNZ_OK) return result;
  return WriteOpenedEntry(raw, info, target);
}
