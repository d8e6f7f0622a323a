// Scratch folders and files for tests (UTF-8 paths, as Quillbox takes them, under the Windows
// temp folder).
#pragma once
#include <string>
#include <utility>
#include <vector>

// A new empty folder, removed with everything in it when the object goes. With a name, the
// folder of that name inside a new scratch folder (for paths with blanks or accented letters).
class TestFolder {
 public:
  explicit TestFolder(const std::string& name = "");
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  const std::string& Path() const { return path_; }  // ends with '\'
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string scratch_;  // what the destructor removes
  std::string path_;
};

void WriteFileBytes(const std::string& path, const std::string& bytes);
// Creates every missing folder of a path ending in '\'.
void CreateFolders(const std::string& folder);
// Writes each file ('/'-separated path below folder, bytes) with the folders it needs, through
// "\\?\" paths, so that names beyond MAX_PATH can be made.
void WriteFilesBelow(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files);
// A test case's folder: the one CTest made, named by the environment variable madeBy (its
// Templates\ folder), else folder with files written below it; "" when CTest made none.
std::string CaseFolder(const std::string& folder, const char* madeBy,
                       const std::vector<std::pair<std::string, std::string>>& files);
std::string ReadFileBytes(const std::string& path);  // "" when missing
void RemoveTree(const std::string& folder);
// Removes a folder as another program does (under Wine from the Linux side, since Wine keeps a
// folder a Windows program removes until every handle to it is closed): whether it is gone.
bool RemoveAsAnotherProgram(const std::string& folder);
// Every file and folder below folder (prefix: the path below it to list), each with its size,
// last write time and attributes, sorted: equal snapshots mean nothing was written there.
std::vector<std::string> FolderSnapshot(const std::string& folder, const std::string& prefix = "");
