// Scratch folders and files for tests (UTF-8 paths, as Quillbox takes them, under the Windows
// temp folder).
#pragma once
#include <string>

// A new empty folder, removed with everything in it when the object goes.
class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  const std::string& Path() const { return path_; }  // ends with '\'
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);  // "" when missing
void RemoveTree(const std::string& folder);
