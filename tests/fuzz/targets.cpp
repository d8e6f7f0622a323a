#include "fuzz/targets.h"

#include "fuzz/guard.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <vector>

#include "archive/archive_search.h"
#include "archive/catalogue.h"
#include "archive/zip_archive.h"
#include "archive/zip_template_source.h"
#include "codeview/code_view.h"
#include "codeview/codeview_state.h"
#include "codeview/search.h"
#include "compiler/run_folder.h"
#include "compiler/tag_uncommenting.h"
#include "platform/code_pages.h"
#include "shell/main_window_controls.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/text.h"
#include "platform/tree_items.h"
#include "settings/settings.h"
#include "settings/settings_state.h"
#include "shell/archive_tree.h"
#include "shell/main_window.h"
#include "shell/results_list.h"
#include "shell/shell_state.h"
#include "shell/shell_state.h"
#include "shell/template_display.h"
#include "support/build_paths.h"
#include "support/test_folder.h"
#include "support/window_lookup.h"

namespace fuzz {
namespace {

// The names in a folder, "." and ".." aside.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(Wide(folder + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = Utf8Of(data.cFileName, wcslen(data.cFileName));
    if (name != "." && name != "..") names.insert(name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

// What lies in the workspace's folders beyond what belongs there: every folder on the way to
// the extraction target holds only the next one, the workspace its own files as well.
std::string Strangers(const Workspace& w) {
  const std::set<std::string> expected[] = {
      {"case.zip", "x", "temp", "Quillbox.ini", "Quillbox.ini.tmp", "Purebasic.prefs", "text.pb"}, {"y"}, {"target"}};
  const std::string folders[] = {w.folder, w.folder + "x\\", w.folder + "x\\y\\"};
  std::string found;
  for (int i = 0; i < 3; ++i)
    for (const std::string& name : NamesIn(folders[i]))
      if (!expected[i].count(name)) found += folders[i] + name + " ";
  for (const std::string& name : NamesIn(w.Temp()))
    if (name != "Quillbox") found += w.Temp() + name + " ";
  for (const std::string& name : NamesIn(w.Temp() + "Quillbox\\"))  // the run's folder is gone by now
    found += w.Temp() + "Quillbox\\" + name + " ";
  return found;
}

// A file on the disk: a device name ("aux.pb", "NUL") opens as well, but as a character device.
bool IsFile(const std::string& path) {
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool onDisk = GetFileType(file) == FILE_TYPE_DISK;
  CloseHandle(file);
  return onDisk;
}

// Whether a name holds anything but letters, digits and the usual punctuation of file names:
// such names are where extraction can go wrong.
bool IsOddName(const std::string& name) {
  for (unsigned char c : name)
    if (!(isalnum(c) || c == '_' || c == '-' || c == '\\' || (c == '.' && name.find("..") == std::string::npos)))
      return true;
  return false;
}

// Every entry read whole; the first few, every odd-named one and one in eight of the others also
// extracted both ways (each file written costs more than all the reading). A success must leave its file where it belongs.
std::string ExtractEntries(const Workspace& w) {
  std::string fault;
  ZipArchive zip;
  if (!zip.Open(w.Archive())) return fault;
  int guard = 0, extracted = 0;
  for (int r = zip.GoToFirstEntry(); r == ArchiveOk && guard < 70000; r = zip.GoToNextEntry(), ++guard) {
    EntryInfo info;
    if (zip.GetEntryInfo(info) != ArchiveOk) continue;
    std::vector<char> bytes;
    zip.ReadEntryWhole(bytes);
    if (extracted >= 40 || (guard >= 3 && !IsOddName(info.Name) && std::hash<std::string>()(info.Name) % 8)) continue;
    ++extracted;
    bool folderEntry = !info.Name.empty() && info.Name.back() == '\\';
    const std::string kept = w.Target() + "kept\\", flat = w.Target() + "flat\\";
    // A name stored with its drive ("C:\\Templates\\A.pb") lands below the target without it.
    const size_t drive = info.Name.find(":\\");
    const std::string relative = drive == std::string::npos ? info.Name : info.Name.substr(drive + 2);
    if (zip.ExtractEntry(kept, true) == ArchiveOk && !folderEntry && !IsFile(kept + relative))
      fault += "extracted '" + info.Name + "' as a success, but " + kept + relative + " is no file. ";
    if (zip.ExtractEntry(flat, false) == ArchiveOk && !IsFile(flat + FileNamePart(info.Name)))
      fault += "extracted '" + info.Name + "' flat as a success, but it is no file. ";
  }
  return fault;
}

// Shows the nodes as a user clicking through the tree would: all of a small tree, thirty spread
// over a large one, the first and the last among them.
void ShowNodes(const std::string& archive, HWND tree) {
  const int count = TreeItemCount(tree), shown = std::min(count, 30);
  for (int i = 0; i < shown; ++i)
    ShowTemplate(main_window::CurrentOrNone(), archive, TemplateOfItem(tree, shown > 1 ? i * (count - 1) / (shown - 1) : i));
}

// Searches as the user does: a piece of a file name, then a word of code in the whole text, with
// and without letter case in turn; each result selected, shown and found in the view.
void SearchAndStep(const std::string& archive, HWND tree, size_t variant) {
  std::string piece = "pb";
  if (!archive_view::TreeCatalogue.entries.empty()) piece = FileNamePart(archive_view::TreeCatalogue.entries.back().Path).substr(0, 3);
  const char* words[] = {"Debug", "if", "\xC3\xA4"};
  for (int round = 0; round < 2; ++round) {
    bool caseSensitive = variant % 2, namesOnly = round == 0;
    const std::string text = namesOnly ? piece : words[variant / 2 % 3];
    SearchRequest request;
    request.Text = text;
    request.CaseSensitive = caseSensitive;
    request.NamesOnly = namesOnly;
    request.Threads = 2;  // the results of two workers put together in order
    std::vector<EntryRef> results;
    for (SearchHit& hit : SearchTemplates(ZipTemplateSource(archive), request)) results.push_back(std::move(hit.Entry));
    for (size_t i = 0; i < results.size() && i < 8; ++i) {
      SelectTreeNodeOfEntry(tree, results[i]);
      ShowTemplate(main_window::CurrentOrNone(), archive, results[i]);
      FindInCodeView(main_window::CurrentOrNone().codeView, text, i % 2 == 0, i % 3 == 0);
    }
  }
}

// The working folder of a compile, prepared for a template in the middle of the tree, its tags
// removed, then removed itself: what it holds beside Files\ escaped from there.
std::string PrepareForCompiling(const Workspace& w) {
  if (archive_view::TreeCatalogue.entries.empty()) return std::string();
  const CatalogueEntry& entry = archive_view::TreeCatalogue.entries[archive_view::TreeCatalogue.entries.size() / 2];
  RunFolder run;
  if (!PrepareRunFolder(main_window::CurrentOrNone().statusBar, w.Archive(), EntryRef(entry.Path, entry.Place), RunLimits(), run)) return std::string();
  for (const std::string& source : run.IncludedSources) UncommentTagsInFile(source);
  UncommentTagsInFile(run.SourcePath);
  std::string fault;
  for (const std::string& name : NamesIn(run.Folder))
    if (name != "Files") fault += "written outside the working folder: " + run.Folder + name + " ";
  if (!RemoveRunFolder(run.Folder)) fault += "working folder " + run.Folder + " not removed ";
  return fault;
}

}  // namespace

void ShowMainWindow(bool shown) {
  ShowWindow(main_window::Handle, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
  PumpWaitingMessages();
}

void StartProgram(const Workspace& w) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  ResetProgramState();
  Env.ProgramFolder = w.folder;
  Env.PrefsFolder = w.folder;
  Env.TempFolder = w.Temp();
  Env.CompilerPath = StandInInstallation() + "Compilers\\PBCompiler.exe";
  Env.HighlighterPath = StandInInstallation() + "Library SDK\\Syntax Highlighting\\SyntaxHilighting.dll";
  Env.ScintillaPath = StandInInstallation() + "Compilers\\Scintilla.dll";
  Env.LibrariesReady = true;
  MakeFolderPath(w.Temp());
  MakeFolderPath(w.Target());
  SetMessageBoxHook([](const std::string&, const std::string&, UINT) {});
  InitCodeViewLibraries();
  BuildMainWindow();
  ApplyColoringOptions(main_window::CurrentOrNone().codeView);
  ShowMainWindow(false);
}

std::string RunArchive(const Workspace& w, const std::string& bytes) {
  WriteFileBytes(w.Archive(), bytes);
  archive_view::Shown.archive.clear();  // the same path holds another archive each time
  Env.CurrentArchive = w.Archive();
  HWND tree = MainControl(ArchiveTree);
  LoadArchive(main_window::CurrentOrNone(), w.Archive());
  ShowNodes(w.Archive(), tree);
  SearchAndStep(w.Archive(), tree, std::hash<std::string>()(bytes));  // the same for the same input
  std::string fault = PrepareForCompiling(w);
  fault += ExtractEntries(w);
  PumpWaitingMessages();
  std::string strangers = Strangers(w);
  if (!strangers.empty()) fault += "written outside the extraction folder: " + strangers;
  RemoveTree(w.Target());
  return fault;
}

std::string RunSettings(const Workspace& w, const std::string& ini, const std::string& prefs, bool rebuildWindow) {
  WriteFileBytes(SettingsFilePath(), ini);
  WriteFileBytes(w.folder + "Purebasic.prefs", prefs);
  Settings = SettingsRecord();
  LoadSettings();
  const std::string loaded = FormatSettingsText(Settings, Favorites);
  const SettingsRecord record = Settings;
  Settings.ImportColorsFromPBPrefs = 1;
  LoadColorTable();
  // Handing the colours to the view costs more than reading both files; every colour value the
  // table can hold meets it often enough on every few inputs.
  static int loads = 0;
  if (++loads % 25 == 0) ConfigureCodeView(main_window::CurrentOrNone().codeView);
  Settings = record;
  if (rebuildWindow) {
    // Without a window manager, Wine waits up to seconds for a framed window to come and go:
    // that wait is no input's doing.
    PauseWatchdog pause;
    ShowWindow(main_window::Handle, SW_HIDE);
    DestroyWindow(main_window::Handle);
    BuildMainWindow();
    ApplyColoringOptions(main_window::CurrentOrNone().codeView);
    ShowMainWindow(false);
  }
  PumpWaitingMessages();
  Settings = record;  // what the window may have changed of the geometry is not the file's
  SaveSettings();
  Settings = SettingsRecord();
  LoadSettings();
  const std::string again = FormatSettingsText(Settings, Favorites);
  if (again != loaded) return "the settings read back differ from those saved:\n" + loaded + "\n---\n" + again;
  return "";
}

std::string RunText(const Workspace& w, const std::string& text) {
  bool utf8 = StartsWithUtf8Mark(text.data(), text.size(), Utf8MarkLength);
  SetCodeViewText(main_window::CurrentOrNone().codeView, text.c_str() + (utf8 ? Utf8MarkLength : 0), utf8);
  HWND view = MainControl(CodeView);
  InvalidateRect(view, nullptr, TRUE);
  UpdateWindow(view);
  for (const char* word : {"If", "\xE4\xB8\xAD", "Debug \"line"}) {
    FindInCodeView(main_window::CurrentOrNone().codeView, word, true, false);
    FindInCodeView(main_window::CurrentOrNone().codeView, word, false, true);
  }
  for (bool caseSensitive : {false, true}) {
    SearchWords words = PrepareSearchWords("Debug if", caseSensitive);
    TextHasEveryWord(text.data(), text.size(), words);
    NameHasEveryWord(text.substr(0, 300), words);
  }
  size_t start = 0;
  for (int lines = 0; start < text.size() && lines < 2000; ++lines) {
    size_t end = text.find('\n', start);
    UncommentTagsInLine(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  std::string path = w.folder + "text.pb";
  WriteFileBytes(path, text);
  UncommentTagsInFile(path);
  PumpWaitingMessages();
  return "";
}

}  // namespace fuzz
