// Showing search results and stepping through them.
#pragma once
#include <windows.h>

#include <string>

enum class StepDirection { Next, Previous };

void SelectTreeItemByText(HWND tree, const std::string& text);
void ShowSelectedResult(const std::string& archive);
void StepResult(StepDirection direction);
