// The main event loop and the state that ties the user's actions together.
#pragma once
#include <string>

#include "shell/window_events.h"

extern std::string SearchText;   // what find-next looks for in CodeView
extern unsigned LastKeyPoll;     // tick count of the last key poll; 0 at start
constexpr int MinSearchLength = 3;
constexpr unsigned KeyPollInterval = 100;

// Runs until MainWindow is closed; stores its geometry in Settings on the way out.
// Returns at once when there is no MainWindow.
void RunMainLoop();
// One pass of the loop: wait for the next event, poll the keys, dispatch. False once
// MainWindow has been closed (or is gone).
bool RunMainLoopPass();
// The key poll after an event: may replace the event by a simulated control event
// (then true), or act itself (F3).
bool PollShortcutKeys(WindowEvent& event);
// Carries out one event as the loop does; true when it closed MainWindow.
bool DispatchEvent(const WindowEvent& event);
// Lets every window handle the messages waiting now (painting, button visuals) without
// waiting for new ones; the events they produce are dropped, not acted on.
void PumpWaitingMessages();
