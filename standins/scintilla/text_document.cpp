/*
 * Holds a text as one byte string with parallel style bytes and a sorted list of line starts, and
 * answers position, styling, word and search questions over it. Append is where text enters:
 * SetText resets the state and calls it, and it extends the bytes, styles and line starts
 * together. The code page decides how many bytes form a character; ClampPosition builds on that,
 * and the selection, stepping and search code use it to land on character starts. Styling is a
 * cursor: StartStyling places it and each styling call moves it on.
 */
#include "text_document.h"

#include <algorithm>
#include <cstring>

#include "case_folding.h"

TextDocument::TextDocument(Release release) : release_(release), codePage_(release == Release::V3 ? 0 : 65001) {
  for (int b = 0; b < 256; ++b) byteFolding_[b] = FoldByte1252(static_cast<unsigned char>(b));
  SetText("", 0);
}

void TextDocument::SetText(const char* text, size_t length) {
  text_.clear();
  styles_.clear();
  lineStarts_.assign(1, 0);
  endStyled_ = stylingPos_ = 0;
  anchor_ = caret_ = 0;
  Append(text, length);
}

void TextDocument::Append(const char* text, size_t length) {
  const size_t old = text_.size();
  text_.append(text, length);
  styles_.resize(text_.size(), 0);
  endStyled_ = std::min(endStyled_, static_cast<long>(old));  // a change moves it back to the change
  // CR, LF and CR LF all end a line: a CR that ended the text and an LF added after it are one end.
  if (old > 0 && length > 0 && text_[old - 1] == '\r' && text_[old] == '\n') lineStarts_.pop_back();
  // Scans the new bytes only. Example: "a\r" has starts {0, 2}; appending "\nb" drops the 2 above
  // and adds 3 here, giving {0, 3}.
  for (size_t i = old; i < text_.size(); ++i) {
    if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 == text_.size() || text_[i + 1] != '\n')))
      lineStarts_.push_back(static_cast<long>(i + 1));
  }
}

bool TextDocument::SetCodePage(int codePage) {
  static const int accepted[] = {0, 65001, 932, 936, 949, 950, 1361};
  if (std::find(std::begin(accepted), std::end(accepted), codePage) == std::end(accepted)) return false;
  if (codePage != codePage_) endStyled_ = 0;  // the bytes mean other characters now
  codePage_ = codePage;
  return true;
}

long TextDocument::LineFromPosition(long pos) const {
  if (pos <= 0) return 0;
  auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos);
  return static_cast<long>(after - lineStarts_.begin()) - 1;
}

long TextDocument::PositionFromLine(long line) const {
  if (line < 0) line = LineFromPosition(SelectionStart());
  if (line > LineCount()) return -1;
  return LineStart(line);
}

long TextDocument::LineStart(long line) const {
  if (line <= 0) return 0;
  if (line >= LineCount()) return Length();
  return lineStarts_[line];
}

long TextDocument::LineEnd(long line) const {
  if (line < 0) line = 0;
  if (line >= LineCount() - 1) return Length();
  long end = lineStarts_[line + 1];
  if (end > lineStarts_[line] && text_[end - 1] == '\n') --end;
  if (end > lineStarts_[line] && text_[end - 1] == '\r') --end;
  return end;
}

void TextDocument::StartStyling(long pos, int mask) {
  // Not capped at the length, but kept from going negative because StyleFromPosition uses it as an
  // index.
  stylingPos_ = endStyled_ = std::max(0L, pos);
  stylingMask_ = release_ == Release::V3 ? mask & 0xFF : 0xFF;
}

