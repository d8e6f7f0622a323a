// The shortcut keys are read from the keyboard state once a message arrives, not from key
// messages. These are the rules of that poll, free of Win32.
#pragma once

struct KeysDown {
  bool enter = false, f3 = false, pageDown = false, pageUp = false, f5 = false;
  bool shift = false;  // held with one of them: F3 then goes backwards
};

enum class FocusPlace { SearchTextField, ResultsList, CodeView, Elsewhere };

enum class KeyAction {
  None,
  ClickSearchButton,   // replaces what the message does
  ClickResultsList,    // replaces what the message does (a left click on ResultsList)
  FindNext,            // F3: the message is still handled as it is
  FindPrevious,        // Shift+F3: the same, backwards
  ClickNextFile,       // replaces what the message does
  ClickPreviousFile,   // replaces what the message does
  ClickCompileRun,     // replaces what the message does
};

// Whether the action stands for a click that takes the place of what the key's message does
// (all but FindNext and FindPrevious, which come on top of it, and None).
bool ReplacesTheEvent(KeyAction action);
// At most one poll per interval: due when now and lastPoll differ by more than the interval
// (a plain difference, no wrap-around arithmetic); then lastPoll becomes now. A key press that
// has just begun (its first key-down message, not a repeat) makes the poll due at once, so a
// short tap that falls inside the interval is not lost; held keys still repeat once an interval.
bool KeyPollDue(unsigned now, unsigned& lastPoll, unsigned interval, bool freshPress = false);
// Keys are tested in the order Enter, F3, Page Down, Page Up, F5; the first one down decides,
// even when it then does nothing for this focus.
KeyAction ChooseKeyAction(const KeysDown& keys, FocusPlace focus);
