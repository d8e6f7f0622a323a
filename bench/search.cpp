// Searching a template archive made like a real collection (about 20,000 templates, 220 MB of
// text): names only, and whole text with one and three words in both letter-case modes, ASCII
// words and words with German letters beyond ASCII, next to two floors over the same templates:
// inflating them with zlib through minizip (what the search did before libdeflate) and with
// libdeflate in one call, each on a bare minizip walk; then the word matchers alone on 40 MB of
// the templates in memory. Peak memory is measured in a process of its own (before the matchers'
// templates are read).
//
//   bench_search.exe [archive]   builds the archive when it is missing, then measures
//   bench_search.exe --make <archive> | --measure <archive> | --costs
//   bench_search.exe --engine <archive>   the search engine's part alone (1 and 8 threads, floors)
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <libdeflate.h>
#include <unzip.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "archive/archive_search.h"
#include "archive/buffered_file.h"
#include "archive/template_names.h"
#include "archive/zip_archive.h"
#include "archive/zip_template_source.h"
#include "shell/main_window_controls.h"
#include "platform/files.h"
#include "platform/message_pump.h"
#include "platform/path_text.h"
#include "purebasic_text.h"
#include "support/zip_writer.h"

namespace {

using benchtext::Random;

constexpr int TemplateCount = 20000;
constexpr int OtherFileCount = 400;  // read-me texts, images and project files
constexpr int AreaCount = 20, TopicCount = 25;  // 500 folders
constexpr int Rounds = 5;  // each figure is the best of this many runs

// Folder and file names as collections have them, some with OEM (code page 437) letters.
const char* const Areas[AreaCount] = {"Beispiele", "Examples", "Tools", "\x9A" "bungen", "Forum", "Projekte",
                                      "Snippets", "Libraries", "Gr\x94\xE1" "en", "Games", "Tutorials", "Demos",
                                      "Netzwerk", "Dateien", "Grafik", "Sound", "System", "Datenbank", "Module",
                                      "Includes"};
const char* const Words[] = {"List", "Icon", "Gadget", "Sort", "TCP", "Server", "Client", "Move", "Sprite",
                             "Window", "Event", "Timer", "File", "Read", "Write", "String", "Split", "Draw",
                             "Image", "Canvas", "Thread", "Mutex", "Memory", "Menu", "Toolbar", "Font", "Dialog"};
constexpr unsigned WordCount = sizeof Words / sizeof Words[0];

// An NTFS time stamp extra field, as Windows archivers write it for each entry.
std::string NtfsExtra() {
  std::string extra("\x0A\x00\x20\x00\x00\x00\x00\x00\x01\x00\x18\x00", 12);
  for (int i = 0; i < 24; ++i) extra += static_cast<char>(Random(256));
  return extra;
}

std::string FileName(int i, const char* ext) {
  std::string name;
  for (unsigned n = 1 + Random(3); n > 0; --n) name += Words[Random(WordCount)];
  if (Random(3) == 0) name += "_" + std::to_string(i % 100);
  return name + "." + ext;
}

void MakeArchive(const std::string& path) {
  std::vector<zipfix::Entry> entries;
  std::vector<std::string> folders;
  for (int a = 0; a < AreaCount; ++a)
    for (int t = 0; t < TopicCount; ++t) {
      folders.push_back(std::string(Areas[a]) + "/" + Words[(a + t) % WordCount] + std::to_string(t) + "/");
      entries.push_back(zipfix::Folder(folders.back()));
    }
  size_t total = 0, largest = 0;
  int big = 0, utf8 = 0;
  const int largestAt = TemplateCount / 3;  // one template of exactly 1 MB
  for (int i = 0; i < TemplateCount + OtherFileCount; ++i) {
    const std::string& folder = folders[Random(static_cast<unsigned>(folders.size()))];
    zipfix::Entry entry;
    if (i >= TemplateCount) {
      static const char* const others[] = {"txt", "png", "ico", "pbp"};
      const char* ext = others[Random(4)];
      std::string data(200 + Random(20000), '\0');
      for (char& c : data) c = static_cast<char>(Random(256));
      entry = ext[0] == 'p' && ext[1] == 'n' ? zipfix::Stored(folder + FileName(i, ext), data)
                                             : zipfix::Deflated(folder + FileName(i, ext), benchtext::Template(data.size()));
    } else {
      benchtext::Style style = benchtext::RandomStyle();
      size_t size = i == largestAt ? 1048576 : benchtext::TemplateSize();
      std::string text = benchtext::Template(size, style);
      if (text.size() > 1048576 || i == largestAt) text.resize(std::min<size_t>(text.size(), 1048576));
      total += text.size();
      largest = std::max(largest, text.size());
      big += text.size() > 100000;
      utf8 += style.utf8;
      entry = zipfix::Deflated(folder + FileName(i, Random(3) == 0 ? "pbi" : "pb"), text);
    }
    if (Random(2) == 0) entry.extra = NtfsExtra();
    entries.push_back(std::move(entry));
  }
  zipfix::Write(path, entries);
  std::printf("archive: %s\n  %d templates (%d UTF-8 with a byte-order mark, %d above 100 KB), %zu entries in all,\n"
              "  %.1f MB of text, largest %zu bytes, %.1f MB on disk\n",
              path.c_str(), TemplateCount, utf8, big, entries.size(), total / 1e6, largest, FileSizeOf(path) / 1e6);
}


// A bare minizip walk over the templates (by their stored names), each handed to
// read(zip, info, file); the number that read took.
template <class Read>
int ForEachTemplate(const std::string& path, Read read) {
  void* file = nullptr;
  zlib_filefunc64_def functions = BufferedReadFunctions(&file);
  unzFile zip = unzOpen2_64(path.c_str(), &functions);
  if (!zip) return 0;
  int templates = 0;
  char name[500];
  unz_file_info64 info;
  for (int walk = unzGoToFirstFile(zip); walk == UNZ_OK; walk = unzGoToNextFile(zip)) {
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) continue;
    std::string stored(name, std::min<size_t>(info.size_filename, sizeof name));
    if (!IsTemplateName(stored) || info.uncompressed_size == 0 || info.uncompressed_size > MaxEntrySize) continue;
    if (read(zip, info, file)) ++templates;
  }
  unzClose(zip);
  return templates;
}

