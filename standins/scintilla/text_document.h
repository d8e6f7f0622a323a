// The view's document: bytes, their styles, the line index, the selection and the
// search, with the editing component's semantics (positions are byte offsets).
// No Win32 here, so every rule is testable directly.
#pragma once
#include <array>
#include <string>
#include <vector>

enum : int {
  kFindWholeWord = 2,
  kFindMatchCase = 4,
  kFindWordStart = 0x100000,
};

// The lines of the component the stand-in can play where their rules differ: 5.x (the
// default) and the 3.x versions before 3.4.4, which honour the styling mask, have the old
// GETTEXT rules and start in code page 0.
enum class Release { V5, V3 };

class TextDocument {
 public:
  explicit TextDocument(Release release = Release::V5);
  Release Line() const { return release_; }

  // Replaces everything: styles become 0, endStyled 0, the selection empty at 0.
  void SetText(const char* text, size_t length);
  // Adds length bytes (zeros included) at the end: unstyled, the selection and the styling kept.
  void Append(const char* text, size_t length);
  const std::string& Text() const { return text_; }
  long Length() const { return static_cast<long>(text_.size()); }

  // Only 0, 65001 and the double-byte pages 932, 936, 949, 950 and 1361 are taken. A new
  // code page makes the whole text unstyled again (endStyled 0).
  bool SetCodePage(int codePage);
  int CodePage() const { return codePage_; }
  // The lower-case form of each byte, for case-insensitive searches in code page 0; the bytes
  // mean windows-1252 until the view gives the table of another code page.
  void SetByteFolding(const std::array<unsigned char, 256>& lower) { byteFolding_ = lower; }

  long LineCount() const { return static_cast<long>(lineStarts_.size()); }
  long LineFromPosition(long pos) const;
  // Negative: the line of the selection start; == LineCount: the length; beyond: -1.
  long PositionFromLine(long line) const;
  long LineStart(long line) const;  // clamped to [0, LineCount]
  long LineEnd(long line) const;    // before the line's end-of-line bytes

  // Container styling: positions may run past the end; only existing bytes get a style.
  // In 3.x only the mask's bits of each style byte change (mask 0 changes none); 5.x ignores it.
  void StartStyling(long pos, int mask);
  bool SetStyling(long length, int style);  // false (and nothing done) for a negative length
  // One style byte for each of length bytes from the styling position (a negative length styles
  // nothing), then moves the position on: SCI_SETSTYLINGEX.
  void SetStyles(long length, const char* styles);
  long EndStyled() const { return endStyled_; }
  long StylingPosition() const { return stylingPos_; }
  int StyleAt(long pos) const;
  int CharAt(long pos) const;  // signed byte value, 0 outside the text

  // 5.x: NULL gives the length; otherwise min(size, length) bytes and a NUL, and that count.
  // 3.x: NULL gives length + 1; otherwise size - 1 bytes (padded with NULs past the end) and
  // a NUL, and size - 1; size 0 writes nothing.
  long GetText(long size, char* buffer) const;
  // [min, max) clamped to the text (max -1: the end) plus a NUL; returns the bytes copied.
  long GetTextRange(long min, long max, char* buffer) const;

  // Literal search in [min, max); max < min searches backwards from min down to max.
  // Returns the match start (and its end in matchEnd) or -1.
  long Find(int flags, long min, long max, const std::string& pattern, long* matchEnd) const;

  // Selection. Positions are clamped and moved to a character start.
  long Anchor() const { return anchor_; }
  long Caret() const { return caret_; }
  long SelectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  long SelectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  void SetSelection(long anchor, long caret);
  void SetSelectionStart(long anchor);  // caret = max(caret, anchor)
  void SetSelectionEnd(long caret);     // anchor = min(anchor, caret)
  long ClampPosition(long pos) const;

  // Character and word steps for the keyboard and mouse.
  long NextCharacter(long pos) const;
  long PreviousCharacter(long pos) const;
  long WordStartBefore(long pos) const;  // Ctrl+Left
  long WordStartAfter(long pos) const;   // Ctrl+Right
  void WordAround(long pos, long& start, long& end) const;  // double-click

 private:
  // Styles length bytes from the styling position, byte i with styleOf(i) under the mask, and
  // moves the position on.
  template <typename StyleOf>
  void StyleFromPosition(long length, StyleOf styleOf);
  size_t CharSize(size_t pos) const;
  bool IsLeadByte(unsigned char byte) const;
  bool IsWordByte(long pos) const;
  bool MatchAt(size_t pos, size_t limit, const std::string& pattern, bool matchCase, size_t& end) const;
  unsigned long FoldedCharAt(const std::string& s, size_t pos, size_t& size) const;

  Release release_;
  std::string text_;
  std::vector<unsigned char> styles_;
  std::vector<long> lineStarts_;
  int codePage_;
  std::array<unsigned char, 256> byteFolding_;
  long endStyled_ = 0;
  long stylingPos_ = 0;
  int stylingMask_ = 0xFF;
  long anchor_ = 0;
  long caret_ = 0;
};
