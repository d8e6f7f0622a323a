// The controls the archive code talks to, created bare in a hidden window under their numbers and
// held as a MainWindow's members, with a stand-in for CodeView that records what reaches it.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "archive/catalogue.h"
#include "shell/main_window.h"

struct ViewRecord {
  std::vector<std::string> texts;  // every text shown (SCI_SETTEXT, then SCI_APPENDTEXT), in order
  int codePage = -1;               // the last SCI_SETCODEPAGE
};

class ArchiveUi {
 public:
  ArchiveUi();
  ~ArchiveUi();
  ArchiveUi(const ArchiveUi&) = delete;
  ArchiveUi& operator=(const ArchiveUi&) = delete;

  HWND tree = nullptr;
  HWND results = nullptr;
  MainWindow window;  // its members are these controls
  std::string Text(int controlNumber) const;
  std::string Status() const;
  // Every node in display order with its depth.
  std::vector<TreeNodePlan> Nodes() const;
  const ViewRecord& View() const;
  void ClearView();
  // The tree node whose template path is path, as an index (-1 when none).
  int IndexOfPath(const std::string& path) const;

 private:
  HWND window_ = nullptr;
};
