// Deaths and their causes, the revive offer and the rescues, the end requests of a run, and the restart in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/play/play_fixture.h"

namespace game {
namespace {

constexpr int kPassiveRevive = 9;

class RunEndTest : public PlayTest {
 protected:
  // Counts over everything recorded since link_.sent was last cleared, so a test that plays
  // several runs has to clear the list before each.
  int Sent(int request) { return static_cast<int>(std::count(link_.sent.begin(), link_.sent.end(), request)); }
  void GrantPassive(int id, float value) { run().ability_list_.push_back({id, 0, 1, value, 0}); }
};

// Each row starts a run, arranges one way to die and then lets the frame loop do the rest. The
// first row arranges nothing: with no floor put under him the hero simply falls.
TEST_F(RunEndTest, EachDeathHasItsCauseIsCountedOnceAndEndsTheDeclinedRun) {
  struct Case {
    const char* name;
    int cause;
    std::function<void(RunEndTest&)> set_up;  // after the run has started
    int stage_type = STAGE_TYPE_NORMAL;
  };
  const Case cases[] = {
      {"fall", DIE_FALL, [](RunEndTest&) {}},
      {"off screen", DIE_OUT_OF_SCREEN, [](RunEndTest& t) { t.StandOn(t.AddFloor(1650, 300)); }},
      {"stamina", DIE_HP,
       [](RunEndTest& t) {
         t.StandOn(t.AddFloor(300, 300));
         // Going by the rate seen in player_test.cpp, where a base of 270 takes 0.54 a tick, this
         // base would take 200 at each tick, so the stamina is gone almost at once.
         t.layer().hero_.stamina_drain_base_ = 100000;
       }},
      {"jump limit", DIE_NO_JUMP,
       [](RunEndTest& t) {
         t.StandOn(t.AddFloor(300, 300));
         // With a target of 0 there is no jump to spend, so the short charge that follows is
         // enough to end the run.
         t.layer().boss_state_.stage_target_ = 0;
         t.Charge(2);
       },
       STAGE_TYPE_JUMP_LIMIT},
      {"caught", DIE_BOSS_CATCH,
       [](RunEndTest& t) {
         t.StandOn(t.AddFloor(300, 300));
         t.run().cur_creature_.boss_value_a = 20000;
       },
       STAGE_TYPE_BOSS_CHASE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    link_.sent.clear();
    // The stage type is set before StartRun so that the run begins under its rules; the values
    // changed by set_up need the started run and come after it.
    run().cur_stage_.stage_type = c.stage_type;
    StartRun();
    c.set_up(*this);
    // Four seconds are enough for the death, the revive offer, its refusal and the result. They
    // also leave many frames with a dead hero, in which a death counted per frame would push
    // death_cnt_ above 1.
    Seconds(4);
    EXPECT_EQ(layer().hero_.die_type_, c.cause);
    EXPECT_EQ(run().death_cnt_, 1);
    EXPECT_EQ(display().revive_offers, 1);
    EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_RESULT);
    EXPECT_EQ(Sent(kRequestStageFailed), 1);
  }
}

TEST_F(RunEndTest, EndRequestFollowsTheModeAndTheOutcome) {
  struct Case {
    const char* name;
    int mode;
    bool cleared;
    int request;  // -1: none
  };
  for (const Case c : {Case{"stage cleared", GAME_MODE_STAGE, true, kRequestStageCleared},
                       Case{"stage failed", GAME_MODE_STAGE, false, kRequestStageFailed},
                       Case{"endless over", GAME_MODE_ENDLESS, false, kRequestEndlessEnd},
                       Case{"event cleared", GAME_MODE_EVENT_DUNGEON, true, kRequestStageCleared},
                       Case{"event failed", GAME_MODE_EVENT_DUNGEON, false, -1}}) {
    SCOPED_TRACE(c.name);
    link_.sent.clear();
    // The first row marks stage_open_[0][0] as cleared; without the reset that 2 would still be
    // there for the rows that expect no mark.
    user().ResetStageStates();
    StartRun(c.mode);
    run().death_cnt_ = c.cleared ? 0 : 1;
    layer().SetResult(c.cleared);
    Steps(2);
    if (c.request >= 0) {
      // The request is the last one sent, and the display hears of the end only through Answer().
      // A row without a request gets its one end answer with no Answer() call at all.
      EXPECT_EQ(link_.sent.back(), c.request);
      EXPECT_EQ(display().end_answers, 0) << "the answer is awaited";
      link_.Answer();
    } else {
      // Looks for the failure request alone and not for an empty list, so other requests sent
      // during the run do not matter.
      EXPECT_TRUE(std::find(link_.sent.begin(), link_.sent.end(), kRequestStageFailed) == link_.sent.end());
    }
    EXPECT_EQ(display().end_answers, 1);
    EXPECT_EQ(display().last_cleared, c.cleared);
    // Only a cleared campaign stage is marked cleared on the stage map.
    EXPECT_EQ(user().stage_open_[0][0] == 2, c.cleared && c.mode == GAME_MODE_STAGE);
  }
}

TEST_F(RunEndTest, ClearAtTheGoalWaitsFourSecondsAndCreditsCoins) {
  user().last_sel_chapter_ = 2;
  StartRun();
  StandOn(AddFloor(300, 300));
  run().run_coin_ = 30;
  GrantPassive(19, 10);
  const int gold = user().gold_;
  layer().SetClear();
  // The two waits close in on the four seconds from both sides: at 3.9 s the hero is still in the
  // clear state, at 4.1 s the result is up.
  Seconds(3.9f);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_CLEAR);
  Seconds(0.2f);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_RESULT);
  // Gold grows by the 30 coins picked up, while the run's own figure ends at 43, so the two
  // amounts must not be taken for one another.
  EXPECT_EQ(user().gold_, gold + 30);
  EXPECT_EQ(run().run_coin_, 43);
  EXPECT_EQ(Sent(kRequestStageCleared), 1);
}