// What the templates are like: the figures the collection's description rests on.
void DescribeTemplates(const std::string& path) {
  size_t count = 0, big = 0, marked = 0;
  uint64_t text = 0, packed = 0, largest = 0;
  char head[3];
  ForEachTemplate(path, [&](unzFile zip, const unz_file_info64& info, void*) {
    ++count;
    text += info.uncompressed_size;
    packed += info.compressed_size;
    largest = std::max<uint64_t>(largest, info.uncompressed_size);
    big += info.uncompressed_size > 100000;
    if (unzOpenCurrentFile(zip) == UNZ_OK && unzReadCurrentFile(zip, head, 3) == 3)
      marked += head[0] == '\xEF' && head[1] == '\xBB' && head[2] == '\xBF';
    return true;
  });
  std::printf("templates: %zu, %.1f MB of text in %.1f MB, largest %llu bytes, %zu (%.1f %%) above 100 KB, "
              "%zu (%.0f %%) UTF-8 with a byte-order mark\n",
              count, text / 1e6, packed / 1e6, static_cast<unsigned long long>(largest), big, 100.0 * big / count, marked,
              100.0 * marked / count);
}

// The zlib floor: every template inflated by minizip and zlib (which compute the CRC as they go),
// into one buffer grown to the largest, nothing else.
int InflateWithZlib(const std::string& path) {
  std::vector<char> buffer;
  return ForEachTemplate(path, [&](unzFile zip, const unz_file_info64& info, void*) {
    if (buffer.size() < info.uncompressed_size) buffer.resize(info.uncompressed_size);
    unsigned size = static_cast<unsigned>(info.uncompressed_size);
    return unzOpenCurrentFile(zip) == UNZ_OK && unzReadCurrentFile(zip, buffer.data(), size) == static_cast<int>(size);
  });
}

