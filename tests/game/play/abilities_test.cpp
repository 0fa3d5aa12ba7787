// Abilities in a running stage: what each kind of triggered ability does when its trigger fires, the timed ones'
// clocks, the passive pop-ups, the magnet and the random box. The hero stands still on a floor of a still course;
// coins and points are read from the run state that the run's end reports.
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/play_fixture.h"

namespace game {
namespace {

class AbilitiesTest : public PlayTest {
 protected:
  // Brings the run to rest so that nothing but the ability under test changes the figures: no
  // course objects, no movement, and a hero already standing after one step. The abilities are
  // cleared last, which removes those the run began with.
  void Start() {
    StartRun();
    layer().ClearCourse();
    layer().scroll_.map_speed_ = 0;
    StandOn(AddFloor(300, 300));
    Steps(1);
    run().ability_list_.clear();
  }
  // Counts objects of a kind, and of one skin if spine is given; 0 means every skin.
  int Count(int kind, int spine = 0) {
    int n = 0;
    for (auto& o : layer().object_list_) n += o->kind_ == kind && (spine == 0 || o->spine_id_ == spine);
    return n;
  }
  // Pop-ups waiting for their turn are in the list but hidden, so this can be less than the list's
  // size.
  int VisiblePops() {
    int n = 0;
    for (auto& pop : layer().ability_pop_list_) n += pop->isVisible();
    return n;
  }
};

TEST_F(AbilitiesTest, EachTriggeredAbilityActsOnItsTrigger) {
  struct Case {
    const char* what;
    int id;
    int trigger;
    // For the coins and points, and for the stamina on a rescue, this is the amount granted. In
    // the other cases the effect does not follow it: 50 gives 10 percent attack with id 99 but 15
    // with id 104.
    float value;
    int coins;
    int score;
    int shields;
    int power_percent;    // of the base attack
    int stamina_percent;  // of the maximum stamina
    int spawned_kind;
    int spawned_skin;
    bool pops;
  };
  for (const Case c : {
           Case{"coins on a kill", 20, 2, 7, 7, 0, 0, 0, 0, -1, 0, true},
           Case{"an ability of value 0 never succeeds", 20, 2, 0, 0, 0, 0, 0, 0, -1, 0, false},
           Case{"points on a perfect landing", 32, 22, 12, 0, 12, 0, 0, 0, -1, 0, true},
           Case{"a shield on a hit", 81, 19, 50, 0, 0, 1, 0, 0, -1, 0, true},
           Case{"attack on a kill", 99, 2, 50, 0, 0, 0, 10, 0, -1, 0, true},
           Case{"attack on every fifth combo", 104, 6, 50, 0, 0, 0, 15, 0, -1, 0, true},
           Case{"attack on every seventh combo", 105, 8, 50, 0, 0, 0, 20, 0, -1, 0, true},
           Case{"stamina on a kill", 114, 2, 50, 0, 0, 0, 0, 10, -1, 0, true},
           Case{"stamina on every fourth combo", 119, 5, 50, 0, 0, 0, 0, 12, -1, 0, true},
           Case{"stamina on a rescue, never rolled", 113, 25, 20, 0, 0, 0, 0, 20, -1, 0, true},
           Case{"a peach on a kill", 34, 2, 50, 0, 0, 0, 0, 0, ObjectType_Peach, 118, true},
           Case{"a transformation item", 44, 2, 50, 0, 0, 0, 0, 0, ObjectType_Trans, 28, true},
           Case{"a silver coin", 82, 2, 50, 0, 0, 0, 0, 0, ObjectType_Gold, 27, true},
           Case{"a large score item", 92, 2, 50, 0, 0, 0, 0, 0, ObjectType_Point, 35, true},
           Case{"a throw at the boss with no boss", 137, 2, 50, 0, 0, 0, 0, 0, -1, 0, true},
       }) {
    SCOPED_TRACE(c.what);
    Start();
    // Makes the chance rolls succeed, so that each case has one outcome. A value of 0 still fails,
    // as the second case shows.
    run().skill_always_ = true;
    HeroRecord& hero = layer().hero_;
    // Half stamina leaves room for the largest refill, 20 percent, without reaching the maximum.
    hero.stamina_ = hero.max_stamina_ / 2;
    // This is a copy, while hero refers to the live record, so the checks can compare the two
    // after the trigger.
    const HeroRecord before = hero;
    const int coins = run().run_coin_, score = run().run_score_;
    // Sizes and counts are taken as a starting point, because pop-ups from the run's start may
    // still be listed.
    const size_t pops = layer().ability_pop_list_.size();
    const int spawned = c.spawned_kind < 0 ? 0 : Count(c.spawned_kind, c.spawned_skin);
    run().ability_list_.push_back({c.id, c.trigger, kAddType_Add, c.value, 0});
    // The ability is fired directly rather than by a real kill or landing. The second call, with
    // the next trigger number, must add nothing to any figure below.
    layer().ActionAbility(c.trigger);
    // Another trigger leaves it alone.
    layer().ActionAbility(c.trigger + 1);

    EXPECT_EQ(run().run_coin_ - coins, c.coins);
    EXPECT_EQ(run().run_score_ - score, c.score);
    EXPECT_EQ(hero.shield_count_ - before.shield_count_, c.shields);
    // The boost is a share of the base attack, not of the current one.
    EXPECT_EQ(hero.power_ - before.power_, before.base_power_ * c.power_percent / 100);
    if (c.power_percent > 0) {
      EXPECT_FLOAT_EQ(hero.power_boost_time_, 5);
    }
    EXPECT_NEAR(hero.stamina_ - before.stamina_, before.max_stamina_ * c.stamina_percent / 100, 1.0f);
    if (c.spawned_kind >= 0) {
      EXPECT_EQ(Count(c.spawned_kind, c.spawned_skin), spawned + 1);
    }
    EXPECT_EQ(layer().ability_pop_list_.size() - pops, c.pops ? 1u : 0u);
    run().skill_always_ = false;
  }
}

TEST_F(AbilitiesTest, ATimedAbilityFiresOnceItsPeriodIsPassedAndNotWhileTransformed) {
  Start();
  run().ability_list_.push_back({15, 1, kAddType_Add, 10, 0});
  // At 60 steps a second, 590 steps are about 9.8 s, just short of the period, and 20 more reach
  // about 10.2 s. It then pays 30 coins once, and the timer is back below 1.
  Steps(590);
  EXPECT_EQ(run().run_coin_, 0) << "not before 10 s";
  Steps(20);
  EXPECT_EQ(run().run_coin_, 30);
  EXPECT_LT(run().ability_list_[0].timer, 1) << "its clock starts again";

  layer().hero_.player_type_ = PLAYER_SPN_FOX;
  // 20 s is twice the period, so the ability would have fired if its clock had been running.
  layer().UpdateAbilityTimeAct(20);
  EXPECT_EQ(run().run_coin_, 30) << "the clocks stand still in a form";
  layer().hero_.player_type_ = PLAYER_SPN_NONE;
}

TEST_F(AbilitiesTest, PassivePopUpsShowOneAfterAnotherAndGo) {
  Start();
  for (const int id : {3, 6, 22}) run().ability_list_.push_back({id, 20, kAddType_Add, 5, 0});
  // The run start's own pop-ups have gone by; these three are read as the run start reads its passives.
  for (auto& pop : layer().ability_pop_list_) pop->removeFromParent();
  // The nodes are taken off the screen before the list lets go of them, and the timer goes to 0 so
  // that the step counts below start from a known moment.
  layer().ability_pop_list_.clear();
  layer().ability_pop_timer_ = 0;
  // Reading a passive has a side effect: besides returning the value 5, it queues a pop-up, which
  // stays hidden until its turn.
  for (const int id : {3, 6, 22}) EXPECT_EQ(layer().GetGamePasiveAbilityData(id), 5);
  ASSERT_EQ(layer().ability_pop_list_.size(), 3u);
  EXPECT_EQ(VisiblePops(), 0);
  Steps(39);  // 0.65 s
  EXPECT_EQ(VisiblePops(), 1);
  Steps(39);  // 1.3 s
  EXPECT_EQ(VisiblePops(), 2);
  Steps(30);  // 1.8 s: the first has had its second
  // The list shrinks as a pop-up's time ends, so its size counts those waiting and showing, not
  // all that were queued.
  EXPECT_EQ(layer().ability_pop_list_.size(), 2u);
  Steps(180);
  EXPECT_TRUE(layer().ability_pop_list_.empty());
}

TEST_F(AbilitiesTest, TheMagnetLastsLongerByItsPassive) {
  Start();
  layer().SetMagnet(5000);
  EXPECT_EQ(layer().hero_.magnet_ms_, 5000);
  run().ability_list_.push_back({146, 20, kAddType_Add, 20, 0});
  layer().SetMagnet(5000);
  // The passive's 20 is a percentage: 5000 ms becomes 6000. The time is set, not added to the 5000
  // still left from the first call.
  EXPECT_EQ(layer().hero_.magnet_ms_, 6000);
}

TEST_F(AbilitiesTest, TheRandomBoxGrantsItsPrizeAndNeverAFormInEndlessOrBossRuns) {
  Start();
  struct Case {
    const char* what;
    int mode;
    int stage_type;
    bool forms;
  };
  for (const Case c : {Case{"stage", GAME_MODE_STAGE, STAGE_TYPE_NORMAL, true},
                       Case{"endless", GAME_MODE_ENDLESS, STAGE_TYPE_NORMAL, false},
                       Case{"boss battle", GAME_MODE_STAGE, STAGE_TYPE_BOSS_BATTLE, false}}) {
    SCOPED_TRACE(c.what);
    // Mode and stage type are changed on the running stage, since the box reads them at each draw;
    // no new run is needed.
    run().game_mode_ = c.mode;
    run().cur_stage_.stage_type = c.stage_type;
    int prizes[4] = {};
    const int coins = run().run_coin_;
    // With 400 draws, a prize that has a fair share of the odds is all but certain to turn up. No
    // frame runs between draws, so a magnet won here has not run down by the check.
    for (int k = 0; k < 400; ++k) {
      const int prize = layer().GetRandomBox();
      ASSERT_GE(prize, 0);
      ASSERT_LE(prize, 3);
      ++prizes[prize];
    }
    EXPECT_EQ(prizes[0] > 0, c.forms);
    // The product is above 0 only if prizes 1, 2 and 3 each came up at least once.
    EXPECT_GT(prizes[1] * prizes[2] * prizes[3], 0);
    // Prize 2 pays 30 coins each time, and no other prize may change the coins.
    EXPECT_EQ(run().run_coin_ - coins, 30 * prizes[2]);
    EXPECT_EQ(layer().hero_.magnet_ms_ > 0, prizes[3] > 0);
  }
  run().game_mode_ = GAME_MODE_STAGE;
  run().cur_stage_.stage_type = STAGE_TYPE_NORMAL;
}

}  // namespace
}  // namespace game
