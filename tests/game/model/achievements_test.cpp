// The achievement lists: the server's reports replace what they report, and the view list follows them.
#include <gtest/gtest.h>

#include "game/model/tables/meta.h"
#include "model_fixture.h"

namespace game {
namespace {

using AchievementsTest = ModelTest;

// The rows of one achievement type, in table order.
std::vector<const _stAchieveData*> RowsOfType(int type) {
  std::vector<const _stAchieveData*> rows;
  // The loop variable has to be a reference: the list keeps the address of each row in
  // g_achieve_data, and with a copy it would keep the address of a variable that is gone. Because
  // they point into the table, the rows stay usable after the call. A type without rows gives an
  // empty list, so tests check the size before they index it.
  for (const auto& row : g_achieve_data) {
    if (row.type == type) rows.push_back(&row);
  }
  return rows;
}

// Progress is kept by achievement type (39) and completions by achievement id (187). The second
// progress report leaves 12 in a single entry, not a sum of 15 or two entries, and a type never
// reported, such as 40, reads as 0.
TEST_F(AchievementsTest, ASecondReportReplacesTheFirst) {
  user().PushAchievementData(39, 3);
  user().PushAchievementData(39, 12);
  user().PushAchievementComplete(187, ACHIEVE_DONE);
  user().PushAchievementComplete(187, ACHIEVE_RECEIVED);
  EXPECT_EQ(user().GetAchievementData(39), 12);
  EXPECT_EQ(user().achieve_progress_list_.size(), 1u);
  EXPECT_EQ(user().achieve_complete_list_.size(), 1u);
  EXPECT_EQ(user().GetCompleteAchieveState(187), ACHIEVE_RECEIVED);
  EXPECT_EQ(user().GetAchievementData(40), 0);
}

// Valid ids run from 1 to kAchieveCount, so 0 and kAchieveCount + 1 are the nearest wrong ones on
// either side. Neither leaves an entry, and asking for the state of an id without one gives -1.
TEST_F(AchievementsTest, CompletionsOutsideTheTableAreSkippedAndIdsStartAtOne) {
  user().PushAchievementComplete(0, ACHIEVE_DONE);
  user().PushAchievementComplete(kAchieveCount + 1, ACHIEVE_DONE);
  EXPECT_TRUE(user().achieve_complete_list_.empty());
  EXPECT_EQ(user().GetCompleteAchieveState(0), -1);
}

TEST_F(AchievementsTest, PlatformAchievementsAreUnlockedWithTheirCompletion) {
  user().PushAchievementComplete(1, ACHIEVE_DONE);
  user().PushAchievementComplete(2, ACHIEVE_DONE);
  // Both completions are pushed, yet the recorded unlocks hold 1 alone: a completion does not by
  // itself mean a platform unlock.
  EXPECT_EQ(link_.unlocked, std::vector<int>{1});
}

TEST_F(AchievementsTest, TheViewShowsTheFirstStepNotYetReached) {
  const auto rows = RowsOfType(39);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(user().FindAchievementView(39)->step, 1);
  // Progress equal to the target already counts as reached, so the view moves on to the second row
  // even though no completion was pushed for the first.
  user().PushAchievementData(39, rows[0]->target);
  user().UpdatAchievementViewLists();
  const auto* view = user().FindAchievementView(39);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->id, rows[1]->id);
  EXPECT_EQ(view->progress, rows[0]->target);
  EXPECT_EQ(view->state, ACHIEVE_IN_PROGRESS);
}

TEST_F(AchievementsTest, ASeasonPlaceReachesTheStepsWhoseTargetsItBeats) {
  // The season type's targets fall: a place in the top 40 percent beats the steps of 90, 70 and 50.
  const auto rows = RowsOfType(kSeasonPercentAchieveType);
  ASSERT_GE(rows.size(), 4u);
  ASSERT_GT(rows[0]->target, rows[1]->target);
  // Lower places are better here, so one above the fourth target is the closest possible miss. The
  // loop below asserts that the same place still beats the first three targets, which leaves the
  // fourth row as the one to show.
  const int place = rows[3]->target + 1;
  user().PushAchievementData(kSeasonPercentAchieveType, place);
  for (int step = 0; step < 3; ++step) {
    ASSERT_LT(place, rows[static_cast<size_t>(step)]->target);
    user().PushAchievementComplete(rows[static_cast<size_t>(step)]->id, ACHIEVE_RECEIVED);
  }
  user().UpdatAchievementViewLists();
  const auto* view = user().FindAchievementView(kSeasonPercentAchieveType);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->id, rows[3]->id);
  EXPECT_EQ(view->state, ACHIEVE_IN_PROGRESS);
  // No season yet reaches nothing.
  EXPECT_FALSE(AchieveStepReached(*rows.back(), 0));
  // Equality reaches a falling target too. A place of 0 is numerically below the target yet must
  // not count, so a plain less-or-equal test would not be enough.
  EXPECT_TRUE(AchieveStepReached(*rows.back(), rows.back()->target));
}

