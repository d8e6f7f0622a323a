/*
 * Decides from plain values whether a keyboard poll is due and which single action the held keys
 * and the focus call for.
 */
#include "shell/key_poll.h"

bool KeyPollDue(unsigned now, unsigned& lastPoll, unsigned interval, bool freshPress) {
  // Widened so that the difference can go negative: now = 5 after lastPoll = 1000 gives 995, due
  // for an interval of 100.
  long long difference = static_cast<long long>(now) - static_cast<long long>(lastPoll);
  if (difference < 0) difference = -difference;
  // A refused poll leaves lastPoll alone, so frequent calls cannot put the next one off.
  if (difference <= static_cast<long long>(interval) && !freshPress) return false;
  lastPoll = now;
  return true;
}

KeyAction ChooseKeyAction(const KeysDown& keys, FocusPlace focus) {
  bool paging = focus != FocusPlace::CodeView && focus != FocusPlace::ResultsList;
  if (keys.enter) {
    if (focus == FocusPlace::SearchTextField) return KeyAction::ClickSearchButton;
    if (focus == FocusPlace::ResultsList) return KeyAction::ClickResultsList;
    return KeyAction::None;
  }
  if (keys.f3) return keys.shift ? KeyAction::FindPrevious : KeyAction::FindNext;
  if (keys.pageDown) return paging ? KeyAction::ClickNextFile : KeyAction::None;
  if (keys.pageUp) return paging ? KeyAction::ClickPreviousFile : KeyAction::None;
  if (keys.f5) return KeyAction::ClickCompileRun;
  return KeyAction::None;
}

bool ReplacesTheEvent(KeyAction action) { 
  return action != KeyAction::None && action != KeyAction::FindNext && action != KeyAction::FindPrevious;
}
