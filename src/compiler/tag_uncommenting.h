// Removing the ';;' and ';@' comment tags before a template is compiled.
#pragma once
#include <string>

std::string UncommentTagsInLine(const std::string& line);
// Whether a line of the bytes holds a tag that UncommentTagsInLine removes.
bool HasCommentTags(const std::string& bytes);
// Rewrites the file through UncommentTagsInLine (lines end with CR LF afterwards).
void UncommentTagsInFile(const std::string& path);
