#include "archive/zip_archive.h"

#include <windows.h>

#include <libdeflate.h>
#include <unzip.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>

#include "archive/buffered_file.h"
#include "archive/entry_names.h"
#include "platform/files.h"

// What one open archive keeps: minizip's handle; the archive's file (read straight for an entry's
// compressed bytes) and its size (no entry's data is larger); libdeflate's state and a buffer for
// the compressed bytes; and the current entry's record as last read, with its place in the
// central directory (0: none), so that reading an entry right after GetEntryInfo does not parse
// its record a second time. minizip cannot open an archive whose end record sits at offset 0,
// which is what an archive without entries is; such an archive is open as `empty`, with nothing
// in it.
struct ZipArchive::State {
  unzFile zip = nullptr;
  void* file = nullptr;
  long long bytes = 0;
  bool empty = false;
  libdeflate_decompressor* inflater = nullptr;
  EntryBuffer compressed;
  unz_file_info64 cachedRecord{};
  unsigned long long cachedRecordAt = 0;
  // The stored name and extra field of the record last read with them, kept from entry to entry:
  // a walk or a lookup allocates only for a longer one.
  std::vector<char> storedName = std::vector<char>(500);
  std::vector<char> storedExtra = std::vector<char>(256);
  // Where the archive's own bytes begin in the file (ArchiveStart, reckoned when first needed),
  // and whether minizip has found an entry's data where that start puts them (LocalDataAt).
  uint64_t start = 0;
  bool startKnown = false;
  bool startConfirmed = false;
};

namespace {

using State = ZipArchive::State;

constexpr DWORD CopyBufferSize = 102400;
// Deflate makes at most 1032 bytes of one compressed byte (a 258-byte match in two bits).
constexpr uint64_t MaxDeflateRatio = 1032;
// The first step of the buffer that grows for an entry whose stated size cannot be true.
constexpr size_t FirstGrowingSize = 64 * 1024;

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
int ReadRecord(State& s, unz_file_info64& raw, char* name, uLong nameSize, char* extra = nullptr, uLong extraSize = 0) {
  int result = unzGetCurrentFileInfo64(s.zip, &raw, name, nameSize, extra, extraSize, nullptr, 0);
  s.cachedRecordAt = result == UNZ_OK ? unzGetOffset64(s.zip) : 0;
  if (s.cachedRecordAt != 0) s.cachedRecord = raw;
  return result;
}

// The current entry's record with 64-bit sizes (a ZIP64 field applied).
int CurrentRecord(State& s, unz_file_info64& raw) {
  if (s.cachedRecordAt != 0 && unzGetOffset64(s.zip) == s.cachedRecordAt) {
    raw = s.cachedRecord;
    return UNZ_OK;
  }
  return ReadRecord(s, raw, nullptr, 0);
}

// Reads the current entry's record with its stored name and extra field whole into the state's
// buffers (grown for a longer one and read again, so no name is ever cut).
int ReadNamedRecord(State& s, unz_file_info64& raw) {
  int result = ReadRecord(s, raw, s.storedName.data(), static_cast<uLong>(s.storedName.size()), s.storedExtra.data(),
                          static_cast<uLong>(s.storedExtra.size()));
  if (result != UNZ_OK || (raw.size_filename <= s.storedName.size() && raw.size_file_extra <= s.storedExtra.size()))
    return result;
  s.storedName.resize(std::max<size_t>(s.storedName.size(), raw.size_filename));
  s.storedExtra.resize(std::max<size_t>(s.storedExtra.size(), raw.size_file_extra));
  return ReadRecord(s, raw, s.storedName.data(), static_cast<uLong>(s.storedName.size()), s.storedExtra.data(),
                    static_cast<uLong>(s.storedExtra.size()));
}

std::string_view StoredName(const State& s, const unz_file_info64& raw) {
  return std::string_view(s.storedName.data(), raw.size_filename);
}
std::string_view StoredExtra(const State& s, const unz_file_info64& raw) {
  return std::string_view(s.storedExtra.data(), raw.size_file_extra);
}

// The current entry's information.
int CurrentEntryInfo(State& s, EntryInfo& info) {
  unz_file_info64 raw{};
  int result = ReadNamedRecord(s, raw);
  if (result != UNZ_OK) {
    info = EntryInfo();
    return result;
  }
  info.Name = ProgramEntryName(StoredName(s, raw), raw.flag, StoredExtra(s, raw));
  CopyNumbers(raw, info);
  return UNZ_OK;
}

// Whether the record just read by ReadNamedRecord names the entry `name` (EntryNameIs).
bool RecordNames(const State& s, const unz_file_info64& raw, const std::string& name, bool ignoreCase) {
  return EntryNameIs(StoredName(s, raw), raw.flag, StoredExtra(s, raw), name, ignoreCase);
}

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
  return LittleEndian(bytes.data() + 0, 4) == 0x06054b50 && LittleEndian(bytes.data() + 4, 4) == 0 && LittleEndian(bytes.data() + 8, 4) == 0 &&
         LittleEndian(bytes.data() + 12, 4) == 0 && LittleEndian(bytes.data() + 16, 4) == 0 && LittleEndian(bytes.data() + 20, 2) == size - EndRecordSize;
}

