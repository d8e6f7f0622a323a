// Loading a 20,000-entry archive in 500 folders into ArchiveTree, next to its floor: a bare
// minizip walk of the same central directory plus inserting the same nodes into a bare tree
// control; once with ASCII names, once with names mostly in other scripts (Cyrillic, Chinese,
// Greek, accented Latin), most marked as UTF-8, some UTF-8 without the mark as Linux tools write. Also the time to show a 1 MB template in the editing component of the stand-in
// installation, and the last of the 20,000 templates from its node and by its name.
// bench/archive_load.sh runs it and times `unzip -Z1` on the same archive.
//
//   bench_archive_load.exe [folder]   writes its archives into folder and leaves them there
//                                     (default: the temp folder, cleaned up afterwards)
#include <windows.h>
#include <commctrl.h>

#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "archive/buffered_file.h"
#include "archive/catalogue.h"
#include "codeview/code_view.h"
#include "shell/main_window_controls.h"
#include "platform/status_bar.h"
#include "platform/tree_items.h"
#include "shell/archive_tree.h"
#include "shell/template_display.h"
#include "platform/text.h"
#include "settings/settings_state.h"
#include "support/build_paths.h"
#include "support/zip_writer.h"
#include "support/main_window_members.h"

namespace {

MainWindow Bench;  // the controls the shell's functions work on

constexpr int Areas = 25, TopicsPerArea = 20, FilesPerTopic = 40;  // 500 folders, 20,000 templates
constexpr int Rounds = 9;  // figures are the best of this many runs (the machine is shared)


double Best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// The 20,000 template names, '/' between folders as the archive holds them.
std::vector<std::string> CatalogueNames(bool scripts) {
  std::vector<std::string> paths;
  const char* names[] = {"Window", "Gadget", "Sprite", "Network", "File", "String", "List", "Map"};
  // Окна, 图形, Δίκτυο, Fichières, Строки, 列表, Χάρτης, Größe
  const char* scriptNames[] = {"\xD0\x9E\xD0\xBA\xD0\xBD\xD0\xB0", "\xE5\x9B\xBE\xE5\xBD\xA2",
                               "\xCE\x94\xCE\xAF\xCE\xBA\xCF\x84\xCF\x85\xCE\xBF", "Fichi\xC3\xA8res",
                               "\xD0\xA1\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB8", "\xE5\x88\x97\xE8\xA1\xA8",
                               "\xCE\xA7\xCE\xAC\xCF\x81\xCF\x84\xCE\xB7\xCF\x82", "Gr\xC3\xB6\xC3\x9F" "e"};
  // Шаблон, 模板, Πρότυπο, Modèle
  const char* files[] = {"\xD0\xA8\xD0\xB0\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBD", "\xE6\xA8\xA1\xE6\x9D\xBF",
                         "\xCE\xA0\xCF\x81\xCF\x8C\xCF\x84\xCF\x85\xCF\x80\xCE\xBF", "Mod\xC3\xA8le"};
  for (int a = 0; a < Areas; ++a)
    for (int t = 0; t < TopicsPerArea; ++t)
      for (int f = 0; f < FilesPerTopic; ++f) {
        int n = (a * TopicsPerArea + t) * FilesPerTopic + f;
        char name[160];
        if (!scripts)
          std::snprintf(name, sizeof name, "Area%02d/%s%02d/Template%05d.pb", a, names[t % 8], t, n);
        else
          std::snprintf(name, sizeof name, "%s%02d/%s%02d/%s%05d.pb", scriptNames[a % 8], a, scriptNames[t % 8], t,
                        n % 10 == 9 ? "Template" : files[n % 4], n);  // one file name in ten in ASCII
        paths.push_back(name);
      }
  return paths;
}

void MakeCatalogueArchive(const std::string& path, bool scripts) {
  std::vector<zipfix::Entry> entries;
  std::vector<std::string> names = CatalogueNames(scripts);
  for (size_t n = 0; n < names.size(); ++n) {
    zipfix::Entry entry = zipfix::Stored(names[n], "; template\r\nEnd\r\n");
    if (scripts && n % 5 != 0) entry.flags = 1 << 11;  // the others unmarked, as Linux tools write them
    entries.push_back(entry);
  }
  zipfix::Write(path, entries);
}

// SortCatalogue alone on the same 20,000 names, in each order (best of Rounds).
void MeasureSort(bool scripts, const char* label) {
  std::vector<CatalogueEntry> catalogue;
  for (const std::string& name : CatalogueNames(scripts))
    catalogue.push_back(MakeCatalogueEntry(ReplaceChar(name, '/', '\\'), 1));
  double best[2] = {1e9, 1e9};
  for (int round = 0; round < Rounds; ++round)
    for (TreeOrder order : {TreeOrder::Explorer, TreeOrder::Bytes}) {
      std::vector<CatalogueEntry> copy = catalogue;
      double start = Now();
      SortCatalogue(copy, order);
      double& slot = best[order == TreeOrder::Bytes];
      slot = std::min(slot, Now() - start);
    }
  std::printf("%s: sort 20,000 templates (best of %d): Explorer's order %.1f ms, byte order %.1f ms\n", label,
              Rounds, best[0], best[1]);
}

std::string OneMegabyteTemplate(int variant) {
  std::string text = "; 1 MB template " + std::to_string(variant) + "\r\n";
  for (int i = 0; text.size() < 1024 * 1024; ++i)
    text += "Procedure Handler" + std::to_string(i) + "(*Event.Info)\r\n  Debug \"Event \" + Str(*Event\\Id)\r\n"
            "EndProcedure\r\n";
  return text;
}

HWND Child(HWND parent, const char* cls, DWORD style, int number) {
  HWND control = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 400, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(number)), GetModuleHandleA(nullptr),
                                 nullptr);
  if (number >= 0) TakeAsMember(Bench, number, control);
  return control;
}

