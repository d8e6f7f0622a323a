// What the editing component keeps beside the text: indicators (a value per byte for each of
// 36 indicators, set in ranges) and markers (a set of marker numbers per line), with the
// component's own rules for numbers out of range, ranges past the end and a replaced text.
// No Win32 here.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

enum : int {
  kIndicatorCount = 36,    // 0-7 the lexers', 8-31 the containers', 32-35 the input method's
  kIndicatorInputMethod = 32,
  kMarkerCount = 32,
};

// The indicators of one document. An indicator exists once a range was filled with a value and
// goes again when no byte keeps one; the queries of one that does not exist give 0.
class Indicators {
 public:
  void SetLength(long length);  // the text was replaced: every indicator goes
  void Append(long length);     // bytes added at the end carry no indicator
  // The current indicator (any number is taken; filling one past 35 does nothing) and the value
  // the next fills give, which becomes 1 again with every new current indicator.
  void SetCurrent(int indicator);
  int Current() const { return current_; }
  void SetValue(int value) { value_ = value ? value : 1; }
  int Value() const { return value_; }
  // Sets [position, position + length) of the current indicator to value (0 clears). A range
  // that runs past the end, or is empty, changes nothing; a negative start counts from 0.
  // Whether any byte changed; the range changed is then in changedStart, changedLength.
  bool Fill(long position, long length, int value, long* changedStart, long* changedLength);
  // The value at position; before the start the first byte's, from the end on the last byte's.
  int ValueAt(int indicator, long position) const;
  // The bits of indicators 0-31 with a value at position.
  unsigned AllOnFor(long position) const;
  // The run of equal values around position (as ValueAt places it): its start, and its end.
  long RunStart(int indicator, long position) const;
  long RunEnd(int indicator, long position) const;
  bool Exists(int indicator) const { return Valid(indicator) && !values_[indicator].empty(); }

 private:
  static bool Valid(int indicator) { return indicator >= 0 && indicator < kIndicatorCount; }
  long Clamped(long position) const;
  long length_ = 0;
  int current_ = 0;
  int value_ = 1;
  std::array<std::vector<int>, kIndicatorCount> values_;  // empty: the indicator does not exist
  std::array<long, kIndicatorCount> valued_{};             // how many bytes of each have a value
};

// The markers of one document's lines. Deleting lines moves their markers to the line before,
// so a replaced text keeps every old marker, all on one line.
class LineMarkers {
 public:
  explicit LineMarkers(long lines = 1) : lines_(static_cast<size_t>(lines), 0u) {}
  // The whole text was replaced by one of `lines` lines: the old markers, merged onto the one
  // line left, are pushed down by the lines inserted before it to the new text's last line.
  void ReplaceAll(long lines);
  // Text with the same or more lines was added at the end; lastLineWasEmpty: it began at a
  // line start, so the markers of the old last line move down with it to the new last one.
  void Append(long lines, bool lastLineWasEmpty);
  // A handle (from 1 on), or -1 for a line the text lacks or a marker number past 31.
  int Add(long line, int marker);
  bool Delete(long line, int marker);  // one marker of that number, -1: all of the line's
  void DeleteAll(int marker);          // from every line; -1: every marker
  unsigned Get(long line) const;
  long Next(long lineStart, unsigned mask) const;      // the first line from lineStart on, or -1
  long Previous(long lineStart, unsigned mask) const;  // the last line up to lineStart, or -1

 private:
  std::vector<unsigned> lines_;
  int handles_ = 0;
};
