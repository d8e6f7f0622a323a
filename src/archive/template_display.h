// Template paths of tree nodes, and showing a template in CodeView.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

#include "archive/archive_state.h"
#include "archive/zip_archive.h"

// Where a shown template's bytes go: the code view's SetCodeViewText (length bytes, zeros
// included; code page 65001 when utf8, else 0). The code view lies above this subsystem, so the
// shell hands it in.
using ShowCodeFunction = void (*)(const char* text, size_t length, bool utf8);

// A template node's entry name with '/' separators; for any other node the texts of its
// ancestors and its own, joined by '/'.
std::string TemplatePathOfItem(HWND tree, int index);
// The entry a node stands for: a template node's place from the catalogue with its template path
// as the name, for any other node its template path alone. Name "" when there is no such node.
EntryRef TemplateOfItem(HWND tree, int index);
// Reads the entry from the archive and shows it through showCode: straight from its place when
// it has one, else by its name.
void ShowTemplate(const std::string& archive, const EntryRef& entry, ShowCodeFunction showCode);
void ShowTemplate(const std::string& archive, const std::string& templatePath, ShowCodeFunction showCode);