// The libdeflate floor: every template opened by minizip (which checks the local header), its
// compressed bytes read from the file as the archive layer reads them, and inflated by libdeflate
// in one call, without a CRC check. Of `shares` threads, the one with `share` takes every
// shares-th template from its own walk.
int InflateShareWithLibdeflate(const std::string& path, int shares = 1, int share = 0) {
  std::vector<char> packed, buffer;
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  int index = 0;
  int templates = ForEachTemplate(path, [&](unzFile zip, const unz_file_info64& info, void* file) {
    if (index++ % shares != share || info.compression_method != Z_DEFLATED) return false;
    if (buffer.size() < info.uncompressed_size) buffer.resize(info.uncompressed_size);
    if (packed.size() < info.compressed_size) packed.resize(info.compressed_size);
    size_t size = static_cast<size_t>(info.compressed_size);
    return unzOpenCurrentFile2(zip, nullptr, nullptr, 1) == UNZ_OK &&
           ReadFileAt(file, unzGetCurrentFileZStreamPos64(zip), packed.data(), size) == size &&
           libdeflate_deflate_decompress(inflater, packed.data(), size, buffer.data(), info.uncompressed_size,
                                         nullptr) == LIBDEFLATE_SUCCESS;
  });
  libdeflate_free_decompressor(inflater);
  return templates;
}
int InflateWithLibdeflate(const std::string& path) { return InflateShareWithLibdeflate(path); }

// The walk alone: what a names-only search cannot go below.
int WalkOnly(const std::string& path) {
  int entries = 0;
  ZipArchive zip;
  if (!zip.Open(path)) return 0;
  for (int walk = zip.GoToFirstEntry(); walk == ArchiveOk; walk = zip.GoToNextEntry()) {
    EntryInfo entry;
    if (zip.GetEntryInfo(entry) == ArchiveOk) ++entries;
  }
  return entries;
}

// The first templates of the archive, inflated, up to about `budget` bytes of text.
std::vector<std::string> FirstTemplates(const std::string& path, size_t budget) {
  std::vector<std::string> texts;
  size_t total = 0;
  ForEachTemplate(path, [&](unzFile zip, const unz_file_info64& info, void*) {
    if (total >= budget || unzOpenCurrentFile(zip) != UNZ_OK) return false;
    std::string text(static_cast<size_t>(info.uncompressed_size), '\0');
    if (unzReadCurrentFile(zip, &text[0], static_cast<unsigned>(text.size())) != static_cast<int>(text.size()))
      return false;
    total += text.size();
    texts.push_back(std::move(text));
    return true;
  });
  return texts;
}

// The libdeflate floor on `threads` threads.
int InflateWithLibdeflateOn(const std::string& path, int threads) {
  std::vector<int> counts(static_cast<size_t>(threads));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] { counts[static_cast<size_t>(t)] = InflateShareWithLibdeflate(path, threads, t); });
  for (std::thread& worker : workers) worker.join();
  int total = 0;
  for (int count : counts) total += count;
  return total;
}

// A deflated template's data where it lies in the archive, found once beforehand.
struct PackedTemplate {
  uint64_t offset = 0;
  size_t packed = 0, size = 0;
  uint32_t crc = 0;
};

std::vector<PackedTemplate> PackedTemplatesOf(const std::string& path) {
  std::vector<PackedTemplate> templates;
  ForEachTemplate(path, [&](unzFile zip, const unz_file_info64& info, void*) {
    if (info.compression_method != Z_DEFLATED || unzOpenCurrentFile2(zip, nullptr, nullptr, 1) != UNZ_OK) return false;
    templates.push_back({unzGetCurrentFileZStreamPos64(zip), static_cast<size_t>(info.compressed_size),
                         static_cast<size_t>(info.uncompressed_size), static_cast<uint32_t>(info.crc)});
    unzCloseCurrentFile(zip);
    return true;
  });
  return templates;
}

