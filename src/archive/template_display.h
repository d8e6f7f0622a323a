// Template paths of tree nodes, and showing a template in CodeView.
#pragma once
#include <windows.h>

#include <string>

// Texts of the node's ancestors and its own, joined by '/'.
std::string TemplatePathOfItem(HWND tree, int index);
// Reads the template from the archive and shows it in CodeView.
void ShowTemplate(const std::string& archive, const std::string& templatePath);
