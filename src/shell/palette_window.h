// The quick-open palette: a text field over a list, shown at the top of the main window. Typing
// filters the archive's templates by their paths (fuzzy_match.h); '@' lists the shown template's
// declarations, ':' and a number goes to a line (palette_query.h). The palette knows the main
// window only through PaletteHost.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "quickopen/declarations.h"
#include "quickopen/fuzzy_match.h"
#include "quickopen/palette_query.h"

// The palette's controls' Win32 identifiers (GWL_ID), apart from the main window's numbers.
constexpr int PaletteFieldId = 60;
constexpr int PaletteListId = 61;

// Inner size at 96 DPI; narrower and lower in a small owner.
constexpr int PaletteDesignWidth = 520;
constexpr int PaletteDesignHeight = 262;

// What the palette asks of the window it is shown over. Each call comes from the palette's own
// messages, on the window thread.
class PaletteHost {
 public:
  virtual ~PaletteHost() = default;
  // Every template of the open archive, as the tree lists them; read at each opening, and folded
  // again only when they changed.
  virtual const std::vector<std::string>& TemplatePaths() = 0;
  // The templates shown most recently, newest first (RecentTemplates).
  virtual std::vector<std::string> RecentTemplates() = 0;
  // The palette opens: what the view shows now (template, selection, scroll position) is what
  // RestoreView brings back.
  virtual void RememberView() = 0;
  // Shows a template in the code view at once, leaving the tree's selection and the recent list
  // as they are.
  virtual void PreviewTemplate(const std::string& path) = 0;
  // Enter on a template: its tree node is selected as a click would select it (shown, recent).
  virtual void KeepTemplate(const std::string& path) = 0;
  // Escape or a click outside: back to what RememberView saw.
  virtual void RestoreView() = 0;
  // The bytes of the template the view shows now, as read ("" when none).
  virtual std::string ShownTemplateBytes() = 0;
  // Scrolls the view to the bytes [start, start + length) of its text (after a UTF-8 byte-order
  // mark) and selects them.
  virtual void SelectInView(size_t start, size_t length) = 0;
  // Scrolls the view to a line (1 for the first; past the last: the last) and puts the caret there.
  virtual void GoToLine(int line) = 0;
};

class PaletteWindow {
 public:
  enum class Mode { Templates, Declarations };

  PaletteWindow(HWND owner, PaletteHost& host);
  ~PaletteWindow();
  PaletteWindow(const PaletteWindow&) = delete;
  PaletteWindow& operator=(const PaletteWindow&) = delete;

  // Shows the palette over its owner with an empty field (Templates) or "@" typed (Declarations),
  // the focus in the field. Opening an open palette starts it again, the view as it was kept.
  void Open(Mode mode);
  bool IsOpen() const;

  HWND Handle() const { return window_; }
  HWND Field() const { return field_; }
  HWND List() const { return list_; }
  // The texts of the list's rows and the selected one (-1: none); the list control shows the
  // page of them from TopRow on.
  size_t RowCount() const { return rows_.size(); }
  std::string RowText(size_t row) const;
  int SelectedRow() const { return selected_; }
  int TopRow() const { return top_; }

  // The palette's keys, as the field receives them: true when handled.
  bool OnKey(WPARAM key);
  // The host's templates changed while the palette is open (a folder's load went on, a refresh):
  // the rows are found again for the text typed, the selected template staying selected.
  void TemplatesChanged();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnNotify(const NMHDR& header, LPARAM lParam);

  void Create();
  void Place();
  void IndexTemplates();
  void IndexDeclarations();
  void OnTextChanged();
  void FillRows(std::vector<size_t> rows);
  int PageRows() const;
  void ShowPage(int top);
  void MoveSelection(int row);
  void ApplySelection();
  void Close(bool keep);

  HWND owner_;
  PaletteHost& host_;
  HWND window_ = nullptr;
  HWND field_ = nullptr;
  HWND list_ = nullptr;
  WNDPROC fieldProc_ = nullptr;
  bool closing_ = false;
  bool settingText_ = false;

  // The archive's templates, folded once per archive.
  std::vector<std::string> paths_;
  std::unordered_map<std::string, size_t> pathIndex_;
  FuzzyIndex pathFolds_;
  // The declarations of the template shown when '@' was first typed since it was shown.
  bool declarationsRead_ = false;
  std::vector<Declaration> declarations_;
  FuzzyIndex declarationFolds_;

  PaletteMode mode_ = PaletteMode::Templates;
  std::vector<size_t> rows_;  // indexes into paths_ or declarations_, by mode_
  int selected_ = -1;
  int top_ = 0;               // the first row the list shows
  std::string previewed_;     // the template last previewed since opening
  std::wstring rowText_;      // the text handed to the list for the row it asked for
};