bool IsPlausible(const unz_file_info64& raw) {
  return IsPlausibleSize(static_cast<uint32_t>(raw.compression_method), raw.compressed_size, raw.uncompressed_size);
}

// Opens the current entry for reading, refusing methods other than stored and deflated
// (minizip would hand out bzip2 data undecoded). With `compressedBytes` the entry's bytes are
// read as stored; minizip checks the local header against the central record either way.
int OpenCurrentEntry(State& s, const unz_file_info64& raw, bool compressedBytes) {
  if (raw.compression_method != 0 && raw.compression_method != Z_DEFLATED) return ArchiveBadZip;
  return unzOpenCurrentFile2(s.zip, nullptr, nullptr, compressedBytes ? 1 : 0);
}

// libdeflate takes deflated entries whose stated size is true and small enough to hold. No
// deflate stream of such an entry is twice its size, nor larger than the archive.
bool SuitsWholeInflate(State& s, const unz_file_info64& raw) {
  return raw.compression_method == Z_DEFLATED && raw.uncompressed_size > 0 && raw.uncompressed_size <= MaxEntrySize &&
         IsPlausible(raw) && raw.compressed_size > 0 && raw.compressed_size <= 2 * uint64_t{MaxEntrySize} &&
         raw.compressed_size <= static_cast<uint64_t>(s.bytes);
}

// Reads an entry whole straight from the archive file, its data starting at `at`: copied when
// stored, inflated by libdeflate in one call when deflated, into `into`, which holds its stated
// size. That size, ArchiveCrcError, or another negative result. With crcLeft the CRC is not
// checked here, and *crcLeft is set.
int ReadDataAt(State& s, const unz_file_info64& raw, uint64_t at, char* into, bool* crcLeft) {
  const unsigned packed = static_cast<unsigned>(raw.compressed_size);
  const size_t size = static_cast<size_t>(raw.uncompressed_size);
  if (raw.compression_method == 0) {
    if (packed != size || ReadFileAt(s.file, at, into, size) != size) return ArchiveBadZip;
  } else {
    if (!s.compressed.Reserve(packed)) return ArchiveOutOfMemory;
    // Straight from the file: minizip would copy the bytes through its own buffer twice.
    if (ReadFileAt(s.file, at, s.compressed.Data(), packed) != packed) return ArchiveBadZip;
    if (!s.inflater && !(s.inflater = libdeflate_alloc_decompressor())) return ArchiveOutOfMemory;
    if (libdeflate_deflate_decompress(s.inflater, s.compressed.Data(), packed, into, size, nullptr) != LIBDEFLATE_SUCCESS)
      return ArchiveDataError;
  }
  if (crcLeft) {
    *crcLeft = true;
    return static_cast<int>(size);
  }
  return libdeflate_crc32(0, into, size) == raw.crc ? static_cast<int>(size) : ArchiveCrcError;
}

