// The main function of every test program: each test starts and ends with the program's state as
// it is at start-up (ResetProgramState), so no test sees what another one left behind.
#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "shell/shell_state.h"

namespace {

class ProgramStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetProgramState(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    ResetProgramState();
    SetMessageBoxHook(nullptr);  // a hook may still point into the test that set it
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateReset);
  return RUN_ALL_TESTS();
}
