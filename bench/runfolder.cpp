// The work between F5 and the compiler's start: preparing a run's working folder (the template,
// what its include lines name, its folder's other files) and removing the tags of the template
// and its included templates, in the 20,000-template archive of the search benchmark with three
// folders added:
//   Bench10/Example.pb     includes ten modules of Bench10/Modules/ (about 5 KB each)
//   Bench1000/Example.pb   in a folder of 1,000 files (templates, images, texts)
//   Root.pb                at the archive's root: its folder is the whole archive, so the limits
//                          (RunLimits) decide how much is written
// Also the removal of each working folder after the run.
//
//   bench_runfolder.exe <search benchmark archive>   (bench/runfolder.sh makes it when missing)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "archive/zip_archive.h"
#include "compiler/run_folder.h"
#include "compiler/tag_uncommenting.h"
#include "platform/files.h"
#include "platform/platform_state.h"
#include "purebasic_text.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

constexpr int Rounds = 5;  // each figure is the best of this many runs


// The search benchmark's entries, stored (the copy is made faster so), with the three folders.
bool MakeArchive(const std::string& searchArchive, const std::string& path) {
  ZipArchive zip;
  if (!zip.Open(searchArchive)) return false;
  std::vector<zipfix::Entry> entries;
  EntryInfo info;
  std::vector<char> bytes;
  for (int at = zip.GoToFirstEntry(); at == ArchiveOk; at = zip.GoToNextEntry()) {
    if (zip.GetEntryInfo(info) != ArchiveOk) continue;
    const int read = zip.ReadEntryWhole(bytes);
    std::string name = info.Name;
    std::replace(name.begin(), name.end(), '\\', '/');
    entries.push_back(zipfix::Stored(name, std::string(bytes.data(), read > 0 ? static_cast<size_t>(read) : 0)));
  }
  std::string includes;
  for (int i = 1; i <= 10; ++i) {
    const std::string module = "Mod" + std::to_string(i) + ".pbi";
    includes += "XIncludeFile \"Modules\" + #PS$ + \"" + module + "\"\r\n";
    entries.push_back(zipfix::Deflated("Bench10/Modules/" + module, ";;Debug 1\r\n" + benchtext::Template(5000)));
  }
  entries.push_back(zipfix::Deflated("Bench10/Example.pb", includes + benchtext::Template(5000)));
  entries.push_back(zipfix::Deflated("Bench1000/Example.pb", benchtext::Template(5000)));
  for (int i = 1; i < 1000; ++i) {
    const std::string name = "Bench1000/" + std::string(i % 3 ? "Parts/" : "Images/") + "File" + std::to_string(i);
    std::string image(20000, '\0');
    for (char& c : image) c = static_cast<char>(benchtext::Random(256));
    entries.push_back(i % 3 ? zipfix::Deflated(name + ".pbi", benchtext::Template(5000)) : zipfix::Stored(name + ".png", image));
  }
  entries.push_back(zipfix::Deflated("Root.pb", benchtext::Template(5000)));
  zipfix::Write(path, entries);
  return true;
}

// The entry with its place, as the tree hands it to F5.
EntryRef NodeOf(const std::string& archive, const char* name) {
  ZipArchive zip;
  EntryPlace place;
  if (zip.Open(archive) && zip.LocateEntry(name) == ArchiveOk) zip.GetEntryPlace(place);
  return EntryRef(name, place);
}

void Measure(const std::string& archive, const char* name) {
  double prepare = 1e30, remove = 1e30;
  RunFolder run;
  const EntryRef node = NodeOf(archive, name);
  for (int round = 0; round < Rounds; ++round) {
    const double start = Now();
    if (!PrepareRunFolder(StatusBarControl(nullptr), archive, node, RunLimits(), run)) {
      std::printf("%s: not prepared\n", name);
      return;
    }
    for (const std::string& source : run.IncludedSources) UncommentTagsInFile(source);
    UncommentTagsInFile(run.SourcePath);
    const double prepared = Now();
    RemoveRunFolder(run.Folder);
    prepare = std::min(prepare, prepared - start);
    remove = std::min(remove, Now() - prepared);
  }
  uint64_t bytes = 0;
  for (const std::string& file : run.Files.Names) {
    ZipArchive zip;
    EntryInfo info;
    if (zip.Open(archive) && zip.LocateEntry(file) == ArchiveOk && zip.GetEntryInfo(info) == ArchiveOk)
      bytes += info.UncompressedSize;
  }
  std::printf("%-22s %4zu files beside it (%zu included, %.1f MB%s): F5 to the compiler's start %.1f ms, removal %.1f ms\n",
              name, run.Files.Names.size(), run.Files.Included, bytes / 1048576.0,
              run.Files.LimitReached ? ", limit reached" : "", prepare, remove);
}

// The floor of every preparation: opening the archive and one walk of its directory with each
// entry's information and place.
void MeasureWalk(const std::string& archive) {
  double best = 1e30;
  size_t entries = 0;
  for (int round = 0; round < Rounds; ++round) {
    const double start = Now();
    ZipArchive zip;
    EntryInfo info;
    EntryPlace place;
    entries = 0;
    if (zip.Open(archive))
      for (int at = zip.GoToFirstEntry(); at == ArchiveOk; at = zip.GoToNextEntry())
        entries += zip.GetEntryInfo(info) == ArchiveOk && zip.GetEntryPlace(place) == ArchiveOk;
    best = std::min(best, Now() - start);
  }
  std::printf("floor: open and walk %zu entries %.1f ms\n", entries, best);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::printf("usage: bench_runfolder.exe <search benchmark archive>\n");
    return 2;
  }
  TestFolder work;
  const std::string archive = work / "runfolder.zip";
  const double start = Now();
  if (!MakeArchive(argv[1], archive)) {
    std::printf("cannot read %s\n", argv[1]);
    return 1;
  }
  std::printf("archive made in %.0f ms, %.1f MB; limits %zu files, %llu MB\n", Now() - start, FileSizeOf(archive) / 1e6,
              RunLimits().MaxFiles, static_cast<unsigned long long>(RunLimits().MaxBytes >> 20));
  Env.TempFolder = work / "temp\\";
  MakeFolderPath(Env.TempFolder);
  MeasureWalk(archive);
  for (const char* name : {"Bench10/Example.pb", "Bench1000/Example.pb", "Root.pb"}) Measure(archive, name);
  return 0;
}