// The offset in tail of the last end record's signature, or npos.
size_t EndRecordIn(const std::string& tail) {
  constexpr size_t EndRecordSize = 22;
  if (tail.size() < EndRecordSize) return std::string::npos;
  for (size_t at = tail.size() - EndRecordSize + 1; at-- > 0;)
    if (LittleEndian(tail.data() + at, 4) == 0x06054b50) return at;
  return std::string::npos;
}

// Where the archive's own bytes begin in its file: past what is put before it (a self-extracting
// stub), as minizip reckons it from the end record (0 for a ZIP64 end record, whose offsets this
// does not read).
uint64_t ArchiveStart(State& s) {
  constexpr size_t EndRecordSize = 22, Tail = EndRecordSize + 0xFFFF;
  const uint64_t size = static_cast<uint64_t>(s.bytes);
  const size_t length = static_cast<size_t>(std::min<uint64_t>(size, Tail));
  std::string tail(length, '\0');
  if (length < EndRecordSize || ReadFileAt(s.file, size - length, &tail[0], length) != length) return 0;
  const size_t at = EndRecordIn(tail);
  if (at == std::string::npos) return 0;
  const uint64_t directorySize = LittleEndian(tail.data() + at + 12, 4), directoryAt = LittleEndian(tail.data() + at + 16, 4);
  const uint64_t end = size - length + at;
  return directoryAt == 0xFFFFFFFFu || directoryAt + directorySize > end ? 0 : end - directoryAt - directorySize;
}

// ArchiveStart, reckoned once per open archive.
uint64_t StartOf(State& s) {
  if (!s.startKnown) s.start = ArchiveStart(s);
  s.startKnown = true;
  return s.start;
}

constexpr size_t CentralRecordSize = 46, LocalHeaderSize = 30;

// Reads the current entry's central record and its local header with the archive's own reads,
// each with its signature, the local header with the entry's method; false when either is not
// there. `header` is where the local header lies in the file.
bool ReadOwnHeaders(State& s, const unz_file_info64& raw, char* central, char* local, uint64_t& header) {
  const uint64_t start = StartOf(s);
  if (ReadFileAt(s.file, start + unzGetOffset64(s.zip), central, CentralRecordSize) != CentralRecordSize ||
      LittleEndian(central, 4) != 0x02014b50)
    return false;
  header = start + LittleEndian(central + 42, 4);
  return ReadFileAt(s.file, header, local, LocalHeaderSize) == LocalHeaderSize &&
         LittleEndian(local, 4) == 0x04034b50 && LittleEndian(local + 8, 2) == raw.compression_method;
}

// An entry whose central record claims 0xFFFFFFFF bytes (a ZIP64 size without its ZIP64 field)
// while its local header holds sizes that can be true, as a faulty writer leaves it: the local
// sizes go into raw, and the result is where the entry's data begins (0 when the local header is
// no help). minizip cannot open such an entry, as its local header disagrees with the record.
uint64_t TakeLocalSizes(State& s, unz_file_info64& raw) {
  if (raw.uncompressed_size != 0xFFFFFFFFu && raw.compressed_size != 0xFFFFFFFFu) return 0;
  char central[CentralRecordSize], local[LocalHeaderSize];
  uint64_t header = 0;
  if (!ReadOwnHeaders(s, raw, central, local, header) || (LittleEndian(local + 6, 2) & 8) != 0) return 0;
  const uint64_t compressed = LittleEndian(local + 18, 4), uncompressed = LittleEndian(local + 22, 4);
  const uint64_t data = header + LocalHeaderSize + LittleEndian(local + 26, 2) + LittleEndian(local + 28, 2);
  if (compressed == 0xFFFFFFFFu || !IsPlausibleSize(static_cast<uint32_t>(raw.compression_method), compressed,
                                                    uncompressed) ||
      data + compressed > static_cast<uint64_t>(s.bytes))
    return 0;
  raw.compressed_size = compressed;
  raw.uncompressed_size = uncompressed;
  return data;
}

