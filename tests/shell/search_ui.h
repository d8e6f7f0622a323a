// The controls the search and the result navigation talk to, created bare in a hidden window
// under their numbers and held as a MainWindow's members. CodeView is the editing-component
// stand-in.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "archive/zip_archive.h"
#include "shell/main_window.h"

// One position the search gave its progress bar, with what was visible at that moment.
struct ProgressStep {
  int position;
  bool barVisible;
  bool buttonVisible;
  std::string status;
};

class SearchUi {
 public:
  SearchUi();
  ~SearchUi();
  SearchUi(const SearchUi&) = delete;
  SearchUi& operator=(const SearchUi&) = delete;

  HWND window = nullptr;
  HWND tree = nullptr;
  HWND results = nullptr;
  HWND button = nullptr;
  HWND bar = nullptr;
  HWND view = nullptr;
  MainWindow main;  // its members are the controls above
  std::vector<ProgressStep> progress;

  std::string Status() const;
  static bool Visible(HWND control);  // its own WS_VISIBLE flag (the test window stays hidden)

  // The results as the search gives them to the results list (the window's search's rows, which
  // result navigation steps through), each row showing the file-name part of its result.
  void ShowResultRows(const std::vector<EntryRef>& results);
  void SelectRow(int row);
  int SelectedRow() const;
  int TopRow() const;
  std::string SelectedTreePath() const;  // template path of the selected node, "" when none

  // CodeView's contents and selection.
  std::string ViewText() const;
  long SelectionStart() const;
  long SelectionEnd() const;
  long Caret() const;
  void ShowInView(const std::string& text, bool utf8);

 private:
  static LRESULT CALLBACK RecordingBar(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);
  WNDPROC barProc_ = nullptr;
};
