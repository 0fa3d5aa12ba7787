// The driver run on small scripts, through the program, as the journeys run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "program_runner.h"

namespace {

using test::RunProgram;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Appends "-" after any options, so the program takes its script from standard input, which is
// where `script` is fed. `args` is a copy, so adding to it leaves the caller's list alone.
test::ProgramRun Drive(const std::string& script, std::vector<std::string> args = {}) {
  args.push_back("-");
  return RunProgram("torvikan-drive", args, {}, script);
}

struct FailureCase {
  const char* script;
  const char* error;  // the whole of standard error
};

TEST(DriverTest, AFailingCommandNamesItsLineAndStopsTheScript) {
  const FailureCase cases[] = {
      {"wait 0.1\nfly away\nstate\n", "line 2: fly away: unknown command \"fly\"\n"},
      {"# start\n\nwait soon\n", "line 3: wait soon: \"soon\" is not a number of seconds\n"},
      {"tap 1\n", "line 1: tap 1: no visible node 1\n"},
      {"tap 1 2 3\n", "line 1: tap 1 2 3: usage: tap X Y | tap NAME[/NAME...]\n"},
      {"tap nowhere/title\n", "line 1: tap nowhere/title: no visible node nowhere/title\n"},
      {"release\n", "line 1: release: no touch is down (press first)\n"},
      {"key home\n", "line 1: key home: unknown key \"home\" (back or space)\n"},
      {"expect \"Nobody\"\n", "line 1: expect \"Nobody\": no visible text \"Nobody\"\n"},
      {"until \"Nobody\" 0.5\n", "line 1: until \"Nobody\" 0.5: \"Nobody\" did not show within 0.5 s\n"},
      {"expect \"open\n", "line 1: expect \"open: the quote is not closed\n"},
      {"endless\n", "line 1: endless: not on the lobby (run `lobby` first)\n"},
      {"account old\n", "line 1: account old: usage: account new|tutored|veteran|player|befriended|explorer|learner\n"},
      {"wait 0.1\naccount new\n", "line 2: account new: account must come first, before the game logs in\n"},
      {"type hello\n", "line 1: type hello: no text field has the focus (tap one first)\n"},
      {"timing report\n", "line 1: timing report: timing is off\n"},
      {"timing on\ntiming report 0\n", "line 2: timing report 0: \"0\" is not a number of steps\n"},
  };
  for (const auto& c : cases) {
    const auto run = Drive(c.script);
    EXPECT_EQ(run.exit_code, 1) << c.script;
    EXPECT_EQ(run.err, c.error) << c.script;
    // In the first case a `state` follows the bad line. It would have printed a line of JSON, so
    // empty output shows that the script stopped.
    EXPECT_EQ(run.out, "") << c.script;
  }
}

TEST(DriverTest, FindsNodesByNamePathAndText) {
  // A `tap` that finds no node, or an `until` that runs out of time, ends the run with code 1, so
  // the exit code checks these steps together.
  const auto run = Drive(
      "until \"Touch the screen.\" 30\ntap gui_logo/blank\npress 10 10\nmove 20 20\nrelease\n"
      "key back\nstate\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.out,
              MatchesRegex(R"(\{"scene":"MenuScene","frame":[0-9]+,"live_nodes":[0-9]+,"draw_calls":[0-9]+,"menu":4,.*\}
)"));
}

TEST(DriverTest, TheSameScriptAndSeedGiveTheSameOutput) {
  const std::string script = "state\nwait 0.5\ntree\nclock 3600\nstate\n";
  const auto first = Drive(script, {"--seed", "7"});
  const auto second = Drive(script, {"--seed", "7"});
  // Stops here on failure, since two runs that failed alike could also have equal output.
  ASSERT_EQ(first.exit_code, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  EXPECT_THAT(first.out, HasSubstr("LoadingLayer LoadingLayer"));
}

// Timed steps are counted from `timing on` to each report, and the slowest listed with the line that ran them.
TEST(DriverTest, TimingReportsTheStepsSinceItWasOnOrLastReported) {
  // The half second before `timing on` is left out, so the first report gives 60 steps for one
  // second, not 90. The second gives 30, because a report starts the count afresh.
  const auto run = Drive("wait 0.5\ntiming on\nwait 1\ntiming report 2\nwait 0.5\ntiming report 1\nmemory\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string step =
      R"(\{"step_ms":[0-9.]+,"draw_ms":[0-9.]+,"line":3,"scene":"[A-Za-z]+","scene_change":(true|false)\}
)";
  const std::string later = R"(\{"step_ms":[0-9.]+,"draw_ms":[0-9.]+,"line":5,.*\}
)";
  EXPECT_THAT(run.out, MatchesRegex(R"(\{"steps":60,"over_budget":[0-9]+,.*\}
)" + step + step + R"(\{"steps":30,.*\}
)" + later + R"(\{"live_nodes":[0-9]+,"rss_kib":[0-9]+,"peak_rss_kib":[0-9]+\}
)"));
}

TEST(DriverTest, MemoryEverySoManySecondsOfGameTime) {
  const auto run = Drive("wait 2\n", {"--memory-every", "0.5"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string sample = R"(\{"live_nodes":[0-9]+,"rss_kib":[0-9]+,"peak_rss_kib":[0-9]+\}
)";
  // The pattern has no open wildcard: two seconds must give exactly three samples and nothing
  // else.
  EXPECT_THAT(run.out, MatchesRegex(sample + sample + sample));
}

}  // namespace
