// The quick-open palette's work per keystroke: filtering and ranking the 20,000 template paths of
// the search benchmark's archive (as the archive layer names them) for each prefix of a few typed
// queries, with the marks of the rows a list shows; the same over 20,000 paths named in other
// scripts, a quarter of them decomposed as macOS writes them; folding the paths once; listing the
// declarations of a 1 MB template and filtering them; and the same keystrokes through the palette
// window itself, up to its painted list.
//
//   bench_quickopen.exe <archive>   (bench/quickopen.sh makes the archive with bench_search.exe)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "archive/catalogue.h"
#include "archive/zip_archive.h"
#include "platform/code_pages.h"
#include "purebasic_text.h"
#include "quickopen/declarations.h"
#include "quickopen/fuzzy_match.h"
#include "shell/palette_window.h"
#include "support/fake_palette_host.h"

namespace {

using benchtext::Random;

constexpr int Rounds = 7;        // each figure is the best of this many runs
constexpr size_t ShownRows = 30;  // the rows a palette's list shows, whose matched characters are bold


template <class Work>
double BestOf(Work work) {
  double best = 1e30;
  for (int round = 0; round < Rounds; ++round) {
    const double start = Now();
    work();
    best = std::min(best, Now() - start);
  }
  return best;
}

std::vector<std::string> TemplateNames(const std::string& archive) {
  std::vector<std::string> names;
  ZipArchive zip;
  if (!zip.Open(archive)) return names;
  for (CatalogueEntry& entry : ReadCatalogue(zip)) names.push_back(std::move(entry.Path));
  return names;
}

// 20,000 paths in 500 folders named in other scripts; every fourth path decomposed (an accent or
// a kana voicing mark after its letter), as macOS archivers store them.
std::vector<std::string> PathsInOtherScripts() {
  const char* const words[] = {u8"Окно", u8"Спрайт", u8"Сеть", u8"图形", u8"网络", u8"文件", u8"Δίκτυο",
                               u8"Εικόνα", u8"Fenêtre", u8"Déplacer", u8"Größe", u8"ガジェット", u8"データ"};
  const char* const decomposed[] = {u8"Окно", u8"Спрайт", u8"Сеть", u8"图形", u8"网络", u8"文件", u8"Δι\u0301κτυο",
                                    u8"Εικο\u0301να", u8"Fene\u0302tre", u8"De\u0301placer", u8"Gro\u0308\u00DFe",
                                    u8"カ\u3099シ\u3099ェット", u8"テ\u3099ータ"};
  constexpr unsigned count = sizeof words / sizeof words[0];
  std::vector<std::string> paths;
  for (int i = 0; i < 20000; ++i) {
    const char* const* set = i % 4 == 3 ? decomposed : words;
    const int folder = i % 500;
    std::string path = std::string(set[folder % count]) + "\\" + set[(folder / count) % count] + std::to_string(folder) + "\\";
    for (unsigned n = 1 + Random(3); n > 0; --n) path += set[Random(count)];
    paths.push_back(path + (Random(3) == 0 ? ".pbi" : ".pb"));
  }
  return paths;
}

// Typing each query a character at a time: per keystroke the query prepared, every path ranked
// and the shown rows' matched characters found. Prints each query's slowest keystroke.
double TypeQueries(const std::vector<std::string>& paths, const FuzzyIndex& index, const std::vector<std::string>& queries) {
  double slowest = 0;
  for (const std::string& query : queries) {
    double slowestHere = 0;
    size_t listed = 0;
    for (size_t typed = 1; typed <= query.size(); ++typed) {
      if ((static_cast<unsigned char>(query[typed - 1]) & 0xC0) == 0x80 && typed < query.size()) continue;  // mid-character
      const std::string prefix = query.substr(0, typed);
      const double time = BestOf([&] {
        const FuzzyQuery fuzzy(prefix);
        const std::vector<FuzzyMatch> matches = index.Rank(fuzzy);
        for (size_t row = 0; row < matches.size() && row < ShownRows; ++row) MatchedRanges(paths[matches[row].item], fuzzy);
        listed = matches.size();
      });
      slowestHere = std::max(slowestHere, time);
    }
    std::printf("  %-14s slowest keystroke %6.2f ms, %5zu paths listed for the whole query\n", query.c_str(), slowestHere,
                listed);
    slowest = std::max(slowest, slowestHere);
  }
  return slowest;
}

void MeasurePaths(const char* title, const std::vector<std::string>& paths, const std::vector<std::string>& queries) {
  std::printf("%s: %zu paths\n", title, paths.size());
  const double fold = BestOf([&] { FuzzyIndex index(paths); });
  const double floor = BestOf([&] {
    for (const std::string& path : paths) ComparableName(path, true);
  });
  std::printf("  folding them once: %.1f ms (floor: ComparableName of each path once, %.1f ms)\n", fold, floor);
  const FuzzyIndex index(paths);
  const double slowest = TypeQueries(paths, index, queries);
  std::printf("  slowest keystroke of all: %.2f ms (target: within 30 ms)\n", slowest);
}

// Each prefix typed into the palette's field over an owner window, timed from the field's new text
// to the painted list: the filter and ranking, the list's row count and the rows it draws.
void MeasurePaletteWindow(const std::vector<std::string>& paths, const std::vector<std::string>& queries) {
  OwnerWindow owner(40, 40, 900, 640);
  FakePaletteHost host;
  host.paths = paths;
  PaletteWindow palette(owner.Handle(), host);
  // Opened as Ctrl+P opens it: shown anew, the same archive or another one (folded again). Wine
  // without a window manager waits up to 2 s for a hidden window to go: closing is not timed.
  auto timeOpening = [&](bool anotherArchive) {
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
      palette.Open(PaletteWindow::Mode::Templates);
      SendMessageW(palette.Handle(), WM_CLOSE, 0, 0);
      if (anotherArchive) host.paths.back() += "x";
      const double start = Now();
      palette.Open(PaletteWindow::Mode::Templates);
      best = std::min(best, Now() - start);
    }
    return best;
  };
  const double same = timeOpening(false), another = timeOpening(true);
  std::printf("palette window over %zu paths: opening %.2f ms (the same archive), %.1f ms (another archive)\n",
              paths.size(), same, another);
  double slowest = 0;
  for (const std::string& query : queries) {
    double slowestHere = 0;
    for (size_t typed = 1; typed <= query.size(); ++typed) {
      if ((static_cast<unsigned char>(query[typed - 1]) & 0xC0) == 0x80 && typed < query.size()) continue;
      double best = 1e30;
      for (int round = 0; round < Rounds; ++round) {
        SetWindowTextW(palette.Field(), Wide(query.substr(0, typed - 1)).c_str());
        RedrawWindow(palette.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const double start = Now();
        SetWindowTextW(palette.Field(), Wide(query.substr(0, typed)).c_str());
        RedrawWindow(palette.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        best = std::min(best, Now() - start);
      }
      slowestHere = std::max(slowestHere, best);
    }
    std::printf("  %-14s slowest keystroke %6.2f ms, %5zu rows\n", query.c_str(), slowestHere, palette.RowCount());
    slowest = std::max(slowest, slowestHere);
  }
  std::printf("  slowest keystroke of all, up to the painted list: %.2f ms (target: within 30 ms)\n", slowest);
}

void MeasureDeclarations(bool utf8) {
  benchtext::Style style;
  style.utf8 = utf8;
  std::string text = benchtext::Template(1048576, style);
  text.resize(1048576);
  std::vector<Declaration> found;
  const double list = BestOf([&] { found = ListDeclarations(text); });
  std::vector<std::string> names;
  for (const Declaration& d : found) names.push_back(d.name);
  const double fold = BestOf([&] { FuzzyIndex index(names); });
  const FuzzyIndex index(names);
  double filter = 0;
  for (const char* typed : {"h", "hand", "handlesprite", "info"})
    filter = std::max(filter, BestOf([&] { index.Rank(FuzzyQuery(typed), MatchOrder::AsListed); }));
  std::printf("1 MB template (%s): %zu declarations listed in %.2f ms (target: within 20 ms); their names folded in "
              "%.2f ms, filtered in at most %.2f ms a keystroke\n",
              utf8 ? "UTF-8 with a byte-order mark" : "ANSI", found.size(), list, fold, filter);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_quickopen.exe <archive> (bench/quickopen.sh makes one)\n");
    return 2;
  }
  const std::vector<std::string> names = TemplateNames(argv[1]);
  if (names.empty()) {
    std::fprintf(stderr, "no templates in %s\n", argv[1]);
    return 1;
  }
  std::printf("best of %d rounds; each keystroke: the query prepared, every path ranked, the first %zu rows' marks\n",
              Rounds, ShownRows);
  MeasurePaths("the search benchmark's archive", names,
               {"listicon", "tcpserver", "sprmove", "beispiele/sort", "e", "gadget_12", "zqx"});
  MeasurePaths("paths in other scripts", PathsInOtherScripts(), {u8"окно", u8"图形网络", u8"δίκτυο", u8"déplacer", u8"ガジェ"});
  MeasureDeclarations(true);
  MeasureDeclarations(false);
  MeasurePaletteWindow(names, {"listicon", "tcpserver", "sprmove", "beispiele/sort", "e", "gadget_12", "zqx"});
  return 0;
}
