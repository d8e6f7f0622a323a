// File functions for minizip that read through one 64 KB buffer and serve seeks inside it
// without a system call. minizip seeks before nearly every read, and its default stdio
// functions drop their buffer on each seek: walking a 20,000-entry central directory then
// costs some 40,000 reads of the file.
#pragma once
#include <ioapi.h>

// Read-only functions for unzOpen2_64 (the path is UTF-8).
zlib_filefunc64_def BufferedReadFunctions();