// Bits outside the mask keep their old value. With mask 0x1F, old style 0xE5 and new style 0x42,
// the kept part is 0xE0, the new part 0x02, and the result 0xE2.
template <typename StyleOf>
void TextDocument::StyleFromPosition(long length, StyleOf styleOf) {
  const long stop = std::min(Length(), stylingPos_ + length);
  const unsigned char keep = static_cast<unsigned char>(~stylingMask_);
  for (long i = stylingPos_; i < stop; ++i)
    styles_[i] = static_cast<unsigned char>((styles_[i] & keep) | (styleOf(i - stylingPos_) & stylingMask_));
  // Moves by the full length even when fewer bytes exist, so both positions can pass the end. A
  // later Append pulls endStyled_ back to the old length but leaves stylingPos_ alone.
  stylingPos_ += length;
  endStyled_ = stylingPos_;
}

bool TextDocument::SetStyling(long length, int style) {
  if (length < 0) return false;
  StyleFromPosition(length, [style](long) { return style; });
  return true;
}

void TextDocument::SetStyles(long length, const char* styles) {
  if (length > 0) StyleFromPosition(length, [styles](long i) { return styles[i]; });
}

int TextDocument::StyleAt(long pos) const { return pos >= 0 && pos < Length() ? styles_[pos] : 0; }

int TextDocument::CharAt(long pos) const {
  return pos >= 0 && pos < Length() ? static_cast<signed char>(text_[pos]) : 0;
}

long TextDocument::GetText(long size, char* buffer) const {
  if (release_ == Release::V3) {
    if (!buffer) return Length() + 1;
    if (size <= 0) return 0;
    // Here size counts the NUL. With 3 bytes of text and size 10, 3 bytes are copied, 7 NULs
    // follow and 9 is returned.
    const long copied = std::min(size - 1, Length());
    std::memcpy(buffer, text_.data(), copied);
    std::fill(buffer + copied, buffer + size, '\0');
    return size - 1;
  }
  if (!buffer) return Length();
  // Here size leaves out the NUL, so the buffer needs room for n + 1 bytes.
  const long n = std::clamp(size, 0L, Length());
  std::memcpy(buffer, text_.data(), n);
  buffer[n] = '\0';
  return n;
}

long TextDocument::GetTextRange(long min, long max, char* buffer) const {
  if (!buffer) return 0;
  if (max == -1) max = Length();
  // min is clamped first because it is the lower bound for max. A reversed range therefore becomes
  // empty and still writes its NUL.
  min = std::clamp(min, 0L, Length());
  max = std::clamp(max, min, Length());
  std::memcpy(buffer, text_.data() + min, max - min);
  buffer[max - min] = '\0';
  return max - min;
}

bool TextDocument::IsLeadByte(unsigned char b) const {
  switch (codePage_) {
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936: case 949: case 950: return b >= 0x81 && b <= 0xFE;
    case 1361: return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
    default: return false;
  }
}

size_t TextDocument::CharSize(size_t pos) const {
  if (pos >= text_.size()) return 1;
  if (codePage_ == 65001) {
    size_t size;
    DecodeUtf8(text_.data(), text_.size(), pos, size);
    return size;
  }
  // A lead byte that ends the text counts as one byte, so a step does not run past the end.
  return (IsLeadByte(static_cast<unsigned char>(text_[pos])) && pos + 1 < text_.size()) ? 2 : 1;
}

long TextDocument::ClampPosition(long pos) const {
  pos = std::clamp(pos, 0L, Length());
  // Step back out of a multi-byte character: scan its line from the start.
  if (codePage_ == 0 || pos == Length()) return pos;
  // Scanning forward is needed because a trail byte can have a lead byte's value. In page 932, for
  // a line starting 0x83 0x83, position 1 looks like a lead byte, but the scan steps from 0 to 2
  // and returns 0.
  long at = LineStart(LineFromPosition(pos));
  while (at < pos) {
    const long next = at + static_cast<long>(CharSize(at));
    if (next > pos) return at;
    at = next;
  }
  return pos;
}

long TextDocument::NextCharacter(long pos) const {
  if (pos >= Length()) return Length();
  if (text_[pos] == '\r' && pos + 1 < Length() && text_[pos + 1] == '\n') return pos + 2;
  return pos + static_cast<long>(CharSize(pos));
}

