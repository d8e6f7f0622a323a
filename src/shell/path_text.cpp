/*
 * Cuts path texts at their last separator or dot and swaps single characters, working on the text
 * alone without asking the file system.
 */
#include "shell/path_text.h"

namespace {
size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }
}  // namespace

std::string FileNamePart(const std::string& path) {
  size_t p = LastSeparator(path);
  // A path that ends in a separator gives "", since substr may start at the text's length.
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
  // The dot belongs to a folder: "a.b/c" has it at 1, before the separator at 3.
  if (sep != std::string::npos && sep > dot) return std::string();
  return path.substr(dot + 1);
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

std::string ReplaceChar(std::string text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
  return text;
}

bool IsTemplateName(const std::string& name) {
  // Only the last extension counts: "a.PB" passes, "a.pb.txt" does not.
  std::string ext = LowerAscii(ExtensionOf(name));
  return ext == "pb" || ext == "pbi";
}

std::string FrameCaptionOf(const std::string& path) { return ReplaceChar(FileNamePart(path), '&', '-'); }
