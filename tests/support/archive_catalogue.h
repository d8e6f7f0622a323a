// An archive's templates as its loading lists them (the template rule, each entry's place), for
// the tests and benchmarks that set a folder of the same templates beside it.
#pragma once
#include <string>
#include <vector>

#include "archive/catalogue.h"

// Unsorted, as the walk met them; empty when the archive cannot be opened.
std::vector<CatalogueEntry> ArchiveCatalogue(const std::string& archive);
