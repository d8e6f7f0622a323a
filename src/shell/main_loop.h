// The main event loop: it waits for events, polls the shortcut keys and dispatches each event
// to the operation that carries it out.
#pragma once
#include "platform/window_events.h"
#include "shell/result_navigation.h"
#include "shell/shell_state.h"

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
// What result navigation steps through: SearchResults of CurrentArchive.
ResultContext CurrentResultContext();
// The open-in-PureBasic button and Ctrl+E: the shown template, with the archive files its include
// lines name, copied for the IDE and opened there; the status bar says what became of it.
void OpenShownTemplateInIde();
// Files dropped on the main window: the first that is a zip archive is opened, and the status bar
// says when others were dropped with it; with none, it says that the first is no zip archive and
// nothing changes.
void OpenDroppedFiles(const std::vector<std::string>& paths);
