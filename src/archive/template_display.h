// Template paths of tree nodes, and showing a template in CodeView.
#pragma once
#include <windows.h>

#include <string>

// What CodeView shows: the archive and template path of the last request ShowTemplate handled
// ("" at start). A request for the same template of the same archive is not read again.
extern std::string LastShownArchive;
extern std::string LastShownTemplate;

// Texts of the node's ancestors and its own, joined by '/'.
std::string TemplatePathOfItem(HWND tree, int index);
// Reads the template from the archive and shows it in CodeView.
void ShowTemplate(const std::string& archive, const std::string& templatePath);