// The floor of a search on `threads` threads: the templates' data read from their known places,
// inflated and CRC-checked, each thread with its own file handle and buffers taking runs of 8
// from a shared counter, as the engine does. The number of templates whose CRC matched.
int InflateKnownPlacesOn(const std::string& path, const std::vector<PackedTemplate>& templates, int threads) {
  std::atomic<size_t> next{0};
  std::atomic<int> sound{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&] {
      HANDLE file = CreateFileAt(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
      if (file == INVALID_HANDLE_VALUE) return;
      libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
      std::vector<char> packed, text;
      for (size_t begin; (begin = next.fetch_add(8)) < templates.size();)
        for (size_t i = begin; i < std::min(begin + 8, templates.size()); ++i) {
          const PackedTemplate& t = templates[i];
          if (packed.size() < t.packed) packed.resize(t.packed);
          if (text.size() < t.size) text.resize(t.size);
          // A seek and a plain read: under Wine a read given its offset costs a server round trip.
          LARGE_INTEGER at;
          at.QuadPart = static_cast<LONGLONG>(t.offset);
          DWORD read = 0;
          if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN) ||
              !ReadFile(file, packed.data(), static_cast<DWORD>(t.packed), &read, nullptr) || read != t.packed)
            continue;
          if (libdeflate_deflate_decompress(inflater, packed.data(), t.packed, text.data(), t.size, nullptr) ==
                  LIBDEFLATE_SUCCESS &&
              libdeflate_crc32(0, text.data(), t.size) == t.crc)
            ++sound;
        }
      libdeflate_free_decompressor(inflater);
      CloseHandle(file);
    });
  for (std::thread& worker : workers) worker.join();
  return sound;
}

// The whole search of an archive not loaded yet: its catalogue read, then the engine on one
// thread. The number of templates found.
int SearchFromThePath(const std::string& path, const char* text, bool caseSensitive, bool namesOnly) {
  SearchRequest request;
  request.Text = text;
  request.CaseSensitive = caseSensitive;
  request.NamesOnly = namesOnly;
  request.Threads = 1;
  return static_cast<int>(SearchTemplates(ZipTemplateSource(path), request).size());
}

