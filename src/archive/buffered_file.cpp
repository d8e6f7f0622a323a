/*
 * Supplies minizip with read-only callbacks over a Win32 file handle. Opening creates one state
 * object that minizip passes back as the stream to each later callback, until closing frees it.
 * Seeking only changes a position kept in that object; reading copies from whichever window covers
 * the position, refills one on a miss, or bypasses both for a large request. ReadFileAt drives the
 * same reading path by moving the position briefly, so it shares the windows and the error flag
 * with minizip.
 */
#include "archive/buffered_file.h"

#include <windows.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr size_t BufferSize = 64 * 1024;

struct Window {
  ZPOS64_T start = 0;
  size_t length = 0;
  // Value of the file's use counter when this window last served bytes; 0 means never, so unused
  // windows are filled first.
  unsigned lastUse = 0;
  std::vector<char> bytes;
  // A window with length 0 holds nothing, which covers both a fresh window and one whose refill
  // failed.
  bool Holds(ZPOS64_T position) const { return position >= start && position < start + length; }
};

struct BufferedFile {
  HANDLE handle = INVALID_HANDLE_VALUE;
  // Taken once at opening; reads stop here and seeks from the end count from it.
  ZPOS64_T size = 0;
  ZPOS64_T position = 0;
  // Set by a failed system call and never cleared while the file is open.
  bool failed = false;
  Window windows[2];
  unsigned uses = 0;
};

// Reads at offset straight from the file; the number of bytes read.
size_t ReadAt(BufferedFile& file, ZPOS64_T offset, char* into, size_t count) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);
  DWORD read = 0;
  // Every read sets the handle's own position first, so that position carries no meaning between
  // calls.
  if (!SetFilePointerEx(file.handle, at, nullptr, FILE_BEGIN) ||
      !ReadFile(file.handle, into, static_cast<DWORD>(count), &read, nullptr)) {
    file.failed = true;
    return 0;
  }
  return read;
}

voidpf ZCALLBACK Open(voidpf opened, const void* name, int mode) {
  if (!name || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  // Sharing as the C library's fopen does, so an archive another program holds open can be read.
  HANDLE handle = CreateFileA(static_cast<const char*>(name), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER size;
  BufferedFile* file = new (std::nothrow) BufferedFile;
  if (!file || !GetFileSizeEx(handle, &size)) {
    delete file;
    CloseHandle(handle);
    return nullptr;
  }
  file->handle = handle;
  file->size = static_cast<ZPOS64_T>(size.QuadPart);
  // Written only on success; the recorded pointer is valid until Close deletes the object.
  if (opened) *static_cast<void**>(opened) = file;
  return file;
}

uLong ZCALLBACK Read(voidpf, voidpf stream, void* into, uLong count) {
  BufferedFile& file = *static_cast<BufferedFile*>(stream);
  char* out = static_cast<char*>(into);
  uLong done = 0;
  while (done < count && file.position < file.size) {
    Window* window = file.windows[0].Holds(file.position)   ? &file.windows[0]
                     : file.windows[1].Holds(file.position) ? &file.windows[1]
                                                            : nullptr;
    if (!window) {
      size_t rest = count - done;
      // With 1,000 buffered bytes left and 200,000 wanted, the first pass copies 1,000 and the
      // next reads 199,000 directly.
      if (rest >= BufferSize) {  // large reads (entry data) go straight through
        size_t read = ReadAt(file, file.position, out + done, rest);
        file.position += read;
        done += static_cast<uLong>(read);
        if (read < rest) break;
        continue;
      }
      // The buffer used longer ago moves here.
      window = file.windows[0].lastUse <= file.windows[1].lastUse ? &file.windows[0] : &file.windows[1];
      if (window->bytes.empty()) window->bytes.resize(BufferSize);
      window->start = file.position;
      window->length = ReadAt(file, file.position, window->bytes.data(), BufferSize);
      if (window->length == 0) break;
    }
    window->lastUse = ++file.uses;
    size_t offset = static_cast<size_t>(file.position - window->start);
    // With a window starting at 1,000 and holding 65,536 bytes, position 66,000 gives offset
    // 65,000 and leaves 536 to take; the loop fetches any remainder.
    size_t take = window->length - offset;
    if (take > count - done) take = count - done;
    std::memcpy(out + done, window->bytes.data() + offset, take);
    file.position += take;
    done += static_cast<uLong>(take);
  }
  return done;
}

uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) { return static_cast<BufferedFile*>(stream)->position; }

long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  BufferedFile& file = *static_cast<BufferedFile*>(stream);
  ZPOS64_T base;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = file.position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = file.size; break;
    default: return -1;
  }
  // A position past the end is allowed, as with fseek; reading there gives nothing.
  file.position = base + offset;
  return 0;
}

int ZCALLBACK Close(voidpf, voidpf stream) {
  BufferedFile* file = static_cast<BufferedFile*>(stream);
  CloseHandle(file->handle);
  delete file;
  return 0;
}

int ZCALLBACK Error(voidpf, voidpf stream) { return static_cast<BufferedFile*>(stream)->failed ? 1 : 0; }

}  // namespace

size_t ReadFileAt(void* file, uint64_t offset, char* into, size_t count) {
  BufferedFile& buffered = *static_cast<BufferedFile*>(file);
  // minizip relies on its position between calls, so it is put back even after a short read.
  const ZPOS64_T kept = buffered.position;
  buffered.position = offset;
  size_t read = Read(nullptr, file, into, static_cast<uLong>(count));
  buffered.position = kept;
  return read;
}

zlib_filefunc64_def BufferedReadFunctions(void** opened) {
  zlib_filefunc64_def functions{};
  // minizip hands this pointer to Open as its first argument, so it must still be valid when the
  // archive is opened.
  functions.opaque = opened;
  functions.zopen64_file = Open;
  functions.zread_file = Read;
  functions.zwrite_file = Write;
  functions.ztell64_file = Tell;
  functions.zseek64_file = Seek;
  functions.zclose_file = Close;
  functions.zerror_file = Error;
  return functions;
}