TEST_F(AchievementsTest, ATakenLastStepRemovesItsType) {
  const auto rows = RowsOfType(0);
  const auto* last = rows.back();
  // The type can only vanish from the view if the row used here really ends it, so the table's own
  // last-step flag is checked first.
  ASSERT_EQ(last->last_step, 1);
  user().PushAchievementData(0, last->target);
  user().PushAchievementComplete(last->id, ACHIEVE_RECEIVED);
  user().UpdatAchievementViewLists();
  EXPECT_EQ(user().FindAchievementView(0), nullptr);
  EXPECT_EQ(user().achieve_view_complete_list_.size(), 1u);
}

TEST_F(AchievementsTest, AnUntakenRewardStandsInForLaterSteps) {
  const auto rows = RowsOfType(39);
  // The progress reaches the second target as well, so progress alone would move the view past the
  // first row. The completed but not received reward on that row holds it there.
  user().PushAchievementData(39, rows[1]->target);
  user().PushAchievementComplete(rows[0]->id, ACHIEVE_DONE);
  user().UpdatAchievementViewLists();
  const auto* view = user().FindAchievementView(39);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->id, rows[0]->id);
  EXPECT_EQ(view->state, ACHIEVE_DONE);
}

TEST_F(AchievementsTest, TheRunReportsCountsOfBestTypesOnlyAboveTheProgress) {
  // Type 14 (endless distance) reports a best; type 39 (perfect landings) every run's count.
  run().game_mode_ = GAME_MODE_ENDLESS;
  run().run_distance_ = 250.7f;
  run().perfect_cnt_ = 4;
  // The stored best of 300 has to be in place before the run is checked. The run's 250.7 metres do
  // not beat it, so type 14 stays out of the report, while type 43 still reports the distance cut
  // down to 250.
  user().PushAchievementData(14, 300);
  user().UpdatAchievementViewLists();
  run().CheckEndGameAchievement();
  const auto reported = [this](int type) {
    for (const auto& line : run().achieve_check_list_) {
      if (line.type == type) return line.count;
    }
    // Dropped and never reported types both come back as -1, which no expected count uses.
    return -1;
  };
  EXPECT_EQ(reported(39), 4);
  EXPECT_EQ(reported(14), -1);
  EXPECT_EQ(reported(12), 1);
  EXPECT_EQ(reported(43), 250);
  EXPECT_EQ(reported(40), -1);  // a count of 0 is dropped
}

TEST_F(AchievementsTest, AFailedCampaignRunReportsOnlyItsNightDeaths) {
  run().game_mode_ = GAME_MODE_STAGE;
  run().bClear = false;
  run().death_cnt_ = 2;
  run().perfect_cnt_ = 5;
  user().master_mode_ = true;
  run().CheckEndGameAchievement();
  // The size check matters as much as the values: the five perfect landings set above would add a
  // line for type 39 if a failed campaign run reported them.
  ASSERT_EQ(run().achieve_check_list_.size(), 1u);
  EXPECT_EQ(run().achieve_check_list_[0].type, 50);
  EXPECT_EQ(run().achieve_check_list_[0].count, 2);
}

}  // namespace
}  // namespace game
