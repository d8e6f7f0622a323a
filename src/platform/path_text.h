// Parts of path texts ('\' or '/' as separators), shared by every layer.
#pragma once
#include <string>

// The text after the last '\' or '/' (the whole text when there is none).
std::string FileNamePart(const std::string& path);
// Everything up to and including the last '\' or '/' ("" when there is none).
std::string FolderPart(const std::string& path);
// The text after the last '.', provided no '\' or '/' follows it; "" when there is none.
std::string ExtensionOf(const std::string& path);
// The file or folder name of path as a frame caption: '&' would underline the next letter, so it becomes '-'.
std::string FrameCaptionOf(const std::string& path);
