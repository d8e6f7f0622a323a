// The code leaves Quillbox: to the clipboard, or into the host editor in plug-in mode.
#pragma once

constexpr unsigned PluginStartedMessage = 0x414;  // WM_USER + 20
constexpr unsigned PluginClosingMessage = 0x412;  // WM_USER + 18
enum HostTextKind : unsigned { CopyIntoHost = 2, NewTabInHost = 5 };

// The whole shown template, to the clipboard as Unicode text or to the host as bytes; zero bytes,
// which would end the text there, go as blanks.
void CopyCodeToClipboard();
bool IsHostAlive();
// False when the host has gone (Env.HostWindow is then cleared, and its buttons are to go).
bool SendTextToHost(unsigned kind);
void AnnounceToHost();
void NotifyHostClosing();
