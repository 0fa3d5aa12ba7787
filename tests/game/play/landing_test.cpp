// Landing judgement against a floor's centre, the points and combo it gives, and the grade of a run.
#include <gtest/gtest.h>

#include "game/play/play_fixture.h"

namespace game {
namespace {

class LandingTest : public PlayTest {};

TEST_F(LandingTest, OffsetFromTheCentreGivesTheRank) {
  struct Case {
    float offset_percent;
    int rank;
    int points;
    bool keeps_combo;
  };
  for (const Case c :
       {Case{0, JUDGE_PERFECT, 3, true}, Case{20, JUDGE_PERFECT, 3, true}, Case{-40, JUDGE_NICE, 1, true},
        Case{41, JUDGE_NORMAL, 1, false}, Case{79, JUDGE_NORMAL, 1, false}, Case{80, JUDGE_RISKY, 3, false},
        Case{-100, JUDGE_RISKY, 3, false}}) {
    SCOPED_TRACE(c.offset_percent);
    StartRun();
    auto* floor = AddFloor(300, 300);
    layer().judge_.combo_ = 1;
    StandOn(floor, c.offset_percent * kFloorWidth / 200);
    EXPECT_EQ(layer().judge_.judge_rank_, c.rank);
    EXPECT_EQ(layer().judge_.grade_points_, c.points);
    EXPECT_EQ(layer().judge_.combo_, c.keeps_combo ? 2 : 0);
    EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_STAND);
  }
}

TEST_F(LandingTest, ComboAboveTwoAddsItselfToThePoints) {
  StartRun();
  auto* floor = AddFloor(300, 300);
  for (int k = 0; k < 4; ++k) StandOn(floor);
  // 3 a perfect landing, and the combo on top once it passes two: 3 + 3 + (3 + 3) + (3 + 4).
  EXPECT_EQ(layer().judge_.grade_points_, 19);
  EXPECT_EQ(run().best_combo_, 4);
  EXPECT_EQ(run().perfect_cnt_, 4);
}

TEST_F(LandingTest, TinyBoxAndGroundLandWithoutFault) {
  StartRun();
  auto* floor = AddFloor(300, 300);
  layer().hero()->setPosition(401, 340);
  layer().DoFloorContact(floor, {400, 300, 1, 40});
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_STAND);
  // The ground is no judged landing.
  auto* ground = AddFloor(600, 0, ObjectType_Ground);
  const int points = layer().judge_.grade_points_;
  StandOn(ground);
  EXPECT_EQ(layer().judge_.grade_points_, points);
  EXPECT_EQ(layer().hero_.floor_kind_, ObjectType_Ground);
}

TEST_F(LandingTest, GradeOfTheRunFromPointsPerJump) {
  struct Case {
    int jumps, points, grade;
  };
  // 59 points in 20 jumps average 2.95: a 2, as the thresholds 5, 3 and 2 give.
  for (const Case c : {Case{20, 100, 0}, Case{20, 60, 1}, Case{20, 59, 2}, Case{20, 40, 2}, Case{20, 39, 3},
                       Case{0, 0, 3}, Case{0, 50, 3}}) {
    SCOPED_TRACE(testing::Message() << c.jumps << " jumps " << c.points << " points");
    StartRun();
    layer().judge_.jump_count_ = c.jumps;
    layer().judge_.grade_points_ = c.points;
    layer().SetResult(true);
    EXPECT_EQ(run().run_grade_, c.grade);
  }
}

}  // namespace
}  // namespace game
