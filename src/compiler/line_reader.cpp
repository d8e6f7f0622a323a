/*
 * Turns bytes into lines, keeping an unfinished line and a just-seen CR between blocks, so that
 * block borders do not change the lines. Blocks go through Feed in order, then Finish ends the
 * input.
 */
#include "compiler/line_reader.h"

void LineSplitter::Feed(const char* bytes, size_t count, const LineHandler& onLine) {
  for (size_t i = 0; i < count; ++i) {
    char c = bytes[i];
    // For "a\r\nb" the CR hands over "a" and this LF is dropped, even when it opens the next
    // block; "\n\n" still gives an empty line.
    if (c == '\n' && afterCR_) {
      afterCR_ = false;
      continue;
    }
    afterCR_ = c == '\r';
    if (c == '\r' || c == '\n' || c == '\0') {
      onLine(pending_);
      pending_.clear();
    } else {
      pending_ += c;
    }
  }
}

void LineSplitter::Finish(const LineHandler& onLine) {
  if (!pending_.empty()) onLine(pending_);
  pending_.clear();
  afterCR_ = false;
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  LineSplitter splitter;
  auto collect = [&lines](const std::string& line) { lines.push_back(line); };
  splitter.Feed(bytes.data(), bytes.size(), collect);
  splitter.Finish(collect);
  return lines;
}

void ReadLines(HANDLE file, const LineSplitter::LineHandler& onLine) {
  LineSplitter splitter;
  std::vector<char> block(64 * 1024);
  DWORD got = 0;
  while (ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &got, nullptr) && got > 0)
    splitter.Feed(block.data(), got, onLine);
  splitter.Finish(onLine);
}
