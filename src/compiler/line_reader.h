// Splitting bytes into lines the way the compile pipeline reads its files: a line
// ends at CR, LF, CR LF, a NUL byte or the end of the input, without its terminator.
#pragma once
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class LineSplitter {
 public:
  using LineHandler = std::function<void(const std::string& line)>;
  // Hands every line that ends within these bytes to onLine; the rest waits for more.
  void Feed(const char* bytes, size_t count, const LineHandler& onLine);
  // The end of the input: hands over a last line that had no terminator.
  void Finish(const LineHandler& onLine);

 private:
  std::string pending_;
  bool afterCR_ = false;  // an LF right after a CR belongs to the same line end
};

std::vector<std::string> SplitLines(const std::string& bytes);
// Reads an open file from its current position to its end, in blocks, line by line.
void ReadLines(HANDLE file, const LineSplitter::LineHandler& onLine);
