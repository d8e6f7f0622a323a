#include "shell/window_events.h"

#include <deque>

namespace {
std::deque<WindowEvent>& Queue() {
  static std::deque<WindowEvent> queue;
  return queue;
}
}  // namespace

WindowEvent ControlEvent(int number, ControlEventType type) {
  WindowEvent event;
  event.kind = EventKind::Control;
  event.number = number;
  event.type = type;
  return event;
}

void QueueWindowEvent(const WindowEvent& event) {
  Queue().push_back(event);
  // A notification sent from another thread is handled inside GetMessage, which would then
  // go on waiting; a posted message lets the loop take the event now.
  PostMessageA(nullptr, WM_NULL, 0, 0);
}

bool TakeWindowEvent(WindowEvent& event) {
  if (Queue().empty()) return false;
  event = Queue().front();
  Queue().pop_front();
  return true;
}

std::size_t QueuedEventCount() { return Queue().size(); }

void DropEventsAfter(std::size_t count) {
  if (Queue().size() > count) Queue().resize(count);
}
