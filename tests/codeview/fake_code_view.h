// A stand-in for CodeView inside the test process: a window that records every message
// Quillbox sends it and models just enough of the editing component (text, code page,
// read-only flag, style table, per-byte styles, end of styling) to check the results.
#pragma once
#include <windows.h>

#include <array>
#include <string>
#include <vector>

struct RecordedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;    // for pointers: 0 (their contents are in `text`)
  std::string text;  // the text of STYLESETFONT, SETTEXT, APPENDTEXT and TEXTWIDTH
  bool operator==(const RecordedMessage& other) const {
    return message == other.message && wParam == other.wParam && lParam == other.lParam && text == other.text;
  }
};

// SCI_TEXTWIDTH's width of every character.
constexpr int FakeCharacterWidth = 8;

struct FakeStyle {
  COLORREF fore = 0;
  COLORREF back = 0xFFFFFF;
  bool bold = false;
  bool italic = false;
  int size = 8;
  std::string font = "Verdana";
};

class FakeCodeView {
 public:
  FakeCodeView();   // creates the window
  ~FakeCodeView();  // destroys it
  FakeCodeView(const FakeCodeView&) = delete;
  FakeCodeView& operator=(const FakeCodeView&) = delete;

  HWND Window() const { return window_; }
  // Puts text in place as the user would see it: unstyled, end of styling 0.
  void Load(const std::string& text);
  // Sends SCN_STYLENEEDED for styling up to `position`, as the component does when painting.
  void RequestStyling(long position);

  std::vector<RecordedMessage> messages;
  std::string text;
  std::vector<unsigned char> styles;  // one per byte of text
  std::array<FakeStyle, 40> styleTable{};
  long endStyled = 0;
  long stylingPosition = 0;
  int codePage = 0;
  bool readOnly = false;
  int caretColor = 0;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  HWND parent_ = nullptr;
  HWND window_ = nullptr;
};
