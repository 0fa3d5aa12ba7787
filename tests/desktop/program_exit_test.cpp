// How a program ends when an error escapes its run: one line naming the program and the error, and exit code 1.
#include "desktop/program_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ProgramExitTest, AnEscapingErrorBecomesOneLineAndAFailure) {
  struct Case {
    std::function<int()> run;
    int code;
    const char* line;
  };
  const Case cases[] = {
      {[] { return 3; }, 3, ""},
      {[]() -> int { throw std::runtime_error("the disk is full"); }, 1, "torvikan: the disk is full\n"},
      {[]() -> int { throw 42; }, 1, "torvikan: an unknown error\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(desktop::RunGuarded("torvikan", c.run), c.code);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
  }
}

}  // namespace
