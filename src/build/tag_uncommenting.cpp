// Not built yet.
#include "build/tag_uncommenting.h"

// Hands the line back unchanged, with any tags still commented.
std::string UncommentTagsInLine(const std::string& l) { return l; }
void UncommentTagsInFile(const std::string&) {}