// The search engine (archive_search.h) over the archive's catalogue, read once beforehand as the
// shell keeps it: whole text with hits counted, on 1 and 8 threads, beside the inflate floors on
// as many; names only; how long a cancel takes half-way. fromPathAnyCase, when not 0, is the
// first case's SearchFromThePath, to compare with.
void MeasureEngine(const std::string& path, double fromPathAnyCase = 0) {
  ZipTemplateSource source(path);
  std::vector<CatalogueEntry> catalogue;
  double start = Now();
  source.ReadCatalogue(catalogue);
  std::printf("\nthe search engine (worker threads, hits counted), catalogue of %zu templates read in %.1f ms beforehand\n",
              catalogue.size(), Now() - start);
  struct Case {
    const char* text;
    bool namesOnly;
    int threads;
    double best = 1e30;
    size_t results = 0, hits = 0;
  } cases[] = {{"openwindow", false, 1}, {"openwindow", false, 8}, {"OpenWindow ButtonGadget ReceiveNetworkData", false, 1},
               {"OpenWindow ButtonGadget ReceiveNetworkData", false, 8}, {"move", true, 1}, {"move", true, 8}};
  std::vector<SearchHit> found[sizeof cases / sizeof cases[0]];
  double floor1 = 1e30, known1 = 1e30, known8 = 1e30;
  int floorTemplates = 0, knownTemplates = 0;
  const std::vector<PackedTemplate> packed = PackedTemplatesOf(path);
  for (int round = 0; round < Rounds; ++round) {
    start = Now();
    floorTemplates = InflateWithLibdeflateOn(path, 1);
    floor1 = std::min(floor1, Now() - start);
    start = Now();
    knownTemplates = InflateKnownPlacesOn(path, packed, 1);
    known1 = std::min(known1, Now() - start);
    start = Now();
    InflateKnownPlacesOn(path, packed, 8);
    known8 = std::min(known8, Now() - start);
    for (Case& c : cases) {
      std::vector<SearchHit>& rows = found[&c - cases];
      SearchRequest request;
      request.Text = c.text;
      request.CaseSensitive = c.text[0] == 'O';
      request.NamesOnly = c.namesOnly;
      request.Threads = c.threads;
      start = Now();
      rows = SearchTemplates(source, catalogue, request);
      c.best = std::min(c.best, Now() - start);
      c.results = rows.size();
      c.hits = 0;
      for (const SearchHit& hit : rows) c.hits += static_cast<size_t>(hit.Hits);
    }
  }
  std::printf("floor, libdeflate inflate, 1 thread:  %8.1f ms  (%d templates)\n", floor1, floorTemplates);
  std::printf("floor, inflate and CRC from known places, 1 / 8 threads: %.1f / %.1f ms (%.2fx; %d templates)\n",
              known1, known8, known8 / known1, knownTemplates);
  std::printf("%-46s %-6s %7s %9s %8s %9s %12s\n", "search text", "scope", "threads", "ms", "results", "hits",
              "x 1-th floor");
  for (const Case& c : cases) {
    std::printf("%-46s %-6s %7d %9.1f %8zu %9zu", c.text, c.namesOnly ? "names" : "text", c.namesOnly ? 1 : c.threads,
                c.best, c.results,
                c.hits);
    if (!c.namesOnly) std::printf(" %12.2f", c.best / floor1);
    std::printf("\n");
  }
  // Each case runs on 1 and then on 8 threads: the two lists must be the same, row for row.
  auto same = [](const std::vector<SearchHit>& a, const std::vector<SearchHit>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SearchHit& x, const SearchHit& y) {
      return x.Entry.Name == y.Entry.Name && x.Entry.Place == y.Entry.Place && x.Hits == y.Hits &&
             x.FirstLine == y.FirstLine && x.FirstLineText == y.FirstLineText;
    });
  };
  bool allSame = true;
  for (size_t i = 0; i + 1 < sizeof cases / sizeof cases[0]; i += 2) allSame = allSame && same(found[i], found[i + 1]);
  std::printf("1 and 8 threads give the same rows: %s\n", allSame ? "yes" : "NO");
  if (fromPathAnyCase > 0)
    std::printf("one word, any case, 1 thread, catalogue read beforehand / read with the search: %.2f\n",
                cases[0].best / fromPathAnyCase);

  // A cancel half-way through an 8-thread search: the longest of a few.
  double longest = 0;
  for (int i = 0; i < 10; ++i) {
    SearchRequest request;
    request.Text = "openwindow";
    request.Threads = 8;
    ArchiveSearch search(source, catalogue, request);
    Sleep(20 + 5 * i);
    start = Now();
    search.Cancel();
    longest = std::max(longest, Now() - start);
  }
  std::printf("cancel during an 8-thread whole-text search: longest %.1f ms of 10\n", longest);
}

// How the floor and the engine scale with the number of threads (best of Rounds each).
void Scaling(const std::string& path) {
  ZipTemplateSource source(path);
  std::vector<CatalogueEntry> catalogue;
  source.ReadCatalogue(catalogue);
  std::printf("%7s %12s %12s %12s\n", "threads", "floor ms", "search ms", "walks ms");
  for (int threads : {1, 2, 4, 8}) {
    double floor = 1e30, search = 1e30, walks = 1e30;
    for (int round = 0; round < Rounds; ++round) {
      double start = Now();
      {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) workers.emplace_back([&] { WalkOnly(path); });
        for (std::thread& worker : workers) worker.join();
      }
      walks = std::min(walks, Now() - start);
      start = Now();
      InflateWithLibdeflateOn(path, threads);
      floor = std::min(floor, Now() - start);
      SearchRequest request;
      request.Text = "openwindow";
      request.Threads = threads;
      start = Now();
      SearchTemplates(source, catalogue, request);
      search = std::min(search, Now() - start);
    }
    std::printf("%7d %12.1f %12.1f %12.1f\n", threads, floor, search, walks);
  }
}

