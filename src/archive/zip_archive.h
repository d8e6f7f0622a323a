// Reading zip archives (over minizip, with libdeflate for whole entries): ZipArchive, one open
// archive with one current entry; callers open, walk or locate, read or extract, close. An
// object shares nothing with another: threads that read at once each use their own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct EntryInfo {
  uint32_t VersionMadeBy = 0;
  uint32_t VersionNeeded = 0;
  uint32_t Flag = 0;
  uint32_t CompressionMethod = 0;
  uint32_t DosDate = 0;
  uint32_t Crc = 0;
  uint32_t CompressedSize = 0;
  uint32_t UncompressedSize = 0;
  uint32_t NameLength = 0;
  uint32_t ExtraLength = 0;
  uint32_t CommentLength = 0;
  uint32_t DiskNumberStart = 0;
  uint32_t InternalAttributes = 0;
  uint32_t ExternalAttributes = 0;
  uint32_t Seconds = 0;  // 0-58
  uint32_t Minutes = 0;
  uint32_t Hours = 0;
  uint32_t Day = 0;      // 1-31
  uint32_t Month = 0;    // 0-11
  uint32_t Year = 0;     // 1980-2107
  std::string Name;      // UTF-8, '\' as separator
};

struct ArchiveInfo {
  uint32_t EntryCount = 0;
  uint32_t CommentLength = 0;
};

enum ArchiveResult : int {
  ArchiveOk = 0,
  ArchiveNotOpen = -1,      // also a file read/write error
  ArchiveDataError = -3,    // the compressed data cannot be inflated (zlib's code)
  ArchiveOutOfMemory = -4,  // zlib's code for a failed allocation
  ArchiveEndOfList = -100,
  ArchiveBadParameter = -102,
  ArchiveBadZip = -103,
  ArchiveCrcError = -105,     // the data read whole does not match its CRC
  ArchiveTooLarge = -106,     // the entry claims more than MaxEntrySize bytes
  ArchiveUnsafeName = -107,   // extracting would leave the target folder
};

// No entry is held in memory beyond this size: templates are text (the largest real ones are
// about 1 MB), and a hostile size claim must not turn into a gigabyte allocation. An entry
// whose stated size cannot be true is read into a buffer that grows up to this bound.
constexpr uint32_t MaxEntrySize = 64u * 1024 * 1024;
// The longest name a zip record can hold; LocateEntry refuses longer ones (ArchiveBadParameter).
constexpr size_t MaxEntryName = 0xFFFF;

// Where an entry's record lies in the central directory, as a walk met it. Going back there
// needs no lookup by name; it holds for the archive file as it was when the place was taken.
struct EntryPlace {
  uint64_t DirectoryOffset = 0;
  uint64_t Number = 0;  // the entry's number in the walk
  bool Known = false;
  bool operator==(const EntryPlace& other) const {
    return Known == other.Known && DirectoryOffset == other.DirectoryOffset && Number == other.Number;
  }
  bool operator!=(const EntryPlace& other) const { return !(*this == other); }
};

// One entry as a walk met it: its name as GetEntryInfo delivers it and its place.
struct EntryRef {
  EntryRef() = default;
  explicit EntryRef(std::string name, EntryPlace place = EntryPlace()) : Name(std::move(name)), Place(place) {}
  std::string Name;
  EntryPlace Place;  // not Known for an entry named by text only
};

// Memory for whole entries. Reused across entries it only grows and is never zero-filled, so a
// search over thousands of templates allocates once per new largest one.
class EntryBuffer {
 public:
  char* Data() { return bytes_.get(); }
  const char* Data() const { return bytes_.get(); }
  // Room for at least count bytes, the first `keep` of the present ones kept; false when
  // memory runs out (the buffer is then as it was).
  bool Reserve(size_t count, size_t keep = 0);

 private:
  std::unique_ptr<char[]> bytes_;
  size_t capacity_ = 0;
};

// Whether an entry's stated size can be true: not the 0xFFFFFFFF that stands for a ZIP64 size
// without its ZIP64 field, and for deflate not more than its compressed size can make.
bool IsPlausibleSize(uint32_t method, uint64_t compressedSize, uint64_t uncompressedSize);