// The floor's walk: minizip alone, reading every name as the catalogue must; with minizip's
// own stdio file functions, or with the buffered ones the archive layer uses.
int BareWalk(const std::string& path, bool buffered) {
  zlib_filefunc64_def functions = BufferedReadFunctions();
  unzFile zip = buffered ? unzOpen2_64(path.c_str(), &functions) : unzOpen(path.c_str());
  int count = 0;
  char name[500];
  unz_file_info info;
  for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip))
    if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK) ++count;
  unzClose(zip);
  return count;
}

// The texts reach the control as UTF-16, converted from the names' UTF-8 as they go in.
void BareInsert(HWND tree, const std::vector<TreeNodePlan>& nodes) {
  SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
  std::vector<HTREEITEM> last;
  std::vector<wchar_t> text;
  for (const TreeNodePlan& node : nodes) {
    text.assign(node.Text.size() + 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, node.Text.data(), static_cast<int>(node.Text.size()), text.data(),
                        static_cast<int>(text.size()));
    TVINSERTSTRUCTW insert{};
    insert.hParent = node.Depth == 0 ? TVI_ROOT : last[node.Depth - 1];
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = text.data();
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    last.resize(node.Depth);
    last.push_back(item);
  }
  SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
}

// LoadArchive of the catalogue next to its floor, best of Rounds each; prints the figures.
void MeasureLoad(const std::string& catalogue, HWND tree, HWND bareTree, const char* label) {
  std::vector<double> loads, byteOrderLoads, walks, stdioWalks, inserts;
  std::vector<TreeNodePlan> nodes;
  for (int round = 0; round < Rounds; ++round) {
    ClearTree(tree);
    double start = Now();
    LoadArchive(Bench, catalogue);
    loads.push_back(Now() - start);
    Settings.Option_TreeOrder = 1;  // the byte order, to show what Explorer's order costs
    ClearTree(tree);
    start = Now();
    LoadArchive(Bench, catalogue);
    byteOrderLoads.push_back(Now() - start);
    Settings.Option_TreeOrder = 0;
    ClearTree(tree);
    LoadArchive(Bench, catalogue);
    if (nodes.empty())
      for (int i = 0; i < TreeItemCount(tree); ++i) {
        HTREEITEM item = TreeItemAt(tree, i);
        nodes.push_back({TreeItemText(tree, item), TreeItemDepth(tree, item)});
      }

    ClearTree(bareTree);
    start = Now();
    int walked = BareWalk(catalogue, true);
    double walkedAt = Now();
    BareInsert(bareTree, nodes);
    inserts.push_back(Now() - walkedAt);
    walks.push_back(walkedAt - start);
    start = Now();
    int stdioWalked = BareWalk(catalogue, false);
    stdioWalks.push_back(Now() - start);
    if (walked != Areas * TopicsPerArea * FilesPerTopic || stdioWalked != walked)
      std::printf("walks saw %d and %d entries\n", walked, stdioWalked);
  }
  double load = Best(loads), walk = Best(walks), stdioWalk = Best(stdioWalks), insert = Best(inserts);
  std::printf("%s: nodes: %d (catalogue of %d templates)\n", label, TreeItemCount(tree),
              Areas * TopicsPerArea * FilesPerTopic);
  std::printf("%s: load (LoadArchive, best of %d): %.1f ms\n", label, Rounds, load);
  std::printf("%s: load in the byte order (Option_TreeOrder = 1): %.1f ms; Explorer's order costs %.1f ms\n", label,
              Best(byteOrderLoads), load - Best(byteOrderLoads));
  std::printf("%s: floor (bare walk %.1f ms + bare insert %.1f ms): %.1f ms\n", label, walk, insert, walk + insert);
  std::printf("%s: load / floor: %.2f (target 1.30 or less)\n", label, load / (walk + insert));
  std::printf("%s: floor with minizip's own stdio file functions (walk %.1f ms + insert): %.1f ms, load / that: %.2f\n",
              label, stdioWalk, stdioWalk + insert, load / (stdioWalk + insert));
}

}  // namespace

