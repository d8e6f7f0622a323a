// File functions for minizip that read through two 64 KB buffers and serve seeks inside them
// without a system call. minizip seeks before nearly every read, and its default stdio
// functions drop their buffer on each seek: walking a 20,000-entry central directory then
// costs some 40,000 reads of the file. Two buffers, because a walk that reads entries jumps
// between the central directory and the entries' data: one buffer stays on each.
#pragma once
#include <ioapi.h>

#include <cstddef>
#include <cstdint>

// Read-only functions for unzOpen2_64 (the path is an ANSI path). The file they open is also
// recorded in *opened when that is given, for ReadFileAt.
zlib_filefunc64_def BufferedReadFunctions(void** opened = nullptr);
// Reads up to count bytes at offset of a file these functions opened (through its buffers, or
// straight into `into` when that is large): the number of bytes read. The position minizip
// reads from is kept.
size_t ReadFileAt(void* file, uint64_t offset, char* into, size_t count);
