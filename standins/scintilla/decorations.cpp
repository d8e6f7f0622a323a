/*
 * Keeps indicator values per byte and marker bits per line in step with a text that is stored
 * elsewhere. The owner must report each replacement and each addition of text here, or the vectors
 * no longer match its length. An indicator's vector is either empty or as long as the text, which
 * is what lets the queries index it after a clamp.
 */
#include "decorations.h"

#include <algorithm>

void Indicators::SetLength(long length) {
  length_ = std::max(0L, length);
  for (std::vector<int>& values : values_) values.clear();
  valued_.fill(0);
}

void Indicators::Append(long length) {
  if (length <= 0) return;
  length_ += length;
  for (std::vector<int>& values : values_)
    if (!values.empty()) values.resize(static_cast<size_t>(length_), 0);
}

void Indicators::SetCurrent(int indicator) {
  current_ = indicator;
  value_ = 1;
}

bool Indicators::Fill(long position, long length, int value, long* changedStart, long* changedLength) {
  // Written as a subtraction because position + length could overflow.
  if (!Valid(current_) || length <= 0 || position > length_ - length) return false;
  const long start = std::max(0L, position), end = position + length;
  std::vector<int>& values = values_[current_];
  if (values.empty()) {
    if (value == 0) return false;
    values.assign(static_cast<size_t>(length_), 0);
  }
  long first = -1, last = -1;
  for (long i = start; i < end; ++i) {
    if (values[i] == value) continue;
    // Counts the bytes that have a value: 0 to 3 adds one, 3 to 5 adds nothing, 3 to 0 takes one
    // away.
    valued_[current_] += (value != 0) - (values[i] != 0);
    values[i] = value;
    if (first < 0) first = i;
    last = i;
  }
  // With no valued byte left the vector is emptied, which is how Exists learns that the indicator
  // is gone.
  if (valued_[current_] == 0) values.clear();
  if (first < 0) return false;
  if (changedStart) *changedStart = first;
  if (changedLength) *changedLength = last + 1 - first;
  return true;
}

// An empty text gives 0, so callers check Exists before they index.
long Indicators::Clamped(long position) const { return std::clamp(position, 0L, std::max(0L, length_ - 1)); }

int Indicators::ValueAt(int indicator, long position) const {
  return Exists(indicator) ? values_[indicator][Clamped(position)] : 0;
}

unsigned Indicators::AllOnFor(long position) const {
  unsigned bits = 0;
  for (int i = 0; i < kIndicatorInputMethod; ++i)
    if (ValueAt(i, position)) bits |= 1u << i;
  return bits;
}

long Indicators::RunStart(int indicator, long position) const {
  if (!Exists(indicator)) return 0;
  const std::vector<int>& values = values_[indicator];
  long i = Clamped(position);
  while (i > 0 && values[i - 1] == values[i]) --i;
  return i;
}

long Indicators::RunEnd(int indicator, long position) const {
  if (!Exists(indicator)) return 0;
  const std::vector<int>& values = values_[indicator];
  long i = Clamped(position);
  const int value = values[i];
  while (i < length_ && values[i] == value) ++i;
  return i;
}

void LineMarkers::ReplaceAll(long lines) {
  // Lines marked with bits 1 and 4 leave a last line marked with 5.
  unsigned merged = 0;
  for (unsigned bits : lines_) merged |= bits;
  lines_.assign(static_cast<size_t>(std::max(1L, lines)), 0u);
  lines_.back() = merged;
}

void LineMarkers::Append(long lines, bool lastLineWasEmpty) {
  // Must be read before the resize, while back() is still the old last line.
  const unsigned moving = lastLineWasEmpty ? lines_.back() : 0u;
  if (lastLineWasEmpty) lines_.back() = 0;
  lines_.resize(static_cast<size_t>(std::max(lines, static_cast<long>(lines_.size()))), 0u);
  lines_.back() |= moving;
}

int LineMarkers::Add(long line, int marker) {
  if (line < 0 || line >= static_cast<long>(lines_.size()) || marker < 0 || marker >= kMarkerCount) return -1;
  lines_[line] |= 1u << marker;
  // A running count of successful additions; it is not stored with the line.
  return ++handles_;
}

bool LineMarkers::Delete(long line, int marker) {
  if (line < 0 || line >= static_cast<long>(lines_.size()) || marker < -1 || marker >= kMarkerCount) return false;
  const unsigned before = lines_[line];
  // Marker -1 clears all bits of the line, since shifting by -1 would be undefined.
  lines_[line] &= marker == -1 ? 0u : ~(1u << marker);
  return lines_[line] != before;
}

void LineMarkers::DeleteAll(int marker) {
  for (long line = 0; line < static_cast<long>(lines_.size()); ++line) Delete(line, marker);
}

unsigned LineMarkers::Get(long line) const {
  return line >= 0 && line < static_cast<long>(lines_.size()) ? lines_[line] : 0u;
}

long LineMarkers::Next(long lineStart, unsigned mask) const {
  for (long line = std::max(0L, lineStart); line < static_cast<long>(lines_.size()); ++line)
    if (lines_[line] & mask) return line;
  return -1;
}

long LineMarkers::Previous(long lineStart, unsigned mask) const {
  for (long line = std::min(lineStart, static_cast<long>(lines_.size()) - 1); line >= 0; --line)
    if (lines_[line] & mask) return line;
  return -1;
}
