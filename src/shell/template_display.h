// Template paths of tree nodes, and showing a template in the code view.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "archive/zip_archive.h"

class MainWindow;

// A template node's entry name with '/' separators; for any other node the texts of its
// ancestors and its own, joined by '/'.
std::string TemplatePathOfItem(HWND tree, int index);
// The entry a node stands for: a template node's place from the catalogue with its template path
// as the name, for any other node its template path alone. Name "" when there is no such node.
EntryRef TemplateOfItem(HWND tree, int index);
// The entry of the tree's selected node; none when no node is selected.
std::optional<EntryRef> SelectedTemplate(HWND tree);
// Reads the entry from the archive and shows it in the window's code view: straight from its place when
// it has one, else by its name. Bytes the caller has already read (the search's, whole and checked)
// are shown without reading it again.
void ShowTemplate(MainWindow& window, const std::string& archive, const EntryRef& entry,
                  const std::string* knownText = nullptr);
void ShowTemplate(MainWindow& window, const std::string& archive, const std::string& templatePath);
// Says in the view that the template shown until now is gone from its folder.
void ShowGoneTemplate(MainWindow& window, const std::string& archive, const std::string& templatePath);
// Makes the next ShowTemplate read its template, whichever was shown last.
void ForgetShownTemplate();
// Empties the code view and its frame's caption, and forgets what was shown.
void ClearShownTemplate(MainWindow& window);
// What the status bar says of a template that could not be read (result: ReadEntryWhole's code).
std::string UnreadableTemplateText(const std::string& templatePath, int result);
