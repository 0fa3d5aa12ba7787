// The two programs as a user starts them: their options, and the single line they give when they cannot run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "program_runner.h"

namespace {

using test::Lines;
using test::RunProgram;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::SizeIs;

struct OptionCase {
  const char* program;
  std::vector<std::string> args;
  bool succeeds;
  const char* shows;  // in standard output when it succeeds, else in its one line of standard error
};

void PrintTo(const OptionCase& c, std::ostream* out) {
  *out << c.program;
  for (const auto& arg : c.args) *out << ' ' << arg;
}

class OptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionsTest, AnswersOrRefusesInOneLine) {
  const auto& c = GetParam();
  // A display that cannot open proves that none of these reach the window.
  const auto run = RunProgram(c.program, c.args, {"SDL_VIDEODRIVER=none"});
  if (c.succeeds) {
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_THAT(run.out, HasSubstr(c.shows));
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_NE(run.exit_code, 0);
    EXPECT_EQ(run.out, "");
    ASSERT_THAT(Lines(run.err), SizeIs(1)) << run.err;
    EXPECT_THAT(run.err, AllOf(HasSubstr(c.program), HasSubstr(c.shows)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, OptionsTest,
    ::testing::Values(
        OptionCase{"torvikan", {"--version"}, true, "torvikan 1.0.0\n"},
        OptionCase{"torvikan", {"--help"}, true, "--data-dir"},
        OptionCase{"torvikan", {"--help"}, true, "--fullscreen"}, OptionCase{"torvikan", {"--bogus"}, false, "--bogus"},
        OptionCase{"torvikan", {"--data-dir"}, false, "--data-dir"}, OptionCase{"torvikan", {"extra"}, false, "extra"},
        OptionCase{"torvikan-drive", {"--version"}, true, "torvikan-drive 1.0.0\n"},
        OptionCase{"torvikan-drive", {"--help"}, true, "--seed"}, OptionCase{"torvikan-drive", {}, false, "script"},
        OptionCase{"torvikan-drive", {"--seed", "many", "-"}, false, "many"},
        OptionCase{"torvikan-drive", {"no-such-script.drive"}, false, "cannot read no-such-script.drive"}));

TEST(ProgramTest, WithoutADisplayItSaysSoInOneLine) {
  const std::vector<std::string> environments[] = {
      {"SDL_VIDEODRIVER=none"},                                 // a driver that cannot start
      {"-uSDL_VIDEODRIVER", "-uDISPLAY", "-uWAYLAND_DISPLAY"},  // no display server at all
  };
  for (const auto& env : environments) {
    const auto run = RunProgram("torvikan", {"--data-dir", "data"}, env);
    EXPECT_NE(run.exit_code, 0) << env.front();
    ASSERT_THAT(Lines(run.err), SizeIs(1)) << run.err;
    EXPECT_THAT(run.err, MatchesRegex("torvikan: cannot open a display \\(.+\\)\n"));
  }
}

}  // namespace