// Where the current entry's data begin, found with the archive's own reads, when its local
// header passes every check minizip makes before it opens an entry
// (unz64local_CheckCurrentFileCoherencyHeader): signature, method and name length, and unless a
// data descriptor follows the data (flag bit 3), CRC and sizes (a size of 0xFFFFFFFF stands for
// a ZIP64 one and is not compared). 0 when a check fails, when the header's offset is in a ZIP64
// field, or when the central record read does not agree with minizip's on method, CRC and name
// length (the archive's start is not where it was reckoned): minizip is then to open the entry.
uint64_t LocalDataAt(State& s, const unz_file_info64& raw) {
  char central[CentralRecordSize], local[LocalHeaderSize];
  uint64_t header = 0;
  if (!ReadOwnHeaders(s, raw, central, local, header) || LittleEndian(central + 10, 2) != raw.compression_method ||
      LittleEndian(central + 16, 4) != raw.crc || LittleEndian(central + 28, 2) != raw.size_filename ||
      LittleEndian(central + 42, 4) == 0xFFFFFFFFu || LittleEndian(local + 26, 2) != raw.size_filename)
    return 0;
  auto sizeAgrees = [](uint32_t stated, uint64_t recorded) { return stated == 0xFFFFFFFFu || stated == recorded; };
  const bool described = (LittleEndian(local + 6, 2) & 8) != 0;
  if (!described && (LittleEndian(local + 14, 4) != raw.crc ||
                     !sizeAgrees(LittleEndian(local + 18, 4), raw.compressed_size) ||
                     !sizeAgrees(LittleEndian(local + 22, 4), raw.uncompressed_size)))
    return 0;
  return header + LocalHeaderSize + raw.size_filename + LittleEndian(local + 28, 2);
}

// Inflates the current entry in one call (ReadDataAt); when libdeflate cannot, the caller reads
// with minizip, which reports the fault as it always has. Opening an entry with minizip allocates
// its state and a 16 KB buffer, and under Wine every allocation of every thread waits for the
// heap's one lock: once minizip has found one entry's data where LocalDataAt finds them, the
// archive's start is confirmed and LocalDataAt finds the others. Where it finds none, minizip
// opens the entry, so a damaged header fails as it always has.
int InflateWhole(State& s, const unz_file_info64& raw, char* into, bool* crcLeft) {
  uint64_t at = s.startConfirmed ? LocalDataAt(s, raw) : 0;
  if (at == 0) {
    int result = OpenCurrentEntry(s, raw, true);
    if (result != UNZ_OK) return result;
    at = unzGetCurrentFileZStreamPos64(s.zip);
    s.startConfirmed = s.startConfirmed || LocalDataAt(s, raw) == at;
  }
  return ReadDataAt(s, raw, at, into, crcLeft);
}

// One read of up to size bytes of the current entry (ReadEntry). A read that takes an entry
// whole is CRC-checked, unless that is left to the caller (crcLeft, as InflateWhole).
// An entry whose data lies at dataAt (TakeLocalSizes) is read whole from there, never by minizip.
int ReadCurrent(State& s, const unz_file_info64& raw, char* into, uint32_t size, bool* crcLeft = nullptr, uint64_t dataAt = 0) {
  if (crcLeft) *crcLeft = false;
  if (dataAt != 0 && size >= raw.uncompressed_size) return ReadDataAt(s, raw, dataAt, into, crcLeft);
  if (size >= raw.uncompressed_size && SuitsWholeInflate(s, raw)) {
    int result = InflateWhole(s, raw, into, crcLeft);
    if (result >= 0 || result == ArchiveCrcError) return result;
  }
  int result = OpenCurrentEntry(s, raw, false);
  if (result != UNZ_OK) return result;
  result = unzReadCurrentFile(s.zip, into, size);
  // minizip checks the CRC on closing, once the entry has been read to its end.
  if (result > 0 && unzeof(s.zip) == 1 && unzCloseCurrentFile(s.zip) == UNZ_CRCERROR) return ArchiveCrcError;
  return result;
}

