// The jump as the frame loop plays it: a charge of r rises 200 + 300 r above the floor and comes down at the height
// it left about 297 + 640 r px further along a course that scrolls at 350 px/s, falling all the way down so that a
// floor at that height can catch it.
#include <gtest/gtest.h>

#include "game/play/play_fixture.h"

namespace game {
namespace {

class JumpTest : public PlayTest {};

TEST_F(JumpTest, ChargeSetsHeightAndReachOfTheArc) {
  struct Case {
    int held_steps;
  };
  for (const Case c : {Case{1}, Case{16}, Case{31}, Case{46}, Case{61}}) {
    SCOPED_TRACE(c.held_steps);
    StartRun();
    auto* floor = AddFloor(300, 300);
    StandOn(floor);
    const engine::Vec2 start = hero_at();
    const float landing_line = floor->skeleton_->getBoundingBox().getMaxY() - 50;

    Charge(c.held_steps);
    ASSERT_EQ(layer().hero_.player_state_, PLAYER_STATE_JUMP);
    const float r = layer().charge_.charge_ratio_;
    float top = start.y;
    int steps = 0;
    engine::Vec2 at = hero_at();
    while (at.y > landing_line && steps < 300) {
      const float before = at.y;
      Steps(1);
      ++steps;
      at = hero_at();
      top = std::max(top, at.y);
      if (before > landing_line && at.y <= landing_line) {
        // Crossing the line of a floor at the take-off height, the hero is falling: a landing is possible there.
        EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_FALL);
      }
    }
    ASSERT_LT(steps, 300);
    EXPECT_NEAR(top - start.y, 200 + 300 * r, 2);
    // The course moved 350 px/s the other way while the hero flew.
    const float course_reach = (at.x - start.x) + 350.0f * static_cast<float>(steps + 1) / 60;
    EXPECT_NEAR(course_reach, 297 + 640 * r, 20) << "ratio " << r;
  }
}

TEST_F(JumpTest, FullChargeHeldTooLongStartsAgain) {
  StartRun();
  StandOn(AddFloor(300, 300));
  // 1.0 s fills the charge; past 1.5 s it drops back to nothing and fills again.
  Charge(100);
  EXPECT_LT(layer().charge_.charge_ratio_, 0.2f);
}

TEST_F(JumpTest, GuideOffHidesDotsAndTargetWhileCharging) {
  for (const bool guide : {false, true}) {
    SCOPED_TRACE(guide);
    StartRun();
    user().jump_guide_ = guide;
    StandOn(AddFloor(300, 300));
    director().QueueTouchBegan({640, 360});
    Steps(20);
    int shown = 0;
    for (auto* dot : layer().guide_dots_) shown += dot->isVisible() ? 1 : 0;
    EXPECT_EQ(shown > 0, guide);
    EXPECT_EQ(layer().guide_target_->isVisible(), guide);
    director().QueueTouchEnded({640, 360});
    Steps(1);
  }
}

TEST_F(JumpTest, TapsInTheAirSpinOncePerJump) {
  StartRun();
  StandOn(AddFloor(300, 300));
  Charge(10);
  Tap({640, 360});
  Tap({640, 360});
  EXPECT_EQ(layer().judge_.spin_count_, 1);
}

TEST_F(JumpTest, ReleaseWithoutChargeOrWhilePausedDoesNotJump) {
  StartRun();
  StandOn(AddFloor(300, 300));
  run().set_pause(true);
  Charge(10);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_STAND);
  run().set_pause(false);
  // A hero standing beyond the right edge cannot start a charge.
  StandOn(AddFloor(1250, 300));
  Charge(10);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_STAND);
  EXPECT_EQ(layer().judge_.jump_count_, 0);
}

}  // namespace
}  // namespace game