// Why an archive could not be opened, for the user (WhyNotOpened).
enum class OpenFault {
  Unreadable,          // the file cannot be read at all (missing, locked, a folder)
  NotZip,              // nothing of a zip archive: no zip signature at its start, no end record
  NoCentralDirectory,  // it begins as a zip archive, but its end is gone (a truncated download)
  DamagedDirectory,    // it has an end record, but the central directory it points to is unusable
};
// What a file's first bytes (up to 4) and its last ones (up to 64 KB + 22) say of it, once
// ZipArchive::Open has refused it.
OpenFault ClassifyUnopenable(const std::string& head, const std::string& tail);
// The same for the file at path.
OpenFault WhyNotOpened(const std::string& path);

class ZipArchive {
 public:
  ZipArchive();
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Closes what is open and opens the archive at path (UTF-8); false when it is no archive.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const;
  int GetArchiveInfo(ArchiveInfo& info);
  int GoToFirstEntry();
  int GoToNextEntry();
  // Names of any length are delivered whole.
  int GetEntryInfo(EntryInfo& info);
  // The place of the current entry.
  int GetEntryPlace(EntryPlace& place);
  // Makes current the first entry whose name, as GetEntryInfo delivers it, equals name byte for
  // byte ('/' and '\' count as one); only when there is none, the first that equals it with
  // ASCII letters in any case. -100 leaves the current entry unchanged.
  int LocateEntry(const std::string& name);
  // Goes straight to the entry's place when the entry found there still has its name (exact,
  // either separator); otherwise, as when the archive has changed since the walk,
  // LocateEntry(entry.Name).
  int LocateEntry(const EntryRef& entry);

  // Opens the current entry and reads up to size bytes once: bytes read, 0 at end, or a negative
  // code. When that read takes the entry whole, its CRC is checked (ArchiveCrcError).
  int ReadEntry(void* buffer, uint32_t size);
  // Reads the current entry whole into buffer, followed by a zero byte: the number of bytes, or
  // a negative code (ArchiveTooLarge, ArchiveOutOfMemory, ArchiveCrcError, read errors). An entry
  // whose stated size cannot be true is read all the same, up to MaxEntrySize, and CRC-checked;
  // so is one whose central record claims 0xFFFFFFFF bytes while its local header holds sizes
  // that can be true (those are taken). With crcLeft, the CRC check of an entry inflated by
  // libdeflate may be left to the caller, who is told so in *crcLeft and then asks
  // EntryCrcMatches before relying on the bytes: the search checks only the templates that hold
  // its words.
  int ReadEntryWhole(EntryBuffer& buffer, bool* crcLeft = nullptr);
  // Whether the length bytes at data match the current entry's CRC.
  bool EntryCrcMatches(const char* data, size_t length);
  // The same into a vector, resized to the bytes read + 1 (1 after a failure).
  int ReadEntryWhole(std::vector<char>& buffer);
  // Writes the current entry into folder (created when missing), below its own folders when
  // keepFolders is set (a drive the name was stored with, "C:\", is cut). Names that would land
  // outside folder are refused (ArchiveUnsafeName). An entry of any size is written: what is not
  // read whole streams through one small buffer. (extraction.cpp)
  int ExtractEntry(const std::string& folder, bool keepFolders);
  // Writes the current entry to the file at target, whatever the entry's own name (a file there
  // is replaced), with the entry's time and attributes.
  int ExtractEntryAs(const std::string& target);

 private:
  // What extraction takes from reading: whether the current entry can be read at all (before a
  // file is made for it), and all its bytes, CRC-checked, handed to write in pieces (false from
  // write stops with ArchiveNotOpen); 0 when all of it went and matched its CRC.
  int CheckCurrentReadable();
  int StreamCurrent(const std::function<bool(const char*, size_t)>& write);
  // ArchiveOk while an archive with entries is open, else what every entry operation returns.
  int EntryState() const;
  int WriteCurrentTo(const EntryInfo& info, const std::string& target);

 public:
  struct State;  // minizip's and libdeflate's state, known only where the reading is done

 private:
  std::unique_ptr<State> state_;
};
