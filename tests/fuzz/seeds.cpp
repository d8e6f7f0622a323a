/*
 * Builds the starting inputs of the fuzz driver in memory: zip archives that each show some
 * feature of the format, settings and prefs texts, and template texts. MakeSeeds calls one builder
 * for each kind and collects the results; the demo archive, when there is one, serves twice, as an
 * archive and as a source of template texts. The archives are well formed for the most part, so
 * that the mutations start from inputs which get deep into a reader.
 */
#include "fuzz/seeds.h"

#include "fuzz/mutations.h"

#include "archive/zip_archive.h"
#include "codeview/code_view_styles.h"
#include "settings/settings.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"
#include "bench/purebasic_text.h"

namespace fuzz {
namespace {

using zipfix::Deflated;
using zipfix::Folder;
using zipfix::Stored;

// The three opening lines are there even for a count of 0, so the result is never empty.
std::string Program(int lines) {
  std::string text = "; ;@ Title: demo\r\n;; Debug \"tagged\"\r\nEnableExplicit\r\n";
  for (int i = 0; i < lines; ++i) text += "Debug \"line " + std::to_string(i) + "\" ; note\r\n";
  return text;
}

// Works on its own copy of the entry and returns it, so it can stand inside a list. The plain
// function pointer accepts only lambdas that capture nothing.
zipfix::Entry With(zipfix::Entry entry, void (*change)(zipfix::Entry&)) {
  change(entry);
  return entry;
}

std::string Zip64SizeField(uint64_t size) {
  // The id 1 and the length 8, each as two little-endian bytes. The field has room for a single
  // number, the uncompressed size.
  std::string field = {1, 0, 8, 0};
  for (int i = 0; i < 8; ++i) field += static_cast<char>((size >> (8 * i)) & 0xFF);
  return field;
}

std::vector<std::string> Archives() {
  std::vector<std::string> archives;
  // Folders, stored and deflated templates, a folder entry, a file that is no template.
  archives.push_back(zipfix::Build({Stored("Main.pb", "; main\r\nEnd\r\n"), Folder("Lib/"),
                                    Deflated("Lib/Big.pbi", Program(400)), Stored("Lib/Small.pb", "x = 1"),
                                    Deflated("Net/Deep/Client.pb", Program(50)), Stored("Readme.txt", "text")}));
  // Many entries in many folders.
  std::vector<zipfix::Entry> many;
  // Thirty folders with ten files each; every third file is stored. The running number in the name
  // keeps all 300 paths distinct.
  for (int i = 0; i < 300; ++i)
    many.push_back((i % 3 ? Deflated : Stored)("F" + std::to_string(i % 30) + "/T" + std::to_string(i) + ".pb",
                                               Program(i % 7)));
  archives.push_back(zipfix::Build(many));
  // Deep folders.
  std::vector<zipfix::Entry> deep;
  std::string folder;
  for (int depth = 0; depth < 60; ++depth) {
    folder += "d" + std::to_string(depth) + "/";
    // The path grows at each of the 60 levels, but only depths 0, 6 and so on up to 54 get a file:
    // ten files, the last one 55 folders deep.
    if (depth % 6 == 0) deep.push_back(Deflated(folder + "At" + std::to_string(depth) + ".pb", Program(3)));
  }
  archives.push_back(zipfix::Build(deep));
  // Data descriptors after stored and deflated data, as streaming tools write them.
  auto described = [](zipfix::Entry& e) { e.dataDescriptor = true; };
  archives.push_back(zipfix::Build({With(Deflated("Stream/A.pb", Program(80)), described),
                                    With(Stored("Stream/B.pbi", "Procedure B()\r\nEndProcedure\r\n"), described),
                                    Deflated("Stream/C.pb", Program(5))}));
  // Names in every encoding: marked UTF-8, Info-ZIP's Unicode path field, unmarked UTF-8 (as
  // Linux tools write), OEM bytes, twins in letter case, a leading separator, a long name.
  const std::string chinese = "\xE4\xB8\xAD\xE6\x96\x87", greek = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD";
  zipfix::Entry marked = Deflated("World/" + chinese + ".pb", Program(10));
  // Bit 11 of the flags says that the name is UTF-8. The Greek name below goes without it, so a
  // reader has to work out the encoding.
  marked.flags = 1 << 11;
  zipfix::Entry unicodePath = Stored("World/Gr\x81n.pb", "x = 2");
  unicodePath.extra = zipfix::UnicodePathField(unicodePath.name, "World/Gr\xC3\xBCn.pb");
  archives.push_back(zipfix::Build({marked, unicodePath, Deflated("World/" + greek + "/Alpha.pbi", Program(4)),
                                    Stored("World/\x84\x94\x81.pb", "oem"), Stored("Twins/Core.pb", "a"),
                                    Stored("Twins/CORE.pb", "b"), Stored("\\Lead.pb", "c"),
                                    Stored("Long/" + std::string(400, 'L') + ".pb", "long")}));
  // ZIP64 sizes in the extra field, and the ZIP64 end records.
  std::string big = Program(60);
  zipfix::Entry zip64 = Deflated("Big/Sixty.pb", big);
  // All ones in the size field tell a reader to take the size from the ZIP64 extra field, so the
  // two lines belong together.
  zip64.claimedSize = 0xFFFFFFFF;
  zip64.extra = Zip64SizeField(big.size());
  archives.push_back(zipfix::Build({zip64, Stored("Big/Small.pb", "y = 3")}));
  // Changes the archive just added, so it has to stay directly behind that push_back.
  AddZip64End(archives.back());
  // A real-looking large template, as most collections have a few.
  benchtext::Seed() = 7;
  archives.push_back(zipfix::Build({Deflated("Large/Window.pb", benchtext::Template(120000)),
                                    Deflated("Large/Small.pbi", benchtext::Template(3000))}));
  return archives;
}

std::vector<std::string> Settings(const std::string& favoriteFile) {
  SettingsRecord record;
  record.ArchiveDefaultPath = "C:\\Program Files\\PureBasic\\";
  record.LastArchive = favoriteFile;
  record.LastWindowX = 40;
  record.LastWindowY = 30;
  std::vector<Favorite> favorites = {MakeFavorite(favoriteFile), MakeFavorite(favoriteFile)};
  // One text with everything set and one from a default record without favorites. Both are made
  // before the flags below change, so the third text differs from the first in more than its
  // byte-order mark.
  std::vector<std::string> texts = {FormatSettingsText(record, favorites), FormatSettingsText(SettingsRecord(), {})};
  record.ImportColorsFromPBPrefs = 1;
  record.WindowZoomed = 1;
  record.AlwaysOnTop = 1;
  texts.push_back("\xEF\xBB\xBF" + FormatSettingsText(record, favorites));
  return texts;
}

std::vector<std::string> Prefs() {
  std::string text = "[Global]\r\nLanguage = English\r\n\r\n[Editor]\r\n";
  int value = 0x102030;
  // The sum grows with each key, so every colour has its own number and a mix-up of two would
  // show. The first key gets 0x102030 + 0x10305 = 0x112335, written in decimal.
  for (const TokenStyle& style : TokenStyles) text += std::string(style.prefsKey) + " = " + std::to_string(value += 0x10305) + "\r\n";
  for (const ViewPartColor& part : ViewPartColors) text += std::string(part.prefsKey) + " = " + std::to_string(value += 0x707) + "\r\n";
  // 10 is the length of "[Editor]\r\n", so the second text is the first without its [Global] part.
  // The third has bare line feeds and no blanks around the equals sign.
  return {text, "[Editor]\r\n" + text.substr(text.find("[Editor]") + 10), "[Editor]\nNormalTextColor=255\n"};
}

std::vector<std::string> Texts(const std::string& demoArchive) {
  std::vector<std::string> texts = {Program(30), "", "\xEF\xBB\xBF; \xE4\xB8\xAD\r\nDebug \"\xC3\xA4\"\r\n"};
  // Set again here, so the seed does not depend on what Archives left in it.
  benchtext::Seed() = 11;
  for (size_t size : {800, 5000, 40000}) texts.push_back(benchtext::Template(size));
  ZipArchive zip;
  if (!demoArchive.empty() && zip.Open(demoArchive)) {
    for (int r = zip.GoToFirstEntry(); r == ArchiveOk; r = zip.GoToNextEntry()) {
      std::vector<char> bytes;
      int n = zip.ReadEntryWhole(bytes);
      // Entries that give no bytes or a negative result are skipped and the walk goes on. If the
      // archive does not open, the built texts alone are returned.
      if (n > 0) texts.emplace_back(bytes.data(), static_cast<size_t>(n));
    }
  }
  return texts;
}

}  // namespace

Seeds MakeSeeds(const std::string& favoriteFile, const std::string& demoArchive) {
  // The braces evaluate from left to right, so Archives runs before Texts, and both set the shared
  // benchtext seed.
  Seeds seeds{Archives(), Settings(favoriteFile), Prefs(), Texts(demoArchive)};
  std::string demo = demoArchive.empty() ? "" : ReadFileBytes(demoArchive);
  if (!demo.empty()) seeds.archives.push_back(demo);
  return seeds;
}

}  // namespace fuzz
