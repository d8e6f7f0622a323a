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

void QueueWindowEvent(const WindowEvent& event) { Queue().push_back(event); }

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
