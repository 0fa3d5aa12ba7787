// The hero's own turn of the frame: hits and what guards against them, the stamina drain and poison, the screen's
// edges and the score lost by landing on the ground. The hero stands still on one floor of a course that does not
// move, and the run's own frame loop plays.
#include <gtest/gtest.h>

#include "game/play/play_fixture.h"

namespace game {
namespace {

// These ids go into the first field of an ability_list_ entry; the value beside them is read as a
// percentage in the tests below, such as 50 for half the drain or half the damage.
constexpr int kPassiveDrain = 135;
constexpr int kPassiveDamage = 149;
constexpr int kPassiveIgnoreHit = 150;

class PlayerTest : public PlayTest {
 protected:
  // The course is emptied before the one floor is added, and its speed is zero so the hero never
  // drifts towards an edge. Stamina is set after the first step, so whatever that frame did to it
  // does not show in the expected numbers, which all count down from 100.
  void Start(int mode = GAME_MODE_STAGE) {
    StartRun(mode);
    layer().ClearCourse();
    layer().scroll_.map_speed_ = 0;
    StandOn(AddFloor(300, 300));
    Steps(1);
    layer().hero_.stamina_ = layer().hero_.max_stamina_ = 100;
  }
  // Entries are appended, not replaced, and the list belongs to the run. That is why the tests
  // that grant a passive clear ability_list_ before Start: a grant left by an earlier row would
  // still act.
  void GrantPassive(int id, float value) { run().ability_list_.push_back({id, 0, 1, value, 0}); }
  HeroRecord& hero() { return layer().hero_; }
};

// The order of the guards shows in the rows. The suspension comes first and leaves even the shield
// unspent. A shield is used up next, also during a blink, and the hit is not counted. A blink
// alone saves the stamina but the hit still counts. With nothing in the way 30 is lost, or 15 with
// the 50 % passive, which leaves 85.
TEST_F(PlayerTest, AHitCostsStaminaUnlessAShieldABlinkOrTheSuspensionStandsInItsWay) {
  struct Case {
    const char* what;
    int shields;
    float blinking;  // seconds of the blink left
    bool suspended;
    float damage_passive;
    float stamina;
    int shields_left;
    int hits;
  };
  for (const Case c :
       {Case{"plain", 0, 0, false, 0, 70, 0, 1}, Case{"shield", 1, 0, false, 0, 100, 0, 0},
        Case{"shield while blinking", 1, 0.5f, false, 0, 100, 0, 0}, Case{"blinking", 0, 0.5f, false, 0, 100, 0, 1},
        Case{"suspended", 1, 0, true, 0, 100, 1, 0}, Case{"damage passive", 0, 0, false, 50, 85, 0, 1}}) {
    SCOPED_TRACE(c.what);
    run().ability_list_.clear();
    Start();
    if (c.damage_passive > 0) GrantPassive(kPassiveDamage, c.damage_passive);
    hero().shield_count_ = c.shields;
    hero().trans_hit_time_ = c.blinking;
    if (c.suspended) hero().player_state_ = PLAYER_STATE_SUSPEND;
    layer().PlayerDamaged(30);
    EXPECT_FLOAT_EQ(hero().stamina_, c.stamina);
    EXPECT_EQ(hero().shield_count_, c.shields_left);
    EXPECT_EQ(run().hit_cnt_, c.hits);
  }
}

TEST_F(PlayerTest, TheIgnoreHitPassiveIgnoresAboutItsPercentOfHits) {
  run().ability_list_.clear();
  Start();
  GrantPassive(kPassiveIgnoreHit, 5);
  constexpr int kHits = 1000;
  for (int k = 0; k < kHits; ++k) {
    // Each hit starts without a blink left from the one before, and its damage of 0 keeps the
    // hero's stamina out of the matter for all thousand.
    hero().trans_hit_time_ = 0;
    layer().PlayerDamaged(0);
  }
  // No shield and no suspension is set here, so a hit missing from the counter was ignored by the
  // passive. The spread of such a draw is about 7, which puts both limits at least five spreads
  // away from 50.
  const int ignored = kHits - run().hit_cnt_;
  // 5 % of a thousand is 50; the draw is random, so allow a wide margin on either side.
  EXPECT_GT(ignored, 15);
  EXPECT_LT(ignored, 100);
}

TEST_F(PlayerTest, StaminaDrainsFiveTimesASecondAndPoisonTicksEverySecond) {
  run().ability_list_.clear();
  Start();
  hero().stamina_drain_base_ = 270;
  // The extra 0.05 s makes sure the fifth tick has come. It carries over, so the next full second
  // again holds exactly five ticks: 5 x 0.54 = 2.7 here, 5 x 0.27 = 1.35 with the passive.
  Seconds(1.05f);
  EXPECT_NEAR(hero().stamina_, 100 - 2.7f, 0.01f) << "0.54 every 0.2 s";

  GrantPassive(kPassiveDrain, 50);
  hero().stamina_ = 100;
  Seconds(1.0f);
  EXPECT_NEAR(hero().stamina_, 100 - 1.35f, 0.01f) << "halved by the passive";

  // With the base drain at zero only the poison can move the stamina: 10 at a time, three times,
  // from 100 to 70.
  hero().stamina_drain_base_ = 0;
  hero().stamina_ = 100;
  layer().poison_ = {1000, 10, 3};
  Seconds(1.05f);
  EXPECT_FLOAT_EQ(hero().stamina_, 90);
  EXPECT_GT(hero().hit_flash_ms_, 0) << "each tick flashes red";
  // The first tick came at 1 s, so the flash has had about 0.3 s by now and its 200 ms are over,
  // while the second tick is still to come.
  Seconds(0.25f);
  EXPECT_LE(hero().hit_flash_ms_, 0) << "for 200 ms";
  Seconds(2);
  EXPECT_FLOAT_EQ(hero().stamina_, 70);
  EXPECT_EQ(layer().poison_.poison_ticks_, 0);
  EXPECT_EQ(layer().poison_.poison_tick_ms_, 0);
}

TEST_F(PlayerTest, TheHeroIsOnTheScreenUpToItsEdgesAndPushedOffBeyondThem) {
  for (const float x : {-380.0f, 1600.0f, -381.0f, 1601.0f}) {
    SCOPED_TRACE(x);
    Start();
    layer().hero()->setPosition(x, 400);
    Steps(1);
    // Both edges belong to the screen: at -380 and 1600 the hero still stands, one unit further he
    // is pushed.
    const bool beyond = x < -380 || x > 1600;
    EXPECT_EQ(hero().die_type_, beyond ? DIE_OUT_OF_SCREEN : DIE_NONE);
    EXPECT_EQ(hero().player_state_, beyond ? PLAYER_STATE_PUSHED : PLAYER_STATE_STAND);
  }
}

TEST_F(PlayerTest, TheGroundPenaltyFollowsTheMode) {
  struct Case {
    const char* what;
    int mode;
    int score;
    int map_index;  // the event dungeon's map
    int score_after;
    int shown;
  };
  for (const Case c :
       {Case{"endless, too poor", GAME_MODE_ENDLESS, 250, 0, 250, 300},
        Case{"endless", GAME_MODE_ENDLESS, 350, 0, 250, 300}, Case{"stage", GAME_MODE_STAGE, 30, 0, 0, 50},
        Case{"event dungeon, later map", GAME_MODE_EVENT_DUNGEON, 100, 2, 60, 40},
        Case{"event dungeon, first map", GAME_MODE_EVENT_DUNGEON, 100, 0, 50, 50}}) {
    SCOPED_TRACE(c.what);
    Start(c.mode);
    // The two penalties differ so that the result tells which was used: the event dungeon takes 40
    // on a later map (100 to 60) and 50 on its first (100 to 50). In the stage row 30 is less than
    // 50, so the score stops at 0 while the whole 50 is shown.
    run().hit_penalty_ = 50;
    run().endless_course_values_[1] = 40;
    run().event_map_index_ = c.map_index;
    run().run_score_ = c.score;
    layer().ReduceScore();
    EXPECT_EQ(run().run_score_, c.score_after);
    EXPECT_EQ(layer().last_penalty_shown_, c.shown);
  }
}

}  // namespace
}  // namespace game
