#include "archive/buffered_file.h"

#include <windows.h>

#include <cstring>
#include <new>
#include <vector>

#include "platform/files.h"

namespace {

constexpr size_t BufferSize = 64 * 1024;

struct BufferedFile {
  HANDLE handle = INVALID_HANDLE_VALUE;
  ZPOS64_T size = 0;
  ZPOS64_T position = 0;
  ZPOS64_T bufferStart = 0;
  size_t bufferLength = 0;
  bool failed = false;
  std::vector<char> buffer;
};

// Reads at offset straight from the file; the number of bytes read.
size_t ReadAt(BufferedFile& file, ZPOS64_T offset, char* into, size_t count) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);
  DWORD read = 0;
  if (!SetFilePointerEx(file.handle, at, nullptr, FILE_BEGIN) ||
      !ReadFile(file.handle, into, static_cast<DWORD>(count), &read, nullptr)) {
    file.failed = true;
    return 0;
  }
  return read;
}

voidpf ZCALLBACK Open(voidpf, const void* name, int mode) {
  if (!name || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  // Sharing as the C library's fopen does, so an archive another program holds open can be read.
  HANDLE handle = CreateFileAt(static_cast<const char*>(name), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               OPEN_EXISTING);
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
  return file;
}

uLong ZCALLBACK Read(voidpf, voidpf stream, void* into, uLong count) {
  BufferedFile& file = *static_cast<BufferedFile*>(stream);
  char* out = static_cast<char*>(into);
  uLong done = 0;
  while (done < count && file.position < file.size) {
    bool inBuffer = file.position >= file.bufferStart && file.position < file.bufferStart + file.bufferLength;
    if (!inBuffer) {
      size_t rest = count - done;
      if (rest >= BufferSize) {  // large reads (entry data) go straight through
        size_t read = ReadAt(file, file.position, out + done, rest);
        file.position += read;
        done += static_cast<uLong>(read);
        if (read < rest) break;
        continue;
      }
      if (file.buffer.empty()) file.buffer.resize(BufferSize);
      file.bufferStart = file.position;
      file.bufferLength = ReadAt(file, file.position, file.buffer.data(), BufferSize);
      if (file.bufferLength == 0) break;
    }
    size_t offset = static_cast<size_t>(file.position - file.bufferStart);
    size_t take = file.bufferLength - offset;
    if (take > count - done) take = count - done;
    std::memcpy(out + done, file.buffer.data() + offset, take);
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

zlib_filefunc64_def BufferedReadFunctions() {
  zlib_filefunc64_def functions{};
  functions.zopen64_file = Open;
  functions.zread_file = Read;
  functions.zwrite_file = Write;
  functions.ztell64_file = Tell;
  functions.zseek64_file = Seek;
  functions.zclose_file = Close;
  functions.zerror_file = Error;
  return functions;
}