// Reads an entry whose stated size cannot be true into a buffer that doubles as it fills, up to
// MaxEntrySize, and checks what it holds against the entry's CRC.
int ReadGrowing(State& s, const unz_file_info64& raw, EntryBuffer& buffer) {
  int result = OpenCurrentEntry(s, raw, false);
  if (result != UNZ_OK) return result;
  size_t filled = 0, capacity = FirstGrowingSize;
  for (;;) {
    if (filled == capacity) capacity = std::min(2 * capacity, size_t{MaxEntrySize} + 1);
    if (!buffer.Reserve(capacity + 1, filled)) return ArchiveOutOfMemory;  // + 1: the zero byte
    result = unzReadCurrentFile(s.zip, buffer.Data() + filled, static_cast<unsigned>(capacity - filled));
    if (result < 0) return result;
    if (result == 0) break;
    filled += static_cast<size_t>(result);
    if (filled > MaxEntrySize) return ArchiveTooLarge;
  }
  buffer.Data()[filled] = '\0';
  return libdeflate_crc32(0, buffer.Data(), filled) == raw.crc ? static_cast<int>(filled) : ArchiveCrcError;
}

// Streams the current entry through one buffer to write, checking its CRC at the end.
int StreamThroughBuffer(State& s, const unz_file_info64& raw, const std::function<bool(const char*, size_t)>& write) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[CopyBufferSize]);
  if (!buffer) return ArchiveNotOpen;
  int result = OpenCurrentEntry(s, raw, false);
  if (result != UNZ_OK) return result;
  uint32_t crc = 0;
  while ((result = unzReadCurrentFile(s.zip, buffer.get(), CopyBufferSize)) > 0) {
    crc = libdeflate_crc32(crc, buffer.get(), static_cast<size_t>(result));
    if (!write(buffer.get(), static_cast<size_t>(result))) return ArchiveNotOpen;
  }
  return result == 0 && crc != raw.crc ? ArchiveCrcError : result;
}

// Goes to the entry's place when the entry there still has its name. The archive file may have
// been replaced since the walk that took the place.
bool GoToNamedPlace(State& s, const EntryRef& entry) {
  if (!entry.Place.Known) return false;
  unz64_file_pos position{entry.Place.DirectoryOffset, entry.Place.Number};
  unz_file_info64 raw{};
  return unzGoToFilePos64(s.zip, &position) == UNZ_OK && ReadNamedRecord(s, raw) == UNZ_OK &&
         RecordNames(s, raw, entry.Name, false);
}

// Walks the central directory for the name. Each stored name is compared as GetEntryInfo delivers
// it, so whatever the tree lists is found, even names stored with '\' or with OEM bytes that do
// not survive a round trip through ANSI. An exact match wins over an earlier one in another letter
// case: of "LibA/Core.pb" and "Liba/Core.pb", each name leads to its own entry.
bool GoToNamedEntry(State& s, const std::string& name) {
  unz64_file_pos folded{};
  bool foldedFound = false;
  for (int result = unzGoToFirstFile(s.zip); result == UNZ_OK; result = unzGoToNextFile(s.zip)) {
    unz_file_info64 raw{};
    if (ReadNamedRecord(s, raw) != UNZ_OK) break;
    if (RecordNames(s, raw, name, false)) return true;
    if (!foldedFound && RecordNames(s, raw, name, true))
      foldedFound = unzGetFilePos64(s.zip, &folded) == UNZ_OK;
  }
  return foldedFound && unzGoToFilePos64(s.zip, &folded) == UNZ_OK;
}

}  // namespace

ZipArchive::ZipArchive() : state_(new State) {}

ZipArchive::~ZipArchive() { Close(); }

bool ZipArchive::Open(const std::string& path) {
  Close();
  State& s = *state_;
  zlib_filefunc64_def functions = BufferedReadFunctions(&s.file);
  s.zip = unzOpen2_64(path.c_str(), &functions);
  if (!s.zip) s.file = nullptr;  // minizip has closed it again
  s.empty = !s.zip && IsEmptyZip(path);
  s.bytes = s.zip ? FileSizeOf(path) : 0;
  return s.zip != nullptr || s.empty;
}

