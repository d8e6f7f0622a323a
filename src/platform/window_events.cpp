#include "platform/window_events.h"

#include "platform/platform_state.h"

WindowEvent ControlEvent(int number, ControlEventType type) {
  WindowEvent event;
  event.kind = EventKind::Control;
  event.number = number;
  event.type = type;
  return event;
}

void QueueWindowEvent(const WindowEvent& event) {
  QueuedEvents.push_back(event);
  // A notification sent from another thread is handled inside GetMessage, which would then
  // go on waiting; a posted message lets the loop take the event now.
  PostMessageA(nullptr, WM_NULL, 0, 0);
}

bool TakeWindowEvent(WindowEvent& event) {
  if (QueuedEvents.empty()) return false;
  event = QueuedEvents.front();
  QueuedEvents.pop_front();
  return true;
}

std::size_t QueuedEventCount() { return QueuedEvents.size(); }

void DropEventsAfter(std::size_t count) {
  if (QueuedEvents.size() > count) QueuedEvents.resize(count);
}