// What limits the threads: small allocations on 1 to 8 threads at once (under Wine every one waits
// for the heap's lock); libdeflate alone on compressed templates in memory, the same with a 16 KB
// allocation per template (as minizip makes), the same with a 64 KB read of the file per template.
void Probe(const std::string& path) {
  const std::vector<std::string> texts = FirstTemplates(path, 80u << 20);
  std::vector<std::string> packed;
  libdeflate_compressor* packer = libdeflate_alloc_compressor(6);
  for (const std::string& text : texts) {
    std::string out(libdeflate_deflate_compress_bound(packer, text.size()), '\0');
    out.resize(libdeflate_deflate_compress(packer, text.data(), text.size(), &out[0], out.size()));
    packed.push_back(std::move(out));
  }
  libdeflate_free_compressor(packer);
  for (int threads : {1, 2, 4, 8}) {
    const double start = Now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
      workers.emplace_back([] {
        for (int i = 0; i < 200000; ++i) {
          std::string name(40 + i % 20, 'x');
        }
      });
    for (std::thread& worker : workers) worker.join();
    const double strings = Now() - start;
    workers.clear();
    for (int t = 0; t < threads; ++t)
      workers.emplace_back([] {
        for (int i = 0; i < 200000; ++i) delete[] new char[16384];
      });
    for (std::thread& worker : workers) worker.join();
    std::printf("%d threads, 200,000 string / 16 KB allocations each: %.1f / %.1f ms\n", threads, strings, Now() - start - strings);
  }
  std::printf("%zu templates\n%7s %10s %10s %10s\n", texts.size(), "threads", "inflate", "+malloc", "+ReadFile");
  for (int threads : {1, 2, 4, 8}) {
    double best[3] = {1e30, 1e30, 1e30};
    for (int variant = 0; variant < 3; ++variant)
      for (int round = 0; round < 3; ++round) {
        const double start = Now();
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
          workers.emplace_back([&, t] {
            libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
            std::vector<char> out(1 << 20);
            HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            std::vector<char> chunk(65536);
            for (size_t i = static_cast<size_t>(t); i < packed.size(); i += static_cast<size_t>(threads)) {
              if (variant >= 1) delete[] new char[16384];
              if (variant == 2) {
                DWORD read = 0;
                LARGE_INTEGER at;
                at.QuadPart = static_cast<LONGLONG>(i * 1000);
                SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
                ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr);
              }
              libdeflate_deflate_decompress(inflater, packed[i].data(), packed[i].size(), out.data(), texts[i].size(), nullptr);
            }
            CloseHandle(file);
            libdeflate_free_decompressor(inflater);
          });
        for (std::thread& worker : workers) worker.join();
        best[variant] = std::min(best[variant], Now() - start);
      }
    std::printf("%7d %10.1f %10.1f %10.1f\n", threads, best[0], best[1], best[2]);
  }
}

// Many searches started and cancelled at random moments: the process's threads afterwards.
void Stress(const std::string& path, int searches) {
  ZipTemplateSource source(path);
  std::vector<CatalogueEntry> catalogue;
  source.ReadCatalogue(catalogue);
  const char* const texts[] = {"openwindow", "Move", "ReceiveNetworkData", "x", "\xC3\x9C" "BERPR\xC3\x9C" "FEN"};
  std::mt19937 random(7);
  auto threads = [] {
    DWORD count = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
      count += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return count;
  };
  const DWORD before = threads();
  int cancelled = 0;
  const double start = Now();
  for (int i = 0; i < searches; ++i) {
    SearchRequest request;
    request.Text = texts[random() % 5];
    request.NamesOnly = random() % 2;
    request.WholeWords = random() % 2;
    request.Threads = 1 + static_cast<int>(random() % 8);
    ArchiveSearch search(source, catalogue, request);
    Sleep(random() % 30);
    search.Cancel();
    cancelled += search.Cancelled();
  }
  std::printf("%d searches (%d cancelled) in %.1f s; threads before %lu, after %lu\n", searches, cancelled,
              (Now() - start) / 1000, static_cast<unsigned long>(before), static_cast<unsigned long>(threads()));
}


