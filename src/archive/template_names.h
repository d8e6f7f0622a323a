// Which archive entries are templates: the one rule the tree and the search both apply.
#pragma once
#include <string>

// A template is an entry named *.pb or *.pbi (any letter case) with at least one byte.
bool IsTemplateName(const std::string& name);
