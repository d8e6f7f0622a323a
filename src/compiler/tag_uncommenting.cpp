#include "compiler/tag_uncommenting.h"

#include <windows.h>

#include "compiler/line_reader.h"
#include "platform/files.h"

std::string UncommentTagsInLine(const std::string& line) {
  std::string result;
  result.reserve(line.size());
  bool inString = false;
  bool tagRemoved = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      inString = !inString;
    } else if (c == ';' && !inString && !tagRemoved && i + 1 < line.size() &&
               (line[i + 1] == ';' || line[i + 1] == '@')) {
      tagRemoved = true;
      ++i;
      continue;
    }
    result += c;
  }
  return result;
}

bool HasCommentTags(const std::string& bytes) {
  for (const std::string& line : SplitLines(bytes))
    if (UncommentTagsInLine(line).size() != line.size()) return true;
  return false;
}

namespace {

// Collects output and writes it in blocks; remembers whether every write succeeded.
class BufferedWriter {
 public:
  explicit BufferedWriter(HANDLE file) : file_(file) {}
  void Add(const std::string& bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= 64 * 1024) Flush();
  }
  bool Flush() {
    DWORD written = 0;
    if (!buffer_.empty() &&
        (!WriteFile(file_, buffer_.data(), static_cast<DWORD>(buffer_.size()), &written, nullptr) ||
         written != buffer_.size()))
      ok_ = false;
    buffer_.clear();
    return ok_;
  }

 private:
  HANDLE file_;
  std::string buffer_;
  bool ok_ = true;
};

}  // namespace

void UncommentTagsInFile(const std::string& path) {
  HANDLE input = CreateFileAt(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (input == INVALID_HANDLE_VALUE) return;
  std::string copyPath = path + ".notag";
  HANDLE copy = CreateFileAt(copyPath, GENERIC_WRITE, 0, CREATE_ALWAYS);
  bool copied = copy != INVALID_HANDLE_VALUE;
  if (copied) {
    BufferedWriter out(copy);
    ReadLines(input, [&out](const std::string& line) { out.Add(UncommentTagsInLine(line) + "\r\n"); });
    bool complete = out.Flush();
    CloseHandle(copy);
    // A half-written copy (disk full) must not be compiled in the source's place.
    if (!complete) {
      DeleteFileAt(copyPath);
      copied = false;
    }
  }
  CloseHandle(input);
  DeleteFileAt(path);
  // Only our own copy moves in: whatever else has the copy's name (a folder) stays where it is.
  if (copied) MoveFileAt(copyPath, path);
}
