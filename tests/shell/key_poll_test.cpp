// The key poll's rules: the interval, which key wins, and what the focus allows.
#include <gtest/gtest.h>

#include "shell/key_poll.h"

TEST(KeyPoll, AtMostOncePerInterval) {
  struct Case {
    unsigned now, last;
    bool due;
    unsigned lastAfter;
  } cases[] = {
      {50, 0, false, 0},
      {100, 0, false, 0},        // exactly the interval: not yet
      {101, 0, true, 101},
      {1000, 950, false, 950},
      {950, 1000, false, 1000},  // a plain difference, either way round
      {0, 200, true, 0},
      {5, 0xFFFFFFF0u, true, 5},  // no wrap-around arithmetic: a huge difference
      {0xFFFFFFF0u, 5, true, 0xFFFFFFF0u},
  };
  for (const Case& c : cases) {
    unsigned last = c.last;
    EXPECT_EQ(KeyPollDue(c.now, last, 100), c.due) << c.now << " after " << c.last;
    EXPECT_EQ(last, c.lastAfter) << c.now << " after " << c.last;
  }
  // A press that has just begun is polled at once, inside the interval too.
  unsigned last = 950;
  EXPECT_TRUE(KeyPollDue(1000, last, 100, true));
  EXPECT_EQ(last, 1000u);
}

TEST(KeyPoll, KeysAndFocus) {
  using F = FocusPlace;
  using A = KeyAction;
  KeysDown none, enter, f3, down, up, f5;
  enter.enter = f3.f3 = down.pageDown = up.pageUp = f5.f5 = true;
  // Shift turns F3 round and changes no other key.
  KeysDown shiftF3 = f3, shiftDown = down, shiftEnter = enter;
  shiftF3.shift = shiftDown.shift = shiftEnter.shift = true;
  struct Case {
    KeysDown keys;
    F focus;
    A action;
  } cases[] = {
      {none, F::SearchTextField, A::None},
      {enter, F::SearchTextField, A::ClickSearchButton},
      {enter, F::ResultsList, A::ClickResultsList},
      {enter, F::Elsewhere, A::None},
      {enter, F::CodeView, A::None},
      {f3, F::CodeView, A::FindNext},
      {f3, F::Elsewhere, A::FindNext},
      {shiftF3, F::CodeView, A::FindPrevious},
      {shiftF3, F::SearchTextField, A::FindPrevious},
      {shiftDown, F::Elsewhere, A::ClickNextFile},
      {shiftEnter, F::SearchTextField, A::ClickSearchButton},
      {down, F::Elsewhere, A::ClickNextFile},
      {down, F::SearchTextField, A::ClickNextFile},
      {down, F::CodeView, A::None},  // the code view scrolls instead
      {down, F::ResultsList, A::None},
      {up, F::Elsewhere, A::ClickPreviousFile},
      {up, F::CodeView, A::None},
      {up, F::ResultsList, A::None},
      {f5, F::CodeView, A::ClickCompileRun},
      {f5, F::ResultsList, A::ClickCompileRun},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseKeyAction(c.keys, c.focus), c.action) << static_cast<int>(c.focus);
}

TEST(KeyPoll, FirstKeyDownWinsEvenWhenItDoesNothing) {
  KeysDown all;
  all.enter = all.f3 = all.pageDown = all.pageUp = all.f5 = true;
  EXPECT_EQ(ChooseKeyAction(all, FocusPlace::Elsewhere), KeyAction::None);  // Enter decides: nothing here
  all.enter = false;
  EXPECT_EQ(ChooseKeyAction(all, FocusPlace::Elsewhere), KeyAction::FindNext);
  all.f3 = false;
  EXPECT_EQ(ChooseKeyAction(all, FocusPlace::CodeView), KeyAction::None);  // Page Down decides
  EXPECT_EQ(ChooseKeyAction(all, FocusPlace::Elsewhere), KeyAction::ClickNextFile);
  all.pageDown = false;
  EXPECT_EQ(ChooseKeyAction(all, FocusPlace::Elsewhere), KeyAction::ClickPreviousFile);
  all.pageUp = false;
  EXPECT_EQ(ChooseKeyAction(all, FocusPlace::Elsewhere), KeyAction::ClickCompileRun);
}
