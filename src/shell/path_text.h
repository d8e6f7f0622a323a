// Small helpers on path texts, shared by every subsystem.
#pragma once
#include <string>

// The text after the last '\' or '/' (the whole text when there is none).
std::string FileNamePart(const std::string& path);
// Everything up to and including the last '\' or '/' ("" when there is none).
std::string FolderPart(const std::string& path);
// The text after the last '.', provided no '\' or '/' follows it; "" when there is none.
std::string ExtensionOf(const std::string& path);
// ASCII-only lower case (A-Z only), as used for template extensions.
std::string LowerAscii(std::string text);
// Every `from` replaced by `to`.
std::string ReplaceChar(std::string text, char from, char to);
// A template is an entry named *.pb or *.pbi (any letter case) with at least one byte.
bool IsTemplateName(const std::string& name);
// The file name of path as a frame caption: '&' would underline the next letter, so it becomes '-'.
std::string FrameCaptionOf(const std::string& path);
