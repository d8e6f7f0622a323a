/*
 * Imitates the editing component with a hidden window whose state a test can read directly.
 * Messages sent to the window reach Proc, which finds the owning object through the window's user
 * data and passes the component's range to Handle. Handle updates or queries the public fields,
 * then appends a record to the message log. Styling runs the other way: RequestStyling calls the
 * notification handler directly, with no parent window or WM_NOTIFY involved. SendMessage is
 * synchronous, so results can be checked as soon as a call returns.
 */
#include "codeview/fake_code_view.h"

#include <algorithm>

#include "codeview/code_view.h"
#include "platform/scintilla_messages.h"
#include "shell/main_window_controls.h"

namespace {
const char* const ClassName = "QuillboxTestFakeCodeView";

void RegisterFakeClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = ClassName;
  RegisterClassA(&wc);
  registered = true;
}
}  // namespace

FakeCodeView::FakeCodeView() {
  RegisterFakeClass();
  window_ = CreateWindowA(ClassName, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, GetModuleHandleA(nullptr),
                          nullptr);
  // The object pointer goes in before Proc does. Messages sent during creation went to
  // DefWindowProcA through the class and are not recorded.
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FakeCodeView::Proc));
}

FakeCodeView::~FakeCodeView() { DestroyWindow(window_); }

void FakeCodeView::Load(const std::string& newText) {
  // The message log, style table, code page and read-only flag survive a load.
  text = newText;
  styles.assign(text.size(), 0);
  endStyled = 0;
}

void FakeCodeView::RequestStyling(long position) {
  SCNotification notification = {};
  notification.nmhdr.hwndFrom = window_;
  notification.nmhdr.idFrom = CodeView;
  notification.nmhdr.code = SCN_STYLENEEDED;
  notification.position = position;
  OnCodeViewNotify(CodeView, &notification.nmhdr);
}

LRESULT CALLBACK FakeCodeView::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<FakeCodeView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages outside 2000 to 2999, such as WM_DESTROY from the destructor, get default handling
  // and leave no record.
  if (self && message >= 2000 && message < 3000) return self->Handle(message, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT FakeCodeView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // Cases that receive a pointer zero lParam and copy the contents, since the caller's buffer may
  // be gone when a test compares records.
  RecordedMessage record{message, wParam, lParam, ""};
  const long length = static_cast<long>(text.size());
  auto clamp = [length](long p) { return std::max(0L, std::min(p, length)); };
  LRESULT result = 0;
  switch (message) {
    case SCI_SETTEXT:
      record.lParam = 0;
      record.text = reinterpret_cast<const char*>(lParam);
      // A read-only view ignores the text, but the attempt is still recorded.
      if (!readOnly) Load(record.text);
      result = 1;
      break;
    case SCI_APPENDTEXT:
      record.lParam = 0;
      // wParam is the byte count, so the text needs no terminator.
      record.text.assign(reinterpret_cast<const char*>(lParam), wParam);
      if (!readOnly) {
        text += record.text;  // the existing text keeps its styles and the end of styling
        styles.resize(text.size(), 0);
      }
      break;
    case SCI_STYLESETFONT:
      record.lParam = 0;
      record.text = reinterpret_cast<const char*>(lParam);
      styleTable.at(wParam).font = record.text;
      break;
    case SCI_GETTEXTRANGE: {
      record.lParam = 0;
      auto* range = reinterpret_cast<Sci_TextRange*>(lParam);
      // With "abcd", a range of 1 to 9 becomes 1 to 4: "bcd" is copied and 3 returned, so the
      // buffer needs four bytes.
      long from = clamp(range->chrg.cpMin), to = clamp(range->chrg.cpMax);
      std::string part = to > from ? text.substr(from, to - from) : std::string();
      std::copy(part.begin(), part.end(), range->lpstrText);
      range->lpstrText[part.size()] = '\0';
      result = static_cast<LRESULT>(part.size());
      break;
    }
    case SCI_GETLENGTH:
    case SCI_GETTEXTLENGTH: result = length; break;
    case SCI_GETLINECOUNT: result = std::count(text.begin(), text.end(), '\n') + 1; break;
    case SCI_TEXTWIDTH:
      // A fixed-pitch font of FakeCharacterWidth pixels.
      record.lParam = 0;
      record.text = reinterpret_cast<const char*>(lParam);
      result = static_cast<LRESULT>(record.text.size()) * FakeCharacterWidth;
      break;
    case SCI_SETCODEPAGE: codePage = static_cast<int>(wParam); break;
    case SCI_GETCODEPAGE: result = codePage; break;
    case SCI_SETREADONLY: readOnly = wParam != 0; result = 1; break;
    case SCI_GETENDSTYLED: result = endStyled; break;
    case SCI_LINEFROMPOSITION:
      result = std::count(text.begin(), text.begin() + clamp(static_cast<long>(wParam)), '\n');
      break;
    case SCI_POSITIONFROMLINE: {
      long line = static_cast<long>(wParam), p = 0;
      while (line > 0 && p < length) {
        if (text[p++] == '\n') --line;
      }
      result = line > 0 ? -1 : p;
      break;
    }
    case SCI_STARTSTYLING: stylingPosition = endStyled = static_cast<long>(wParam); break;
    case SCI_SETSTYLING:
      // Bytes past the text are counted but not stored: with 5 bytes, a run of 4 from 3 writes two
      // styles and leaves endStyled at 7.
      for (long i = 0; i < static_cast<long>(wParam); ++i, ++stylingPosition)
        if (stylingPosition < length) styles[stylingPosition] = static_cast<unsigned char>(lParam);
      endStyled = stylingPosition;
      break;
    case SCI_SETSTYLINGEX: {
      const char* given = reinterpret_cast<const char*>(lParam);
      for (long i = 0; i < static_cast<long>(wParam); ++i, ++stylingPosition)
        if (stylingPosition < length) styles[stylingPosition] = static_cast<unsigned char>(given[i]);
      endStyled = stylingPosition;
      break;
    }
    case SCI_STYLESETFORE: styleTable.at(wParam).fore = static_cast<COLORREF>(lParam); break;
    case SCI_STYLESETBACK: styleTable.at(wParam).back = static_cast<COLORREF>(lParam); break;
    case SCI_STYLESETBOLD: styleTable.at(wParam).bold = lParam != 0; break;
    case SCI_STYLESETITALIC: styleTable.at(wParam).italic = lParam != 0; break;
    case SCI_STYLESETSIZE: styleTable.at(wParam).size = static_cast<int>(lParam); break;
    // This overwrites individual styles, so the default style must be set before it and the others
    // after.
    case SCI_STYLECLEARALL: styleTable.fill(styleTable[STYLE_DEFAULT]); break;
    case SCI_SETCARETFORE: caretColor = static_cast<int>(wParam); break;
    default: break;
  }
  messages.push_back(record);
  return result;
}