void ZipArchive::Close() {
  State& s = *state_;
  if (s.zip) unzClose(s.zip);
  if (s.inflater) libdeflate_free_decompressor(s.inflater);
  s = State();
}

bool ZipArchive::IsOpen() const { return state_->zip != nullptr || state_->empty; }

int ZipArchive::EntryState() const {
  if (state_->empty) return ArchiveBadParameter;
  return state_->zip ? ArchiveOk : ArchiveNotOpen;
}

// The codes below for an empty archive are the ones minizip gives when it walks past the end.
int ZipArchive::GetArchiveInfo(ArchiveInfo& info) {
  State& s = *state_;
  if (s.empty) {
    info = ArchiveInfo();
    return ArchiveOk;
  }
  if (!s.zip) return ArchiveNotOpen;
  unz_global_info global{};
  int result = unzGetGlobalInfo(s.zip, &global);
  info.EntryCount = global.number_entry;
  info.CommentLength = global.size_comment;
  return result;
}

int ZipArchive::GoToFirstEntry() {
  State& s = *state_;
  if (s.empty) return ArchiveEndOfList;
  return s.zip ? unzGoToFirstFile(s.zip) : ArchiveNotOpen;
}

int ZipArchive::GoToNextEntry() {
  State& s = *state_;
  if (s.empty) return ArchiveEndOfList;
  return s.zip ? unzGoToNextFile(s.zip) : ArchiveNotOpen;
}

int ZipArchive::GetEntryInfo(EntryInfo& info) {
  State& s = *state_;
  if (s.empty) {
    info = EntryInfo();
    return ArchiveBadParameter;
  }
  if (!s.zip) return ArchiveNotOpen;
  return CurrentEntryInfo(s, info);
}

int ZipArchive::GetEntryPlace(EntryPlace& place) {
  State& s = *state_;
  place = EntryPlace();
  if (s.empty) return ArchiveBadParameter;
  if (!s.zip) return ArchiveNotOpen;
  unz64_file_pos position{};
  int result = unzGetFilePos64(s.zip, &position);
  if (result != UNZ_OK) return result;
  place.DirectoryOffset = position.pos_in_zip_directory;
  place.Number = position.num_of_file;
  place.Known = true;
  return ArchiveOk;
}

int ZipArchive::LocateEntry(const std::string& name) { return LocateEntry(EntryRef(name)); }

