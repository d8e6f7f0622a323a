// The test build carries the run-time checks (cmake/runtime_checks.cmake, QB_CHECKS names those of
// this build folder), and a check that fires ends the test program with a report that says so
// (support/test_main.cpp). Each case commits on purpose the fault one check is there for, in a
// child process; without the check's flags the fault goes unnoticed or crashes otherwise, and the
// case fails.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Read at run time, so that the compiler cannot see the faults coming.
volatile int g_four = 4;
volatile int g_largest = 0x7fffffff;
volatile size_t g_thirty_two = 32;

int ReadPastVector() {
  std::vector<int> values(4);
  return values[g_four];
}

int ReadPastString() {
  std::string text = "abc";
  return text[g_four];  // [size()] is the terminator; one past it is out of bounds
}

int OverflowSigned() { return g_largest + 1; }

int ShiftPastWidth() { return 1 << (g_four * 8); }

int ReadPastArray() {
  int values[4] = {1, 2, 3, 4};
  return values[g_four];
}

// Out of line, so that neither the compiler nor a fortified function knows the size of the target.
__attribute__((noinline)) void FillBytes(char* target, size_t count) {
  for (size_t i = 0; i < count; ++i) static_cast<volatile char*>(target)[i] = 'x';
}

__attribute__((noinline)) int OverrunStackArray() {
  char buffer[16];
  FillBytes(buffer, g_thirty_two);
  return buffer[0];
}

__attribute__((noinline)) int OverrunWithMemcpy() {
  char source[64] = {};
  char buffer[16];
  std::memcpy(buffer, source, g_thirty_two);
  return buffer[0] + source[1];
}

bool InThisBuild(const std::string& check) {
  const std::string checks = std::string(",") + QB_CHECKS + ",";
  return checks.find("," + check + ",") != std::string::npos;
}

const auto kFailed = [](int status) { return status != 0; };
const char kTrapReport[] = "a run-time check trapped \\(illegal instruction";
const char kAbortReport[] = "a run-time check failed: abort\\(\\)";

TEST(RuntimeChecks, EachFaultStopsTheProgramWithAReportNamingARuntimeCheck) {
  struct Case {
    const char* check;
    const char* fault;
    int (*commit)();
    const char* report;
  };
  const Case cases[] = {
      {"assertions", "std::vector operator[] past the end", ReadPastVector, kAbortReport},
      {"assertions", "std::string operator[] past the terminator", ReadPastString, kAbortReport},
      {"ub_traps", "signed overflow", OverflowSigned, kTrapReport},
      {"ub_traps", "shift by the width of int", ShiftPastWidth, kTrapReport},
      {"ub_traps", "array index past the end", ReadPastArray, kTrapReport},
      {"stack_protector", "write past a stack array", OverrunStackArray, kTrapReport},
      {"fortify", "memcpy past a stack array", OverrunWithMemcpy, kTrapReport},
  };
  for (const Case& c : cases) {
    if (!InThisBuild(c.check)) {
      std::printf("not in this build: %s (%s)\n", c.check, c.fault);
      continue;
    }
    EXPECT_EXIT(c.commit(), kFailed, c.report) << c.check << ": " << c.fault;
  }
}

}  // namespace