int main(int argc, char** argv) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string folder = argc > 1 ? std::string(argv[1]) + "\\" : std::string(temp);
  std::string catalogue = folder + "qb_bench_catalogue.zip", big = folder + "qb_bench_1mb.zip";
  std::string scripts = folder + "qb_bench_scripts.zip";
  MakeCatalogueArchive(catalogue, false);
  MakeCatalogueArchive(scripts, true);
  zipfix::Write(big, {zipfix::Deflated("Big/One.pb", OneMegabyteTemplate(1)),
                      zipfix::Deflated("Big/Two.pb", OneMegabyteTemplate(2))});
  std::printf("archive: %s\n", catalogue.c_str());

  InitCommonControls();
  HWND window = CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);  // never shown
  HWND tree = Child(window, WC_TREEVIEWA, TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, ArchiveTree);
  HWND bareTree = Child(window, WC_TREEVIEWA, TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, -1);
  Child(window, WC_LISTVIEWA, LVS_REPORT, ResultsList);
  Child(window, "EDIT", ES_READONLY, ArchivePathField);
  Child(window, "BUTTON", BS_GROUPBOX, ArchiveFrame);
  Child(window, "BUTTON", BS_GROUPBOX, CodeFrame);
  Child(window, "BUTTON", BS_AUTOCHECKBOX, AlwaysOnTopBox);
  TakeAsMember(Bench, StatusBar, CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", window, StatusBar));

  MeasureLoad(catalogue, tree, bareTree, "ASCII names");
  MeasureLoad(scripts, tree, bareTree, "names in other scripts");
  MeasureSort(false, "ASCII names");
  MeasureSort(true, "names in other scripts");
  LoadArchive(Bench, catalogue);  // the lookups below are in the ASCII catalogue

  // Showing a 1 MB template in the editing component of the stand-in installation.
  HMODULE scintilla = LoadLibraryA((StandInInstallation() + "Compilers\\Scintilla.dll").c_str());
  if (!scintilla) {
    std::printf("show 1 MB: Scintilla.dll of the stand-in installation not found\n");
    return 1;
  }
  Child(window, "Scintilla", 0, CodeView);
  std::vector<double> shows;
  for (int round = 0; round < Rounds; ++round) {
    double start = Now();
    ShowTemplate(Bench, big, round % 2 ? "Big/Two.pb" : "Big/One.pb");
    shows.push_back(Now() - start);
  }
  std::printf("show 1 MB template (best of %d): %.1f ms (target under 20 ms); %s, view holds %ld bytes\n", Rounds,
              Best(shows), Bench.statusBar.PartText(0).c_str(),
              static_cast<long>(SendMessageA(Bench.codeView.Handle(), 2006 /* SCI_GETLENGTH */, 0, 0)));
  // The last template of the big catalogue: a click on its node goes straight to the entry's
  // place; asked for by name, the lookup walks the whole directory.
  auto nodeOf = [&](const char* name) {
    return TemplateOfItem(tree, TreeIndexOf(tree, NodeOfEntry(tree, EntryRef(name))));
  };
  const EntryRef fromNodes[] = {nodeOf("Area24\\Network19\\Template19998.pb"),
                                nodeOf("Area24\\Network19\\Template19999.pb")};
  const EntryRef byNames[] = {EntryRef(fromNodes[0].Name), EntryRef(fromNodes[1].Name)};
  for (const EntryRef* which : {fromNodes, byNames}) {
    std::vector<double> lookups;
    for (int round = 0; round < Rounds; ++round) {
      double start = Now();
      ShowTemplate(Bench, catalogue, which[round % 2]);
      lookups.push_back(Now() - start);
    }
    std::printf("show the last of 20,000 templates %s (best of %d): %.1f ms; %s\n",
                which == fromNodes ? "from its node" : "by its name", Rounds, Best(lookups), Bench.statusBar.PartText(0).c_str());
  }
  DestroyWindow(window);
  if (argc <= 1) {
    DeleteFileA(catalogue.c_str());
    DeleteFileA(scripts.c_str());
    DeleteFileA(big.c_str());
  }
  return 0;
}
