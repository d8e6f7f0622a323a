// Not built yet.
#include "archive/catalogue.h"

void LoadArchive(const std::string&, HWND) {}