long TextDocument::PreviousCharacter(long pos) const {
  if (pos <= 0) return 0;
  if (pos >= 2 && text_[pos - 1] == '\n' && text_[pos - 2] == '\r') return pos - 2;
  return ClampPosition(pos - 1);
}

bool TextDocument::IsWordByte(long pos) const {
  // Returning false outside the text lets Find test the byte before position 0 and the byte at the
  // end without checks of its own.
  if (pos < 0 || pos >= Length()) return false;
  const unsigned char b = static_cast<unsigned char>(text_[pos]);
  // Bytes from 0x80 up count as word bytes in each code page. Setting bit 0x20 maps capital ASCII
  // letters onto small ones, so one range test covers both.
  return b >= 0x80 || b == '_' || (b >= '0' && b <= '9') || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z');
}

namespace {
enum CharClass { kSpace, kLineEnd, kWord, kPunctuation };
CharClass ClassOf(const std::string& text, long pos, bool word) {
  const char c = text[pos];
  if (c == '\r' || c == '\n') return kLineEnd;
  if (c == ' ' || c == '\t') return kSpace;
  return word ? kWord : kPunctuation;
}
}  // namespace

// Skips blanks, then one run of the same class: in "foo  bar", position 5 goes to 3 and then to 0.
// The runs are walked by bytes, so the result is clamped to a character start.
long TextDocument::WordStartBefore(long pos) const {
  pos = ClampPosition(pos);
  while (pos > 0 && ClassOf(text_, pos - 1, IsWordByte(pos - 1)) == kSpace) --pos;
  if (pos == 0) return 0;
  const CharClass cls = ClassOf(text_, pos - 1, IsWordByte(pos - 1));
  // A line end is a stop of its own: one is stepped over, with CR LF taken as a unit.
  if (cls == kLineEnd) return PreviousCharacter(pos);
  while (pos > 0 && ClassOf(text_, pos - 1, IsWordByte(pos - 1)) == cls) --pos;
  return ClampPosition(pos);
}

// Skips the run at pos and then the blanks after it: in "foo  bar", 0 goes to 3 and then 5. Line
// ends are not blanks, so the skip stops before one.
long TextDocument::WordStartAfter(long pos) const {
  pos = ClampPosition(pos);
  if (pos >= Length()) return Length();
  const CharClass cls = ClassOf(text_, pos, IsWordByte(pos));
  if (cls == kLineEnd) return NextCharacter(pos);
  if (cls != kSpace)
    while (pos < Length() && ClassOf(text_, pos, IsWordByte(pos)) == cls) ++pos;
  while (pos < Length() && ClassOf(text_, pos, IsWordByte(pos)) == kSpace) ++pos;
  return ClampPosition(pos);
}

void TextDocument::WordAround(long pos, long& start, long& end) const {
  pos = ClampPosition(pos);
  // At the end of a word the word before the position is meant.
  long probe = pos;
  // In "foo bar", position 3 is the space, but byte 2 is a word byte, so the probe moves to 2 and
  // the range becomes 0 to 3.
  if ((probe >= Length() || !IsWordByte(probe)) && probe > 0 && IsWordByte(probe - 1)) --probe;
  start = end = probe;
  if (probe >= Length()) {
    start = end = pos;
    return;
  }
  const CharClass cls = ClassOf(text_, probe, IsWordByte(probe));
  if (cls == kLineEnd) {
    start = end = pos;
    return;
  }
  while (start > 0 && ClassOf(text_, start - 1, IsWordByte(start - 1)) == cls) --start;
  while (end < Length() && ClassOf(text_, end, IsWordByte(end)) == cls) ++end;
}

void TextDocument::SetSelection(long anchor, long caret) {
  anchor_ = ClampPosition(anchor);
  caret_ = ClampPosition(caret);
}

void TextDocument::SetSelectionStart(long anchor) {
  anchor_ = ClampPosition(anchor);
  caret_ = std::max(caret_, anchor_);
}

