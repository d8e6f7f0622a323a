// Not built yet.
#include "archive/result_navigation.h"

void SelectTreeItemByText(HWND, const std::string&) {}
void ShowSelectedResult(const std::string&) {}
void StepResult(StepDirection) {}
