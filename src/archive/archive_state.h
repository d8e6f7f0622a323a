// Everything the archive subsystem keeps. ResetArchiveState() puts it back as it is when the
// program starts (the shell's ResetProgramState() calls it).
#pragma once
#include <string>

#include "archive/tree_items.h"

// What CodeView shows: the archive and template path of the last request ShowTemplate handled
// ("" at start). A request for the same template of the same archive is not read again.
extern std::string LastShownArchive;
extern std::string LastShownTemplate;
// The one archive the archive layer holds open, only within one request (zip_archive.cpp): minizip's
// handle (an unzFile). minizip cannot open an archive whose end record sits at offset 0, which is
// what an archive without entries is; such an archive is "open" with OpenEmpty and nothing in it.
extern void* OpenZip;
extern bool OpenEmpty;
// The display order of the last tree filled, for index lookups without a walk (tree_items.cpp).
extern TreeOrderRecord RecordedTreeOrder;

void ResetArchiveState();
