// Events of Quillbox's windows as the main loop sees them. The window procedures of
// MainWindow and its panels turn control notifications, menu choices and WM_CLOSE into
// events and queue them here; the main loop takes them one per pass.
#pragma once
#include <windows.h>

#include <cstddef>

enum class EventKind { Control, Menu, Close, Drop, Other };
enum class ControlEventType { LeftClick, RightClick, LeftDoubleClick, RightDoubleClick, Change, DragStart };

struct WindowEvent {
  EventKind kind = EventKind::Other;
  int number = -1;  // control number (Control) or menu item number (Menu)
  ControlEventType type = ControlEventType::LeftClick;
  HWND window = nullptr;  // the window of a Close event
};

WindowEvent ControlEvent(int number, ControlEventType type = ControlEventType::LeftClick);

void QueueWindowEvent(const WindowEvent& event);
// The oldest queued event; false when none is waiting.
bool TakeWindowEvent(WindowEvent& event);
std::size_t QueuedEventCount();
// Drops the events queued after the first `count` (the ones an action produced itself).
void DropEventsAfter(std::size_t count);
