// Handing the shown template to the PureBasic IDE: an archive's as a copy under its own name in a
// folder of Quillbox's in TEMP named after the archive, laid out as in the archive, a folder's as
// the file itself, opened by the IDE of the installation Quillbox found. A copy the user has changed there (edited in the IDE) is never
// overwritten: the new one then gets a numbered name.
#pragma once
#include <string>

#include "archive/template_source.h"
#include "archive/zip_archive.h"
#include "platform/status_bar.h"

// The IDE of the installation Quillbox found, "" when there is none.
std::string IdePath();
// "Example (2).pb" for "Example.pb" and 2; the number goes before the last extension.
std::string NumberedFileName(const std::string& name, int number);
// TEMP\Quillbox\<archive file name without its extension>\ for the archive at archivePath.
std::string HandoffFolder(const std::string& tempFolder, const std::string& archivePath);
// Writes bytes to path, or, when another file is there whose bytes differ, to the first numbered
// name ("X (2).pb", "X (3).pb", ...) that is free or holds these bytes already. The path that holds
// the bytes afterwards, "" when none could be written.
std::string WriteKeepingChangedFiles(const std::string& path, const std::string& bytes);
// Starts the IDE with the file as its one argument.
bool StartIdeWith(const std::string& idePath, const std::string& file);
// The whole hand-off of the archive's entry: its copy, and beside it the archive files its include
// lines name (one already there stays as it is); the copy's path, "" when the entry could not be
// read or its name would leave the folder (status says which).
std::string HandTemplateToIde(StatusBarControl status, const std::string& archivePath, const EntryRef& entry);
// The same for a template of either source: a folder's template is handed over as itself (its
// path; "" when it is no longer there), an archive's as above.
std::string HandTemplateToIde(StatusBarControl status, const TemplateSource& source, const EntryRef& entry);
