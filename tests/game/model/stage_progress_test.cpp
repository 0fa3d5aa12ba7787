// The stage grids, chapter tests and start items.
#include <gtest/gtest.h>

#include "game/model/tables/play.h"
#include "model_fixture.h"

namespace game {
namespace {

using StageProgressTest = ModelTest;

// Chapter and stage count from 1 as in the table, while the grids in the model count from 0. A
// pair that isn't in the table gives -1.
int StageId(int chapter, int stage) {
  const int row =
      FirstRow(g_stage_data, [=](const _stStageData& s) { return s.chapter == chapter && s.stage == stage; });
  return row < 0 ? -1 : g_stage_data[row].id;
}

TEST_F(StageProgressTest, MissionCodeCountsTheThreeFlagsOfTheChosenGrid) {
  const int id = StageId(1, 3);
  user().SetStageMissionClearedId(id, 0, true, 0);
  user().SetStageMissionClearedId(id, 2, true, 0);
  user().SetStageMissionClearedId(id, 1, true, 1);
  // The code is 1000 plus a digit per flag, the middle one for flag 1. Flags 0 and 2 give 1101 in
  // the day grid, and flag 1 alone gives 1010 in the night grid. The leading 1 keeps zeros in
  // front from being lost.
  EXPECT_EQ(user().GetStageMissionClearedStateId(id, 0), 1101);
  EXPECT_EQ(user().GetStageMissionClearedStateId(id, 1), 1010);
  EXPECT_EQ(user().GetStageMissionClearedStateId(99999, 0), 1000);
  user().SetStageMissionClearedId(99999, 0, true, 0);  // an unknown id changes nothing
}

TEST_F(StageProgressTest, NightModeWritesOnlyTheNightGridAndNoKeys) {
  // The setters without a grid argument pick the grid by this field, so it must be set before they
  // are called.
  user().master_mode_ = true;
  user().SetStageMissionCleared(0, 4, 1, true);
  user().SetStageState(0, 4, 2, 1);
  EXPECT_FALSE(user().stage_mission_[0][4][1]);
  EXPECT_TRUE(user().stage_mission_master_[0][4][1]);
  EXPECT_EQ(user().stage_open_[0][4], 0);
  // -7 is returned only if the key was never written, so this shows that nothing was stored, not
  // merely that a 0 was.
  EXPECT_EQ(store().getIntegerForKey("stage_open_0_4", -7), -7);
  EXPECT_EQ(store().getIntegerForKey("stage_mission_0_4_1", -7), -7);

  user().master_mode_ = false;
  // The same call with night mode off reaches the day grid and writes its key.
  user().SetStageMissionCleared(0, 4, 1, true);
  EXPECT_TRUE(user().stage_mission_[0][4][1]);
  EXPECT_TRUE(store().getBoolForKey("stage_mission_0_4_1"));
}

TEST_F(StageProgressTest, ChapterOneOpensNightModeOnceEveryFirstMissionIsCleared) {
  // The loop below is written for 18 stages; with another count the 17-of-18 case would test
  // nothing.
  ASSERT_EQ(run().chapter_stage_cnt_[0], 18);
  EXPECT_FALSE(user().IsMasterModeAble(0));
  for (int stage = 0; stage < 17; ++stage) user().stage_mission_[0][stage][0] = true;
  EXPECT_FALSE(user().IsMasterModeAble(0));
  user().stage_mission_[0][17][0] = true;
  EXPECT_TRUE(user().IsMasterModeAble(0));
  // The first mission of each stage is cleared but not the other two, so the stricter test still
  // fails.
  EXPECT_FALSE(user().IsChapterMissionAllCleared(0));
  // A chapter with no stages is open.
  EXPECT_TRUE(user().IsMasterModeAble(kChapterSlots - 1));
}

TEST_F(StageProgressTest, HiddenStagesOfChapterSevenAreNotCounted) {
  int in_seven = 0;
  for (const auto& stage : g_stage_data) {
    if (stage.hidden_kind != 1 && stage.hidden_kind != 2) continue;
    // Hidden stages of chapter 7 are marked as cleared too, so leaving them out of the count must
    // come from the method and not from the data.
    user().stage_mission_[stage.chapter - 1][stage.stage - 1][0] = true;
    if (stage.chapter == 7) ++in_seven;
  }
  // Without a hidden stage in chapter 7 the comparison below would pass without showing anything.
  ASSERT_GT(in_seven, 0);
  int before_seven = 0;
  for (const auto& stage : g_stage_data) {
    before_seven += (stage.hidden_kind == 1 || stage.hidden_kind == 2) && stage.chapter <= 6;
  }
  EXPECT_EQ(user().HiddenStageClearedCnt(), before_seven);
}

TEST_F(StageProgressTest, SyncedChapterFlagsFollowTheOpenStates) {
  for (int stage = 0; stage < run().chapter_stage_cnt_[0]; ++stage) user().stage_open_[0][stage] = 2;
  // A first stage in state 1 is enough to mark chapter 2 as newly opened, but not as cleared.
  user().stage_open_[1][0] = 1;
  user().SyncChapterAllCleared();
  user().SyncNewChapterOpened();
  EXPECT_TRUE(user().GetChapterStageAllCleared(0));
  EXPECT_FALSE(user().GetChapterStageAllCleared(1));
  // The last chapter slot has no stages, so no stage stands against its being cleared.
  EXPECT_TRUE(user().GetChapterStageAllCleared(kChapterSlots - 1));
  EXPECT_TRUE(user().new_chapter_opened_[1]);
  EXPECT_FALSE(user().new_chapter_opened_[2]);
  EXPECT_TRUE(store().getBoolForKey("chapter_stage_allclear_0"));
}

TEST_F(StageProgressTest, StartItemPricesCountOnlyChosenItemsNotOwned) {
  struct Case {
    bool chosen[4];
    int owned[4];
    int sum;
  };
  // The rows give the prices away: item 3 costs 20, items 1 and 3 together 70, so item 1 costs 50
  // and items 0 and 2 together 100. A count of -1 is treated as not owned.
  const Case cases[] = {
      {{true, true, true, true}, {0, 0, 0, 0}, 170},
      {{true, true, true, true}, {1, 0, 2, 0}, 70},
      {{false, false, false, true}, {0, 0, 0, -1}, 20},
      {{false, false, false, false}, {0, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    // Both arrays are written in full for each case, so nothing carries over from the one before.
    for (int k = 0; k < 4; ++k) {
      user().start_item_sel_[k] = c.chosen[k];
      user().start_item_cnt_[k] = c.owned[k];
    }
    EXPECT_EQ(user().GetStartItemPriceSum(), c.sum);
  }
  user().ReduceStartItemsCnt();
  user().ResetStartItems();
  EXPECT_EQ(user().GetStartItemPriceSum(), 0);
}

TEST_F(StageProgressTest, StartItemTextsNeverFormatTheirBarePercent) {
  // The stored tail of this text begins with a lone percent sign, which a printf-style call would
  // read as a conversion; the 10 has to be joined on as plain text.
  EXPECT_EQ(user().GetStartItemDescription(START_ITEM_HEAL_POTION),
            "HP is increased by 10%.\nApplied automatically when checked");
  EXPECT_EQ(user().GetStartItemDescription(START_ITEM_HELP_GOGGLES).find("Displays the jump path and"), 0u);
  // Items are numbered 0 to 3, so 4 is the first outside and gives an empty text.
  EXPECT_EQ(user().GetStartItemDescription(4), "");
}

TEST_F(StageProgressTest, UsingChosenItemsTakesOneOfEachOwned) {
  user().SetStartItemsCnt(START_ITEM_POWER_SCROLL, 2);
  user().start_item_sel_[START_ITEM_POWER_SCROLL] = true;
  user().start_item_sel_[START_ITEM_HEAL_POTION] = true;
  user().ReduceStartItemsCnt();
  EXPECT_EQ(user().start_item_cnt_[START_ITEM_POWER_SCROLL], 1);
  // The potion is chosen but none is held; its count stays at 0 and doesn't drop to -1.
  EXPECT_EQ(user().start_item_cnt_[START_ITEM_HEAL_POTION], 0);
  EXPECT_EQ(store().getIntegerForKey("start_items_cnt_1"), 1);
}

}  // namespace
}  // namespace game