TEST_F(RunEndTest, RescueClearsTheCauseSoTheNextFallEndsInEveryMode) {
  for (const int mode : {GAME_MODE_ENDLESS, GAME_MODE_STAGE}) {
    SCOPED_TRACE(mode);
    // The grant of the first mode must not remain, or the second mode would start with two revive
    // entries in the list.
    run().ability_list_.clear();
    StartRun(mode);
    GrantPassive(kPassiveRevive, 50);
    Seconds(2);
    ASSERT_EQ(layer().hero_.player_state_, PLAYER_STATE_SUSPEND) << "rescued from the first fall";
    EXPECT_EQ(layer().hero_.die_type_, DIE_NONE);
    // The rescued hero hangs suspended until a touch; the tap lets him go, and with no floor below
    // he falls again. The passive does not save him a second time.
    Tap({640, 360});
    Seconds(2);
    EXPECT_EQ(layer().hero_.die_type_, DIE_FALL);
    // The rescued fall counts as a death too, so the second one makes two.
    EXPECT_EQ(run().death_cnt_, 2);
  }
}

TEST_F(RunEndTest, GrantedReviveGivesBackAJumpAndHalfTheStamina) {
  StartRun();
  // Permission and a count of one are both given, so the revive comes by itself: the count drops
  // to 0 and no offer is shown. The jump count goes from 5 to 4, which hands back one jump.
  run().revive_allowed_ = true;
  run().revive_cnt_ = 1;
  layer().judge_.jump_count_ = 5;
  Seconds(2);
  ASSERT_EQ(layer().hero_.player_state_, PLAYER_STATE_SUSPEND);
  EXPECT_EQ(run().revive_cnt_, 0);
  EXPECT_EQ(layer().judge_.jump_count_, 4);
  EXPECT_FLOAT_EQ(layer().hero_.stamina_, layer().hero_.max_stamina_ / 2);
  EXPECT_EQ(layer().hero_.die_type_, DIE_NONE);
  EXPECT_EQ(display().revive_offers, 0);
}

// After a death the offer or the revive follows with a delay. A restart inside that delay must
// cancel the waiting step, otherwise it would act on the new life.
TEST_F(RunEndTest, RestartDropsEveryPendingStepOfTheLastLife) {
  struct Case {
    const char* name;
    std::function<void(RunEndTest&)> set_up;
  };
  const Case cases[] = {
      {"revive offer pending", [](RunEndTest&) {}},
      {"revive pending",
       [](RunEndTest& t) {
         t.run().revive_allowed_ = true;
         t.run().revive_cnt_ = 1;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    c.set_up(*this);
    // Die by the fall and restart within the delay before the offer or the revive.
    for (int step = 0; step < 600 && run().death_cnt_ == 0; ++step) Steps(1);
    ASSERT_EQ(run().death_cnt_, 1);
    // A few frames let the death set its delayed step going, while the restart below still comes
    // before that step is due.
    Steps(3);
    // The run's data is reset first, then the layer starts again from it.
    run().InitGame();
    layer().AgainGame();
    // Checked before another frame runs, so AgainGame itself must have stopped the hero's actions.
    EXPECT_EQ(layer().hero()->getNumberOfRunningActions(), 0u);
    // Leaves time for a forgotten step to show itself, either as an offer or as a suspended hero.
    Seconds(0.7f);
    EXPECT_EQ(display().revive_offers, 0);
    EXPECT_EQ(run().revive_cnt_, 0);
    EXPECT_NE(layer().hero_.player_state_, PLAYER_STATE_SUSPEND);
    EXPECT_FLOAT_EQ(layer().scroll_.zoom_scale_, 0.6f);
    EXPECT_EQ(layer().layer_state(), GAME_LAYER_PLAY);
    // Touch is on again, even after a revive had turned it off.
    director().QueueTouchBegan({640, 360});
    Steps(1);
    EXPECT_TRUE(layer().hero_.touch_held_);
    // The finger is lifted and the frame played so that the next row does not begin with a touch
    // still held.
    director().QueueTouchEnded({640, 360});
    Steps(1);
  }
}

TEST_F(RunEndTest, FailedStageRestartsWhenItsAnswerComes) {
  StartRun();
  display().restart_on_failure = true;
  Seconds(4);
  ASSERT_EQ(Sent(kRequestStageFailed), 1);
  // No frame runs between the answer and the checks, so the restart has to happen within the
  // answer itself: the layer is back at its intro and a new stage start has been sent.
  link_.Answer();
  EXPECT_EQ(layer().layer_state(), GAME_LAYER_INTRO);
  EXPECT_EQ(display().restart_count_, 1);
  EXPECT_EQ(Sent(kRequestStageStart), 1);
}

}  // namespace
}  // namespace game
