// The inputs the fuzz driver starts from: archives like real collections and like the odd ones
// (the demo archive, stored and deflated entries, deep folders, many entries, data descriptors,
// names in every encoding, ZIP64 fields), settings files, Purebasic.prefs files and templates.
#pragma once
#include <string>
#include <vector>

namespace fuzz {

struct Seeds {
  std::vector<std::string> archives;
  std::vector<std::string> settings;  // Quillbox.ini texts
  std::vector<std::string> prefs;     // Purebasic.prefs texts
  std::vector<std::string> texts;     // templates
};

// favoriteFile: an existing file for the favourites of the settings seeds to name. demoArchive:
// the demo archive's path ("" or missing: left out); its templates join the texts.
Seeds MakeSeeds(const std::string& favoriteFile, const std::string& demoArchive);

}  // namespace fuzz
