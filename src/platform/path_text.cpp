/*
 * Cuts path texts apart purely by searching for separators and dots; the disk is not consulted, so
 * a path need not exist. FileNamePart and FolderPart split at the same separator, so the folder
 * part followed by the name gives the path back.
 */
#include "platform/path_text.h"

#include "platform/text.h"

namespace {
size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }
}  // namespace

std::string FileNamePart(const std::string& path) {
  size_t p = LastSeparator(path);
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string FolderPart(const std::string& path) {
  size_t p = LastSeparator(path);
  return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string ExtensionOf(const std::string& path) {
  size_t dot = path.rfind('.');
  if (dot == std::string::npos) return std::string();
  size_t sep = LastSeparator(path);
  // A dot inside a folder name is no extension: in "C:\a.b\file" the last separator comes after
  // the dot, so the result is empty.
  if (sep != std::string::npos && sep > dot) return std::string();
  return path.substr(dot + 1);
}

std::string FrameCaptionOf(const std::string& path) {
  // A folder named with its closing separator ("C:\Templates\") is captioned by its own name.
  size_t end = path.find_last_not_of("\\/");
  return ReplaceChar(FileNamePart(path.substr(0, end == std::string::npos ? 0 : end + 1)), '&', '-');
}
