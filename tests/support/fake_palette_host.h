// A PaletteHost that shows templates from a table and records what the palette asked of it, and
// a plain top-level window to own the palette.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "shell/palette_window.h"

class FakePaletteHost : public PaletteHost {
 public:
  std::vector<std::string> paths;            // the archive's templates
  std::map<std::string, std::string> texts;  // their bytes, "" when not given
  std::vector<std::string> recent;
  std::string shown;                         // the template the view shows
  std::vector<std::string> calls;            // "preview <path>", "select <selected text>", ...

  const std::vector<std::string>& TemplatePaths() override { return paths; }
  std::vector<std::string> RecentTemplates() override { return recent; }
  void RememberView() override { calls.push_back("remember"); }
  void PreviewTemplate(const std::string& path) override { Show("preview", path); }
  void KeepTemplate(const std::string& path) override { Show("keep", path); }
  void RestoreView() override { calls.push_back("restore"); }
  std::string ShownTemplateBytes() override { return texts[shown]; }
  void SelectInView(size_t start, size_t length) override {
    const std::string text = texts[shown];
    calls.push_back("select " + (start + length <= text.size() ? text.substr(start, length) : "<outside>"));
  }
  void GoToLine(int line) override { calls.push_back("line " + std::to_string(line)); }

  std::vector<std::string> TakeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

 private:
  void Show(const char* how, const std::string& path) {
    calls.push_back(std::string(how) + " " + path);
    shown = path;
  }
};

// A visible top-level window of that inner size at (x, y), destroyed with the object.
class OwnerWindow {
 public:
  OwnerWindow(int x, int y, int innerWidth, int innerHeight) {
    RECT outer = {0, 0, innerWidth, innerHeight};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    handle_ = CreateWindowExW(0, L"Static", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, outer.right - outer.left,
                              outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~OwnerWindow() { DestroyWindow(handle_); }
  OwnerWindow(const OwnerWindow&) = delete;
  OwnerWindow& operator=(const OwnerWindow&) = delete;
  HWND Handle() const { return handle_; }

 private:
  HWND handle_ = nullptr;
};
