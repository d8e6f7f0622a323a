// The code leaves Quillbox: to the clipboard, or into the host editor in plug-in mode.
#pragma once
#include "platform/code_view_control.h"

constexpr unsigned PluginStartedMessage = 0x414;  // WM_USER + 20
constexpr unsigned PluginClosingMessage = 0x412;  // WM_USER + 18
enum HostTextKind : unsigned { CopyIntoHost = 2, NewTabInHost = 5 };

// The view's whole text, to the clipboard as Unicode text or to the host as bytes; zero bytes,
// which would end the text there, go as blanks.
void CopyCodeToClipboard(CodeViewControl view);
bool IsHostAlive();
// False when the host has gone (Env.HostWindow is then cleared, and its buttons are to go).
bool SendTextToHost(CodeViewControl view, unsigned kind);
void AnnounceToHost();
void NotifyHostClosing();
