// What the Options window's controls look like when it opens: number, class, text (the path
// field's is the one in Settings, "" here) and place in the window's client area at 96 DPI.
#pragma once
#include <vector>

#include "support/expected_controls.h"

const std::vector<ExpectedControl>& ExpectedSetupWindowControls();