// The word matchers alone, on templates already in memory: how long TextHasEveryWord takes for
// each whole-text case, without the archive's reading and inflating around it.
void MeasureMatchers(const std::string& path) {
  const std::vector<std::string> texts = FirstTemplates(path, 40u << 20);
  size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  const char* const words[][2] = {{"openwindow", "OpenWindow"},
                                  {"\xC3\x9C" "BERPR\xC3\x9C" "FEN", "\xC3\xBC" "berpr\xC3\xBC" "fen"},
                                  {"openwindow buttongadget receivenetworkdata", "OpenWindow ButtonGadget ReceiveNetworkData"},
                                  {"\xC3\x96" "FFNEN \xC3\x84" "NDERUNG M\xC3\x9C" "LLER", "\xC3\xB6" "ffnen \xC3\x84" "nderung M\xC3\xBC" "ller"}};
  std::printf("\nthe matchers alone, %zu templates (%.1f MB) in memory, best of %d:\n", texts.size(), bytes / 1e6, Rounds);
  double ascii = 0;
  for (const auto& pair : words)
    for (int exact = 0; exact < 2; ++exact) {
      const SearchWords prepared = PrepareSearchWords(pair[exact], exact == 1);
      double best = 1e30, counting = 1e30;
      int found = 0;
      size_t hits = 0;
      for (int round = 0; round < Rounds; ++round) {
        double start = Now();
        found = 0;
        for (const std::string& text : texts) found += TextHasEveryWord(text.data(), text.size(), prepared);
        best = std::min(best, Now() - start);
        start = Now();
        hits = 0;
        for (const std::string& text : texts) hits += FindHits(text.data(), text.size(), prepared);
        counting = std::min(counting, Now() - start);
      }
      if (&pair == &words[0] && exact == 0) ascii = best;
      std::printf("  %-46s %-6s %8.2f ms %6d found  %5.2f GB/s  %5.2fx the ASCII word; counting %zu hits %8.2f ms\n",
                  pair[exact], exact ? "exact" : "any", best, found, bytes / best / 1e6, best / ascii, hits, counting);
    }
}

size_t PrivateBytes(bool peak) {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return peak ? counters.PeakPagefileUsage : counters.PagefileUsage;
}

HWND ProgressBarWindow = nullptr;

// The controls a search writes to, as MainWindow has them (hidden).
void BuildSearchControls() {
  InitCommonControls();
  HWND window = CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  auto child = [window](const char* cls, DWORD style, int number) {
    return CreateWindowExA(0, cls, "", WS_CHILD | style, 193, 20, 53, 20, window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(number)), GetModuleHandleA(nullptr), nullptr);
  };
  ProgressBarWindow = child(PROGRESS_CLASSA, PBS_SMOOTH, SearchProgressBar);
  child("BUTTON", WS_VISIBLE | BS_PUSHBUTTON, SearchButton);
  CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", window, StatusBar);
}

