// The main loop: it waits for the next message, polls the shortcut keys and delivers the
// message, whose notifications reach MainWindow's handlers as they arrive.
#pragma once
#include "shell/key_poll.h"
#include "shell/search_session.h"
#include "shell/shell_state.h"

constexpr int MinSearchLength = 3;
constexpr unsigned KeyPollInterval = 100;

// Runs until MainWindow is closed; stores its geometry in Settings on the way out.
// Returns at once when there is no MainWindow.
void RunMainLoop();
// One pass of the loop: wait for the next message, poll the keys, deliver the message and carry
// out the keys' action. False once MainWindow has been closed (or is gone).
bool RunMainLoopPass();
// The key poll of a pass, due at most once per KeyPollInterval unless a key press has just begun:
// the shortcut keys' action for the focus, None when it is not due or MainWindow is not in front.
// A click it stands for takes the place of what the pass's message would do (ReplacesTheEvent).
KeyAction PollShortcutKeys();
// The open-in-PureBasic button and Ctrl+E: the shown template, with the archive files its include
// lines name, copied for the IDE and opened there; the status bar says what became of it.
void OpenShownTemplateInIde();
// Files dropped on the main window: the first that is a zip archive or a folder is opened, and the
// status bar says when others were dropped with it; with none, it says that the first is no zip
// archive and nothing changes.
void OpenDroppedFiles(const std::vector<std::string>& paths);
