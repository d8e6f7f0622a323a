// The main event loop and the state that ties the user's actions together.
#pragma once
#include <string>

extern std::string SearchText;   // what find-next looks for in CodeView
constexpr int MinSearchLength = 3;
constexpr unsigned KeyPollInterval = 100;

// Runs until MainWindow is closed; stores its geometry in Settings on the way out.
void RunMainLoop();
// Lets every window handle the messages waiting now (painting, button visuals) without
// waiting for new ones; the events they produce are dropped, not acted on.
void PumpWaitingMessages();