void Measure(const std::string& path) {
  BuildSearchControls();
  const size_t baseline = PrivateBytes(false);
  struct Case {
    const char* text;
    bool caseSensitive;
    bool namesOnly;
    double best = 1e30;
    int results = 0;
  } cases[] = {
      {"move", false, true},
      {"Move", true, true},
      {"openwindow", false, false},
      {"OpenWindow", true, false},
      {"openwindow buttongadget receivenetworkdata", false, false},
      {"OpenWindow ButtonGadget ReceiveNetworkData", true, false},
      // Words with letters beyond ASCII, in the case of none of the templates: the forms of each
      // such letter in UTF-8 and in code page 1252.
      {"\xC3\x9C" "BERPR\xC3\x9C" "FEN", false, false},
      {"\xC3\xBC" "berpr\xC3\xBC" "fen", true, false},
      {"\xC3\x96" "FFNEN \xC3\x84" "NDERUNG M\xC3\x9C" "LLER", false, false},
      {"\xC3\xB6" "ffnen \xC3\x84" "nderung M\xC3\xBC" "ller", true, false},
  };
  constexpr int AsciiAnyCase = 2, NonAsciiAnyCase = 6;  // one word each, letter case ignored
  // Rounds over everything, floors included, so that a slow stretch of the machine hits all alike.
  int zlibTemplates = 0, libdeflateTemplates = 0, entries = 0;
  double zlibFloor = 1e30, libdeflateFloor = 1e30, walk = 1e30;
  auto timed = [](double& best, auto run) {
    double start = Now();
    run();
    best = std::min(best, Now() - start);
  };
  for (int round = 0; round < Rounds; ++round) {
    timed(zlibFloor, [&] { zlibTemplates = InflateWithZlib(path); });
    timed(libdeflateFloor, [&] { libdeflateTemplates = InflateWithLibdeflate(path); });
    timed(walk, [&] { entries = WalkOnly(path); });
    for (Case& c : cases) timed(c.best, [&] { c.results = SearchFromThePath(path, c.text, c.caseSensitive, c.namesOnly); });
  }
  size_t growth = PrivateBytes(true) - baseline;
  DescribeTemplates(path);
  std::printf("best of %d rounds\n", Rounds);
  std::printf("floor, zlib inflate only:       %8.1f ms  (%d templates)\n", zlibFloor, zlibTemplates);
  std::printf("floor, libdeflate inflate only: %8.1f ms  (%d templates)\n", libdeflateFloor, libdeflateTemplates);
  std::printf("walk only:                      %8.1f ms  (%d entries)\n\n", walk, entries);
  std::printf("%-46s %-6s %-6s %9s %8s %10s %10s\n", "search text", "case", "scope", "ms", "results", "x libdefl",
              "x zlib");
  for (const Case& c : cases) {
    std::printf("%-46s %-6s %-6s %9.1f %8d", c.text, c.caseSensitive ? "exact" : "any", c.namesOnly ? "names" : "text",
                c.best, c.results);
    if (!c.namesOnly) std::printf(" %10.2f %10.2f", c.best / libdeflateFloor, c.best / zlibFloor);
    std::printf("\n");
  }
  std::printf("\none word, any case: beyond ASCII / ASCII = %.2f\n", cases[NonAsciiAnyCase].best / cases[AsciiAnyCase].best);
  std::printf("\npeak private memory above the start: %.2f MB\n", growth / 1048576.0);
  MeasureEngine(path, cases[AsciiAnyCase].best);
  MeasureMatchers(path);
}

// What one round of the message queue and one progress update cost here: the reason the
// search handles waiting messages on a time interval rather than after every entry.
void CallCosts() {
  BuildSearchControls();
  const int calls = 5000;
  auto perCall = [calls](const char* what, auto call) {
    double start = Now();
    for (int i = 0; i < calls; ++i) call(i);
    std::printf("%-28s %8.1f us per call\n", what, (Now() - start) * 1000.0 / calls);
  };
  perCall("PumpWaitingMessages", [](int) { PumpWaitingMessages(); });
  perCall("progress bar PBM_SETPOS", [](int i) { SendMessageA(ProgressBarWindow, PBM_SETPOS, i % 101, 0); });
  perCall("GetTickCount", [](int) { GetTickCount(); });
}

std::string DefaultArchivePath() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + "quillbox_bench_search.zip";
}

// Measuring in a fresh process keeps the archive's construction out of the memory figure.
int MeasureInChild(const std::string& path) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = "\"" + std::string(self) + "\" --measure \"" + path + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) return 1;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--make" && argc > 2) {
    MakeArchive(argv[2]);
    return 0;
  }
  if (mode == "--costs") {
    CallCosts();
    return 0;
  }
  if (mode == "--probe" && argc > 2) {
    Probe(argv[2]);
    return 0;
  }
  if (mode == "--engine" && argc > 2) {
    MeasureEngine(argv[2]);
    return 0;
  }
  if (mode == "--scaling" && argc > 2) {
    Scaling(argv[2]);
    return 0;
  }
  if (mode == "--stress" && argc > 3) {
    Stress(argv[2], std::atoi(argv[3]));
    return 0;
  }
  if (mode == "--measure" && argc > 2) {
    Measure(argv[2]);
    return 0;
  }
  std::string path = argc > 1 ? argv[1] : DefaultArchivePath();
  if (!FileExists(path)) MakeArchive(path);
  return MeasureInChild(path);
}