void TextDocument::SetSelectionEnd(long caret) {
  caret_ = ClampPosition(caret);
  anchor_ = std::min(anchor_, caret_);
}

unsigned long TextDocument::FoldedCharAt(const std::string& s, size_t pos, size_t& size) const {
  const unsigned char b = static_cast<unsigned char>(s[pos]);
  size = 1;
  if (codePage_ == 65001) return FoldCodePoint(DecodeUtf8(s.data(), s.size(), pos, size));
  if (codePage_ == 0) return byteFolding_[b];
  // Double-byte pages: a two-byte character compares as it is, single bytes fold as ASCII.
  if (IsLeadByte(b) && pos + 1 < s.size()) {
    size = 2;
    // The added 0x10000 keeps pairs apart from single bytes: 0x83 0x41 gives 0x18341, and its 0x41
    // is not folded as a letter.
    return 0x10000u + (b << 8) + static_cast<unsigned char>(s[pos + 1]);
  }
  return (b >= 'A' && b <= 'Z') ? b + 0x20u : b;
}

bool TextDocument::MatchAt(size_t pos, size_t limit, const std::string& pattern, bool matchCase,
                           size_t& end) const {
  if (matchCase) {
    if (pos + pattern.size() > limit || text_.compare(pos, pattern.size(), pattern) != 0) return false;
    end = pos + pattern.size();
    return true;
  }
  size_t at = pos;
  for (size_t p = 0; p < pattern.size();) {
    if (at >= limit) return false;
    size_t patternSize, textSize;
    if (FoldedCharAt(pattern, p, patternSize) != FoldedCharAt(text_, at, textSize)) return false;
    p += patternSize;
    at += textSize;
  }
  // Characters are read against the whole text, not the limit, so the last one may cross it; such
  // a match is refused.
  if (at > limit) return false;
  end = at;
  return true;
}

long TextDocument::Find(int flags, long min, long max, const std::string& pattern, long* matchEnd) const {
  min = std::clamp(min, 0L, Length());
  max = std::clamp(max, 0L, Length());
  if (pattern.empty()) {
    if (matchEnd) *matchEnd = min;
    return min;
  }
  const bool backwards = max < min;
  const long low = backwards ? max : min;
  const long high = backwards ? min : max;
  const bool matchCase = (flags & kFindMatchCase) != 0;
  const bool wordStart = (flags & (kFindWordStart | kFindWholeWord)) != 0;
  const bool wordEnd = (flags & kFindWholeWord) != 0;
  auto found = [&](long pos, long& end) {
    size_t stop;
    // high bounds the match in both directions, so a backward match must also end by the larger
    // position.
    if (!MatchAt(pos, high, pattern, matchCase, stop)) return false;
    end = static_cast<long>(stop);
    // A boundary is missing only when both neighbours are word bytes. "cat" in "concat" fails
    // here; in "cats" it passes here but fails the whole-word test below.
    if (wordStart && IsWordByte(pos) && IsWordByte(pos - 1)) return false;
    if (wordEnd && IsWordByte(end - 1) && IsWordByte(end)) return false;
    return true;
  };
  long end = 0;
  long pos = -1;
  if (backwards) {
    for (long at = ClampPosition(high); at >= low; at = PreviousCharacter(at)) {
      if (found(at, end)) {
        pos = at;
        break;
      }
      // PreviousCharacter(0) is 0, so without this a search with low 0 would not end.
      if (at == 0) break;
    }
  } else {
    long first = ClampPosition(low);
    // Clamping may step back before low; moving on one character keeps a match from starting
    // outside the range. For a two-byte character at 4 and low 5, first goes from 4 to 6.
    if (first < low) first += static_cast<long>(CharSize(first));
    for (long at = first; at < high; at += static_cast<long>(CharSize(at))) {
      if (found(at, end)) {
        pos = at;
        break;
      }
    }
  }
  // Without a match, matchEnd is left as the caller set it.
  if (pos >= 0 && matchEnd) *matchEnd = end;
  return pos;
}
