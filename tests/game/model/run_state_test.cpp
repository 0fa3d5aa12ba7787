// The run clock, the chosen records, the small queues, the dim layers and the run's abilities.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/node.h"
#include "game/model/tables/play.h"
#include "model_fixture.h"

namespace game {
namespace {

using RunStateTest = ModelTest;
using AbilitiesTest = ModelTest;

// One frame at speed 1000 covers 1000 x 1/60 x 0.036 = 0.6. The tolerances allow for float
// rounding.
TEST_F(RunStateTest, TheClockStandsWhilePaused) {
  run().Update(1.0f / 60, 1000);
  EXPECT_NEAR(run().run_distance_, 0.6f, 1e-4f);
  EXPECT_NEAR(run().run_time_, 1.0f / 60, 1e-6f);
  run().set_pause(true);
  // A full second at this speed would add 36, so a clock that still ran would be plain to see.
  run().Update(1.0f, 1000);
  EXPECT_NEAR(run().run_distance_, 0.6f, 1e-4f);
}

TEST_F(RunStateTest, InitGameKeepsTheChoiceAndResetsTheRun) {
  run().game_mode_ = GAME_MODE_STAGE;
  run().endless_course_ = 3;
  run().SetStageData(4);
  run().run_score_ = 900;
  // This flag starts a run as true, so it is set to false here to show that InitGame() really
  // writes it.
  run().all_enemies_killed_ = false;
  run().endless_total_ = 77;
  // InitGame() runs after the player has chosen: mode, endless course and stage record have to
  // outlive it, while score, endless total and the kill flag go back to their starting values.
  run().InitGame();
  EXPECT_EQ(run().game_mode_, GAME_MODE_STAGE);
  EXPECT_EQ(run().endless_course_, 3);
  EXPECT_EQ(run().cur_stage_.id, g_stage_data[4].id);
  EXPECT_EQ(run().run_score_, 0);
  EXPECT_EQ(run().endless_total_, 0);
  EXPECT_TRUE(run().all_enemies_killed_);
}

TEST_F(RunStateTest, AStageBringsItsBossWithTheStagesBossValues) {
  const int row = FirstRow(g_stage_data, [](const _stStageData& s) { return s.creature_id > 0; });
  // The row is searched for, not fixed, so the test holds when stages move in the table; the
  // assertion below it keeps -1 from being used as an index.
  ASSERT_GE(row, 0);
  const auto& stage = g_stage_data[row];
  run().SetStageData(row);
  EXPECT_EQ(run().cur_creature_.skeleton, g_creature_data[stage.creature_id].skeleton);
  // The creature row supplies the skeleton, but both boss values are taken from the stage, so one
  // creature can be a different boss in different stages.
  EXPECT_EQ(run().cur_creature_.boss_value_a, stage.boss_value_a);
  EXPECT_EQ(run().cur_creature_.boss_value_b, stage.boss_value_b);
  run().SetStageData(kStageCount);  // outside the table: the choice stands
  EXPECT_EQ(run().cur_stage_.id, stage.id);
}

TEST_F(RunStateTest, TheEventDungeonLiesWhereAnEndlessRecordDoes) {
  run().SetEventDungeonStageData(0);
  EXPECT_EQ(run().cur_stage_.stage_type, STAGE_TYPE_ENDLESS);
  EXPECT_EQ(run().cur_stage_.bg_speed, 1000);
  EXPECT_EQ(run().cur_stage_.creature_id, 0);
  // Creature id 0 stands for row 0 of the creature table, as ids index that table directly.
  EXPECT_EQ(run().cur_creature_.skeleton, g_creature_data[0].skeleton);
}

TEST_F(RunStateTest, FullQueuesIgnoreFurtherEntries) {
  for (int k = 0; k < GameManager::kStageOpenTargets; ++k) run().PushStageOpenTarget(k);
  // The queue is full at this point; a further entry must be dropped and neither overwrite a slot
  // nor write past the end.
  run().PushStageOpenTarget(99);
  EXPECT_EQ(std::count(std::begin(run().m_StageOpenTarget), std::end(run().m_StageOpenTarget), 99), 0);
  EXPECT_EQ(run().m_StageOpenTarget[22], 22);
  run().ResetStageClearTarget();
  // Empty slots hold -1, because 0 is a target that can be pushed.
  EXPECT_EQ(run().m_StageOpenTarget[0], -1);
  // Eleven ids go in; slot 9 must still hold the tenth, so the eleventh neither replaced it nor
  // shifted the queue.
  for (int k = 1; k <= 11; ++k) run().PushNewStageOpenId(k);
  EXPECT_EQ(run().new_stage_open_id_[9], 10);
}

TEST_F(RunStateTest, DimLayersAreRemovedNewestFirstAndFreedOnesDropOut) {
  // The test keeps the two attached ones, so that it may look at them after their removal.
  engine::RefPtr<engine::Node> older = engine::Node::create();
  engine::RefPtr<engine::Node> newer = engine::Node::create();
  auto* freed = engine::Node::create();
  // Being attached to the scene gives these two a parent, which the third node lacks.
  scene()->addChild(older);
  scene()->addChild(newer);
  run().PushBlackBg(older);
  run().PushBlackBg(newer);
  run().PushBlackBg(freed);
  engine::AutoreleasePool::Drain();  // `freed` had no parent and is gone
  EXPECT_EQ(run().BlackBgCount(), 2u);
  // `freed` was pushed last but has dropped out, so the newest live layer is `newer`; removing it
  // takes it off its parent and leaves `older` in place.
  run().RemoveBlackBgOne();
  EXPECT_EQ(newer->getParent(), nullptr);
  EXPECT_EQ(older->getParent(), scene());
  run().RemoveBlackBg();
  EXPECT_EQ(run().BlackBgCount(), 0u);
  run().RemoveBlackBgOne();  // nothing left: nothing happens
}

TEST_F(RunStateTest, SaleSlotsSortByTheirOrder) {
  run().sale_slot_map_[0].order = 3;
  run().sale_slot_map_[1].order = 1;
  run().sale_slot_map_[2].order = 2;
  // The list is a sorted copy of the map, so it has to be rebuilt after an order changes. Orders
  // 3, 1, 2 for keys 0, 1, 2 give the keys 1, 2, 0.
  run().SaleMapToSortVector();
  ASSERT_EQ(run().sale_slot_list_.size(), 3u);
  EXPECT_EQ(run().sale_slot_list_[0].first, 1);
  EXPECT_EQ(run().sale_slot_list_[2].first, 0);
}

TEST_F(AbilitiesTest, ValuesRunFromMinToMaxOverTheLevels) {
  struct Case {
    int level;
    int kind;
    float value;
  };
  // Kind 0 spans levels 1 to 3, kinds 2 and 3 levels 1 to 10, and kind 1 levels 0 to 9. At level 5
  // of kind 2 the value is 10 + 20 x 4 / 9 = 18.89. An unknown kind gives 0.
  const Case cases[] = {{1, 0, 10}, {3, 0, 30}, {5, 2, 18.89f}, {10, 3, 30}, {0, 1, 10}, {9, 1, 30}, {1, 7, 0}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(user().GetAbilityData(5, 10, 30, c.level, c.kind), c.value) << c.level << "/" << c.kind;
  }
  // Ability 0 stands for none and has no value, whatever its range.
  EXPECT_FLOAT_EQ(user().GetAbilityData(0, 10, 30, 5, 2), 0);
}

TEST_F(AbilitiesTest, SameSumAbilitiesMergeUnderTheirCapAndSeparateOnesStayApart) {
  const int id = 1;
  const float cap = g_ability_data[id].maximum;
  // The entry starts one below the cap, so adding 5 would overshoot it by 4; the sum is cut to the
  // cap and the list keeps one entry.
  run().pushAbility({id, 0, kAddType_Add, cap - 1, 0});
  run().pushAbility({id, 0, kAddType_Add, 5, 0});
  ASSERT_EQ(run().ability_list_.size(), 1u);
  EXPECT_FLOAT_EQ(run().getGameAbilityData(id), cap);

  run().pushAbility({2, 0, kAddType_Append, 4, 0});
  run().pushAbility({2, 0, kAddType_Append, 9, 0});
  EXPECT_EQ(run().ability_list_.size(), 3u);
  // Appended abilities of the same id stay separate, and the getter returns the first one's 4, not
  // the sum of 13.
  EXPECT_FLOAT_EQ(run().getGameAbilityData(2), 4);

  // An ability of this add type is not entered in the list at all.
  run().pushAbility({3, 0, kAddType_None, 4, 0});
  EXPECT_EQ(run().ability_list_.size(), 3u);
  EXPECT_FLOAT_EQ(run().getGameAbilityData(77), 0);
}

TEST_F(AbilitiesTest, AHespinAtTheTopLevelAddsItsBonus) {
  const int index = 1;  // an ability and a bonus of different ids
  // With equal ids the two abilities could merge into one entry, and the list's size would no
  // longer show the bonus.
  ASSERT_NE(g_hespin_data[index].ability_id, g_hespin_data[index].bonus_ability_id);
  user().equip_hespin_ = index;
  // Nothing else may be equipped, or its abilities would be counted in the list sizes below.
  user().equip_pet_ = -1;
  user().equip_weapon_ = -1;
  user().SetEquipmentLevel(EQUIP_HESPIN, index, 1, 2);
  run().refreshGameAbility();
  EXPECT_EQ(run().ability_list_.size(), 1u);
  user().SetEquipmentLevel(EQUIP_HESPIN, index, 1, 3);
  // A refresh starts from an empty list: two entries now, not the earlier one plus two. The bonus
  // appears when the last argument goes from 2 to 3.
  run().refreshGameAbility();
  EXPECT_EQ(run().ability_list_.size(), 2u);
  EXPECT_FLOAT_EQ(run().getGameAbilityData(g_hespin_data[index].bonus_ability_id), g_hespin_data[index].bonus_value);
  // The cache slot mirrors ability 18 and has to be filled by the same refresh.
  EXPECT_FLOAT_EQ(run().ability_cache_[kCacheExpBonus], run().getGameAbilityData(18));
}

TEST_F(AbilitiesTest, SkippedFamiliesCountOutsideStageRunsOnly) {
  const int skipped = g_stage_skip_artifact_data[0][0];
  ASSERT_GE(FindArtifactRow(skipped), 0);
  user().equip_hespin_ = -1;
  user().equip_pet_ = -1;
  user().equip_weapon_ = -1;
  artifacts().PutArtifact(50, skipped, 0, 0, 0);
  artifacts().m_pSelectArttifactSlotId = {{0, 50}, {1, 0}, {2, -1}};
  run().game_mode_ = GAME_MODE_STAGE;
  // The artifact is equipped and owned, yet adds nothing in a stage run because its family is on
  // the skip list; the endless run below counts it.
  run().refreshGameAbility();
  EXPECT_TRUE(run().ability_list_.empty());
  run().game_mode_ = GAME_MODE_ENDLESS;
  run().refreshGameAbility();
  EXPECT_FALSE(run().ability_list_.empty());
  // A slot whose artifact is not owned is skipped.
  artifacts().m_pSelectArttifactSlotId[0] = 51;
  // The list follows slots and game mode at a refresh, not when they change.
  run().refreshGameAbility();
  EXPECT_TRUE(run().ability_list_.empty());
}

TEST_F(AbilitiesTest, TheRisePerLevelNeedsAMinimumToDivideBy) {
  // Kind 2 has nine steps from 10 to 30, so a level adds 2.22, which is 22% of the minimum 10.
  // With a minimum of 0, ability 20 gets no text.
  EXPECT_EQ(user().GetAbilityDescriptionAddPer(20, 10, 30, 1, 2), "(\u25B222%)");
  EXPECT_EQ(user().GetAbilityDescriptionAddPer(20, 0, 30, 1, 2), "");
  EXPECT_EQ(user().GetAbilityDescriptionAddPer(5, 0, 30, 1, 2), "(\u25B222%)");
  EXPECT_EQ(user().GetAbilityDescriptionAddPer(0, 10, 30, 1, 2), "");
}

TEST_F(AbilitiesTest, DescriptionsFillTheSuffixWithTheValue) {
  EXPECT_EQ(user().GetAbilityDescription(0, 1, 2, 1, 0), "None");
  // Level 2 of kind 0 lies halfway from 10 to 30, hence 20.0; the prefix text stands in front, and
  // the suffix is the format that takes the value.
  EXPECT_EQ(user().GetAbilityDescription(1, 10, 30, 2, 0),
            "When attacking Boss 20.0% chance of inflicting 1.5x damage");
}

}  // namespace
}  // namespace game