int ZipArchive::LocateEntry(const EntryRef& entry) {
  State& s = *state_;
  if (!s.zip && !s.empty) return ArchiveNotOpen;
  if (entry.Name.size() > MaxEntryName) return ArchiveBadParameter;
  if (s.empty) return ArchiveEndOfList;
  unz64_file_pos saved{};
  bool restorable = unzGetFilePos64(s.zip, &saved) == UNZ_OK;
  if (GoToNamedPlace(s, entry) || GoToNamedEntry(s, entry.Name)) return ArchiveOk;
  if (restorable) unzGoToFilePos64(s.zip, &saved);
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

OpenFault ClassifyUnopenable(const std::string& head, const std::string& tail) {
  if (EndRecordIn(tail) != std::string::npos) return OpenFault::DamagedDirectory;
  // A local header or a spanned archive's marker: the start of a zip archive.
  const bool zipStart = head.size() >= 4 && (LittleEndian(head.data(), 4) == 0x04034b50 ||
                                             LittleEndian(head.data(), 4) == 0x08074b50);
  return zipStart ? OpenFault::NoCentralDirectory : OpenFault::NotZip;
}

OpenFault WhyNotOpened(const std::string& path) {
  constexpr size_t Tail = 22 + 0xFFFF;
  HANDLE file = CreateFileAt(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return OpenFault::Unreadable;
  LARGE_INTEGER size{};
  std::string head(4, '\0'), tail;
  DWORD read = 0;
  bool ok = GetFileSizeEx(file, &size) && ReadFile(file, &head[0], 4, &read, nullptr);
  head.resize(ok ? read : 0);
  if (ok) {
    tail.assign(static_cast<size_t>(std::min<LONGLONG>(size.QuadPart, Tail)), '\0');
    LARGE_INTEGER at;
    at.QuadPart = size.QuadPart - static_cast<LONGLONG>(tail.size());
    ok = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
         ReadFile(file, &tail[0], static_cast<DWORD>(tail.size()), &read, nullptr) && read == tail.size();
  }
  CloseHandle(file);
  return ok ? ClassifyUnopenable(head, tail) : OpenFault::Unreadable;
}

bool IsPlausibleSize(uint32_t method, uint64_t compressedSize, uint64_t uncompressedSize) {
  if (uncompressedSize == 0xFFFFFFFFu) return false;
  return method != Z_DEFLATED || uncompressedSize <= (compressedSize + 1) * MaxDeflateRatio;
}

int ZipArchive::ReadEntry(void* buffer, uint32_t size) {
  State& s = *state_;
  int result = EntryState();
  if (result != ArchiveOk) return result;
  unz_file_info64 raw{};
  result = CurrentRecord(s, raw);
  if (result != UNZ_OK) return result;
  const uint64_t dataAt = IsPlausible(raw) ? 0 : TakeLocalSizes(s, raw);
  return ReadCurrent(s, raw, static_cast<char*>(buffer), size, nullptr, dataAt);
}

int ZipArchive::ReadEntryWhole(EntryBuffer& buffer, bool* crcLeft) {
  State& s = *state_;
  int result = EntryState();
  if (result != ArchiveOk) return result;
  unz_file_info64 raw{};
  result = CurrentRecord(s, raw);
  if (result != UNZ_OK) return result;
  const uint64_t dataAt = IsPlausible(raw) ? 0 : TakeLocalSizes(s, raw);
  if (!IsPlausible(raw)) return ReadGrowing(s, raw, buffer);
  if (raw.uncompressed_size > MaxEntrySize) return ArchiveTooLarge;
  const uint32_t size = static_cast<uint32_t>(raw.uncompressed_size);
  if (!buffer.Reserve(size_t{size} + 1)) return ArchiveOutOfMemory;
  result = ReadCurrent(s, raw, buffer.Data(), size, crcLeft, dataAt);
  if (result >= 0) buffer.Data()[result] = '\0';
  return result;
}

bool ZipArchive::EntryCrcMatches(const char* data, size_t length) {
  State& s = *state_;
  unz_file_info64 raw{};
  return s.zip && CurrentRecord(s, raw) == UNZ_OK && libdeflate_crc32(0, data, length) == raw.crc;
}

int ZipArchive::ReadEntryWhole(std::vector<char>& buffer) {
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

// Whether the current entry can be read, before its target file is made: minizip opens it, or
// its local header's sizes stand in for an impossible claim (TakeLocalSizes).
int ZipArchive::CheckCurrentReadable() {
  State& s = *state_;
  unz_file_info64 raw{};
  int result = CurrentRecord(s, raw);
  if (result != UNZ_OK) return result;
  unz_file_info64 local = raw;
  return !IsPlausible(raw) && TakeLocalSizes(s, local) != 0 ? UNZ_OK : OpenCurrentEntry(s, raw, false);
}

// Read whole where the stated size allows, otherwise streamed.
int ZipArchive::StreamCurrent(const std::function<bool(const char*, size_t)>& write) {
  State& s = *state_;
  unz_file_info64 raw{};
  int result = CurrentRecord(s, raw);
  if (result != UNZ_OK) return result;
  EntryBuffer whole;
  const uint64_t dataAt = IsPlausible(raw) ? 0 : TakeLocalSizes(s, raw);
  const uint32_t size = static_cast<uint32_t>(raw.uncompressed_size);
  if (!IsPlausible(raw) || raw.uncompressed_size > MaxEntrySize || !whole.Reserve(size_t{size} + 1))
    return StreamThroughBuffer(s, raw, write);
  result = ReadCurrent(s, raw, whole.Data(), size, nullptr, dataAt);
  if (result < 0) return result;
  return write(whole.Data(), static_cast<size_t>(result)) ? ArchiveOk : ArchiveNotOpen;
}
