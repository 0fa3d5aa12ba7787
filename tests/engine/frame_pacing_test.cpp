#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

class FramePacingTest : public test::EngineTest {
 protected:
  // Feeds `seconds` of refreshes at `hz` to Advance, each refresh's time stamp off by up to `jitter_ms` either way.
  // Returns the steps of each refresh.
  std::vector<int> Refreshes(double hz, double jitter_ms, double seconds, unsigned seed = 7) {
    if (fresh_) engine::Director::Reset();
    fresh_ = false;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-jitter_ms / 1000, jitter_ms / 1000);
    std::vector<int> steps;
    double previous = 0;
    for (int i = 1; i <= static_cast<int>(seconds * hz); ++i) {
      const double stamp = i / hz + jitter(random);
      steps.push_back(director().Advance(stamp - previous));
      previous = stamp;
    }
    return steps;
  }
  // Whether the next Refreshes starts on a fresh director, whose clock has not seen a refresh.
  bool fresh_ = true;
  // Refreshes in the first half second, while the clock finds the screen's rate.
  static constexpr size_t kSettling = 30;
};

int Sum(const std::vector<int>& steps) {
  int sum = 0;
  for (int s : steps) sum += s;
  return sum;
}

TEST_F(FramePacingTest, ScreensNearSixtyHertzGetOneStepEachRefresh) {
  struct Case {
    double hz, jitter_ms;
    int steps_each;
  };
  for (const Case& c : {Case{60, 0, 1}, Case{60, 4, 1}, Case{59.94, 2.5, 1}, Case{61, 1, 1}, Case{30, 4, 2}}) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz");
    fresh_ = true;
    const std::vector<int> steps = Refreshes(c.hz, c.jitter_ms, 20);
    EXPECT_NEAR(Sum(steps), static_cast<double>(steps.size()) * c.steps_each, 2);
    for (size_t i = kSettling; i < steps.size(); ++i) ASSERT_EQ(steps[i], c.steps_each) << "refresh " << i;
  }
}

TEST_F(FramePacingTest, OtherScreensRunAtTheRightSpeed) {
  for (double hz : {120.0, 144.0, 75.0, 50.0, 165.0}) {
    SCOPED_TRACE(std::to_string(hz) + " Hz");
    fresh_ = true;
    const std::vector<int> steps = Refreshes(hz, 1, 20);
    EXPECT_NEAR(Sum(steps), 20 * 60, 3);
    for (int s : steps) ASSERT_LE(s, hz < 60 ? 2 : 1);
  }
}

TEST_F(FramePacingTest, AStallGivesOneStepAndNoBurst) {
  Refreshes(60, 1, 1);
  EXPECT_EQ(director().Advance(3.0), 1);
  const std::vector<int> after = Refreshes(60, 1, 2, 11);
  for (int s : after) ASSERT_EQ(s, 1);

  // In the background nothing runs, whatever the time; pause does not stop the clock.
  director().stopAnimation();
  EXPECT_EQ(director().Advance(0.5), 0);
  director().startAnimation();
  director().pause();
  EXPECT_EQ(director().Advance(1.0 / 60), 1);
}

}  // namespace
