// Traps and enemies in a running stage: each stands by a hero who stands still on a floor, and the run's own frame
// loop plays their turns. The course is still (map speed 0) unless a case says otherwise.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/ref.h"
#include "game/play/objects/enemy_hook.h"
#include "game/play/play_fixture.h"

namespace game {
namespace {

// Places single traps and enemies beside a hero who stands still and lets the run's frames play
// them, reading back states, hits and counters. Start must come first, as it makes a new run with
// a bare course, and tests with several cases call it again for each. Add then puts in an object,
// whose reach and timing the test sets before the first step. Time is counted in steps of 1/60 s,
// so 60 steps are a second. Objects that may leave the layer are held in a RefPtr so that their
// state can still be read. The chain test builds its hook head without a run.
class EnemiesTest : public PlayTest {
 protected:
  // A run whose course is only the floor at (300, 300), with the hero standing on its middle at (400, 323), 17 px
  // into its top.
  void Start() {
    StartRun();
    // The course is cleared before the floor is added, or the floor would go with it. The last
    // step then lets the hero settle before a test begins.
    layer().ClearCourse();
    layer().scroll_.map_speed_ = 0;
    floor_ = AddFloor(300, 300);
    StandOn(floor_);
    Steps(1);
  }
  // An object of `kind` whose 200 x 40 box has its lower-left corner at (x, y).
  GameObject* Add(int kind, float x, float y, int param = 10, float period = 1) {
    // AddFloor supplies the box and skeleton for other kinds too; the fields set after it are
    // those that a trap's or enemy's turn reads.
    GameObject* o = AddFloor(x, y, kind);
    o->param_ = param;
    o->attack_period_ = period;
    o->pos_x_ = o->skeleton_->getPositionX();
    o->pos_y_ = y;
    return o;
  }
  int Hits() { return run().hit_cnt_; }
  int Count(int kind) {
    int n = 0;
    // Counts what is on the layer's list, so thrown knives and coins made from traps are found as
    // well as objects that a test added.
    for (auto& o : layer().object_list_) n += o->kind_ == kind;
    return n;
  }

  // Set anew by each Start, so a pointer copied from it must not be used across a restart.
  GameObject* floor_ = nullptr;
};

TEST_F(EnemiesTest, TrapsHurtOnceOrPoisonOrBreakOrTurnToCoins) {
  struct Case {
    const char* what;
    int row;
    int poison;
    bool charm;
    bool attack_window;
    int hits;
    int poison_ticks;
    int obstacles_broken;
    int coins;
  };
  // The poison mace gives 3 poison ticks and no hit, and still gives them when it is broken in the
  // attack window. The charmed trap yields a coin and neither hurts nor counts as broken.
  for (const Case c :
       {Case{"mace", 61, 0, false, false, 1, 0, 0, 0}, Case{"poison mace", 65, 3, false, false, 0, 3, 0, 0},
        Case{"falling mace broken", 60, 0, false, true, 0, 0, 1, 0},
        Case{"poison mace broken", 65, 3, false, true, 0, 3, 1, 0}, Case{"charmed", 61, 0, true, false, 0, 0, 0, 1}}) {
    SCOPED_TRACE(c.what);
    Start();
    // A charmed trap turns into a coin wherever it is.
    engine::RefPtr<GameObject> trap = Add(ObjectType_Trap, c.charm ? 900 : 300, 340, 30);
    trap->spine_id_ = c.row;
    trap->poison_ = c.poison;
    if (c.charm) layer().hero_.coin_charm_time_ = 5;
    layer().hero_.gorilla_attacking_ = c.attack_window;
    Steps(1);
    EXPECT_EQ(trap->state_, OBJ_STATE_REMOVED);
    EXPECT_EQ(Hits(), c.hits);
    EXPECT_EQ(layer().poison_.poison_ticks_, c.poison_ticks);
    // Slot 3 counts broken obstacles; the next test uses slots 0 to 2 for small, medium and large
    // enemies.
    EXPECT_EQ(run().kill_counts_[3], c.obstacles_broken);
    EXPECT_EQ(Count(ObjectType_Gold), c.coins);
    Steps(60);
    EXPECT_EQ(Hits(), c.hits) << "a trap hurts once";
  }
}

TEST_F(EnemiesTest, AKillInTheAttackWindowRemovesAnEnemyForGoodWhateverItWasDoing) {
  struct Case {
    int kind;
    int count;           // kill_counts_ slot, -1 none
    bool wind_up_first;  // let its first action begin before the kill
  };
  // Kinds with -1 have no counter checked. The two with a wind-up are killed in the middle of an
  // action, where a step already scheduled could set their state again.
  for (const Case c : {Case{ObjectType_Small, 0, false}, Case{ObjectType_Medium, 1, false},
                       Case{ObjectType_Large, 2, false}, Case{ObjectType_StrongSmall, -1, false},
                       Case{ObjectType_RockWizard, -1, false}, Case{ObjectType_ElectricFan, -1, true},
                       Case{ObjectType_AirLarge, -1, true}, Case{ObjectType_EnemyKnife, -1, false}}) {
    SCOPED_TRACE(c.kind);
    Start();
    const float x = c.kind == ObjectType_AirLarge ? 900 : 300;
    engine::RefPtr<GameObject> enemy = Add(c.kind, x, 340, 10, 5);
    enemy->attack_rect_ = {-1000, -1000, 1, 1};  // out of reach
    enemy->fan_extra_ = 1;
    if (c.wind_up_first) {
      // A period of 0 starts the action on the very next step instead of after the 5 s given
      // above.
      enemy->attack_period_ = 0;
      Steps(1);
      ASSERT_NE(enemy->state_, OBJ_STATE_ACTIVE);
      // The air-large enemy swoops to a corner of the screen; the hero meets it there.
      if (c.kind == ObjectType_AirLarge) StandOn(AddFloor(1450, 760));
    }
    // The window opens only now, so an enemy with a wind-up has left the active state before it is
    // killed.
    layer().hero_.gorilla_attacking_ = true;
    Steps(1);
    EXPECT_EQ(enemy->state_, OBJ_STATE_REMOVED);
    if (c.count >= 0) {
      EXPECT_EQ(run().kill_counts_[c.count], 1);
    }
    // Two seconds give any delayed part of a begun attack time to fire, which must neither change
    // the state nor hurt the hero.
    Steps(120);
    EXPECT_EQ(enemy->state_, OBJ_STATE_REMOVED) << "nothing it had begun brings it back";
    EXPECT_EQ(Hits(), 0);
  }
}

TEST_F(EnemiesTest, ASmallEnemyBehindTheHeroTurnsToStrikeOnce) {
  Start();
  GameObject* small = Add(ObjectType_Small, 200, 320, 25);
  small->attack_rect_ = {-150, 0, 400, 50};
  const float x = small->skeleton_->getPositionX();
  Steps(1);
  EXPECT_EQ(small->state_, OBJ_STATE_ATTACK);
  EXPECT_FLOAT_EQ(small->skeleton_->getScaleX(), -1);
  // Scaling by -1 mirrors the skeleton about its left edge. Moving it right by its width of 200
  // keeps the box in place: from 200 to 400, drawn leftwards from 400.
  EXPECT_FLOAT_EQ(small->skeleton_->getPositionX(), x + kFloorWidth);
  EXPECT_EQ(Hits(), 0) << "the blow lands 0.1 s later";
  // Twelve steps are 0.2 s, enough for the delayed blow; the two seconds after it must bring no
  // second one.
  Steps(12);
  EXPECT_EQ(Hits(), 1);
  Steps(120);
  EXPECT_EQ(Hits(), 1);
}

TEST_F(EnemiesTest, AStrongEnemyThatStrikesLeavesTwoSecondsLater) {
  Start();
  GameObject* strong = Add(ObjectType_StrongMedium, 300, 340, 25, 5);
  strong->attack_rect_ = {-400, -50, 450, 150};
  Steps(1);
  ASSERT_EQ(strong->state_, OBJ_STATE_ATTACK);
  Steps(8);
  EXPECT_EQ(Hits(), 1);
  Steps(108);  // 1.95 s in all
  EXPECT_EQ(strong->state_, OBJ_STATE_ATTACK);
  // This makes 129 steps, or 2.15 s, so the two checks of the state lie on either side of the two
  // seconds.
  Steps(12);
  EXPECT_EQ(strong->state_, OBJ_STATE_REMOVED);
}

TEST_F(EnemiesTest, ThrowersThrowEveryPeriodUntilTheHeroComesNear) {
  struct Case {
    int kind;
    bool in_reach;
    int knives;
  };
  // The 150 steps are 2.5 s, which at a period of 1 s holds three throws: one knife each for the
  // large enemy and three each for the multi-large one. With the hero in reach, the thrower
  // attacks and throws nothing.
  for (const Case c :
       {Case{ObjectType_Large, false, 3}, Case{ObjectType_MultiLarge, false, 9}, Case{ObjectType_Large, true, 0}}) {
    SCOPED_TRACE(c.kind);
    Start();
    GameObject* thrower = Add(c.kind, 900, 700, 10, 1);
    thrower->attack_rect_ = c.in_reach ? engine::Rect{-1000, -1000, 2000, 2000} : engine::Rect{-80, 0, 300, 50};
    Steps(150);
    EXPECT_EQ(Count(ObjectType_EnemyKnife), c.knives);
    EXPECT_EQ(thrower->state_, c.in_reach ? OBJ_STATE_ATTACK : OBJ_STATE_ACTIVE);
  }
}

TEST_F(EnemiesTest, AKnifeFliesAtTwiceTheCourseSpeedAndHurtsOnce) {
  Start();
  layer().scroll_.map_speed_ = -350;
  engine::RefPtr<GameObject> knife = layer().ShootEnemyKnife(1000, 340, 15, 61);
  ASSERT_TRUE(knife);
  Steps(30);
  // In half a second the knife covers 350 px, which is 700 px/s or twice the course's 350. From
  // 1000 it needs about 0.86 s to reach the hero's x of 400, so the hit falls in the next 30
  // steps.
  EXPECT_NEAR(knife->skeleton_->getPositionX(), 1000 - 350, 15);
  Steps(30);
  EXPECT_EQ(knife->state_, OBJ_STATE_REMOVED);
  EXPECT_EQ(Hits(), 1);
}

TEST_F(EnemiesTest, AMagicRockStaysWhereItIsMadeWhileTheCourseMoves) {
  Start();
  layer().scroll_.map_speed_ = -350;
  engine::RefPtr<GameObject> rock = layer().ShootEnemyMagicRock(1000, 340, 15, 61);
  ASSERT_TRUE(rock);
  // The rock shares its kind with the thrown knives, so only its staying at x 1000 on a moving
  // course tells it apart here.
  EXPECT_EQ(rock->kind_, ObjectType_EnemyKnife);
  Steps(30);
  EXPECT_FLOAT_EQ(rock->skeleton_->getPositionX(), 1000);
  EXPECT_EQ(rock->state_, OBJ_STATE_ACTIVE);
  EXPECT_EQ(Hits(), 0);
}

TEST_F(EnemiesTest, AnAimedKnifeFliesStraightDownAtAHeroRightBelow) {
  Start();
  layer().scroll_.map_speed_ = -350;
  // The knife starts at the hero's own x of 400, so the horizontal distance is zero. That is the
  // case where a slope or a division by that distance would break down, hence the check that y is
  // finite.
  engine::RefPtr<GameObject> knife = layer().ShootEnemyKnifeAir(400, 1000, 15, 61, {0, 600});
  ASSERT_TRUE(knife);
  Steps(30);
  const engine::Vec2 at = knife->skeleton_->getPosition();
  EXPECT_TRUE(std::isfinite(at.y));
  EXPECT_FLOAT_EQ(at.x, 400);
  // The fall has the level knife's speed: 700 px/s for half a second is 350 px.
  EXPECT_NEAR(at.y, 1000 - 350, 15);
}

TEST_F(EnemiesTest, AShadowHoldsTheHeroAndASecondOneAddsItsTime) {
  Start();
  GameObject* first = Add(ObjectType_Shadow, 250, 320);
  first->life_limit_ = 2;
  first->attack_rect_ = {0, 0, 150, 50};
  // A few steps have already run off the two seconds, so the time left is read below and the
  // second shadow is measured against that.
  Steps(3);
  ASSERT_EQ(first->state_, OBJ_STATE_ATTACK);
  EXPECT_NE(layer().hero()->getChildByTag(166), nullptr);
  const float held = layer().hero_.shadow_hold_time_;
  EXPECT_NEAR(held, 2, 0.1);
  GameObject* second = Add(ObjectType_Shadow, 250, 320);
  second->life_limit_ = 3;
  second->attack_rect_ = {0, 0, 150, 50};
  Steps(1);
  // The times add up: nearly 2 s left plus 3 s gives about 5 s. Keeping the longer of the two
  // would give only 3.
  EXPECT_NEAR(layer().hero_.shadow_hold_time_, held + 3, 0.1);
}

TEST_F(EnemiesTest, AFanBlowsAStandingHeroBackOncePerCycle) {
  Start();
  // The 150 is how far the hero is blown, from x 400 to 250, and the period of 0 starts the fan on
  // the first step.
  GameObject* fan = Add(ObjectType_ElectricFan, 700, 340, 150, 0);
  fan->attack_rect_ = {-800, -150, 800, 300};
  fan->fan_extra_ = 1;
  Steps(1);
  ASSERT_EQ(fan->state_, OBJ_STATE_ATTACK);
  Steps(1);
  EXPECT_EQ(fan->state_, OBJ_STATE_BUSY);
  EXPECT_NE(layer().hero_.player_state_, PLAYER_STATE_STAND);
  Steps(20);
  EXPECT_NEAR(hero_at().x, 400 - 150, 5);
  EXPECT_TRUE(layer().hero_.step_on_);
}

TEST_F(EnemiesTest, ARockWizardDropsItsStoneOverTheHerosFloor) {
  Start();
  GameObject* wizard = Add(ObjectType_RockWizard, 900, 340, 20, 1);
  wizard->attack_time_ = 1;
  Steps(1);
  ASSERT_EQ(wizard->state_, OBJ_STATE_ATTACK);
  auto* stone = wizard->getChildByName("stone");
  ASSERT_NE(stone, nullptr);
  // The stone hangs over the floor the hero stands on, not over the wizard at 900: x is 300 + 100
  // = 400, and y is 300 + 40 + 230 = 570.
  EXPECT_FLOAT_EQ(stone->getPositionX(), floor_->skeleton_->getPositionX() + kFloorWidth / 2);
  EXPECT_FLOAT_EQ(stone->getPositionY(), 300 + kFloorHeight + 230);
  // The stone takes a second, so 61 steps just clear it and the hit is in. After another second's
  // rest the wizard starts over, and 61 more steps bring the second hit.
  Steps(61);
  EXPECT_EQ(wizard->state_, OBJ_STATE_DONE);
  EXPECT_EQ(Hits(), 1);
  Steps(62);
  EXPECT_EQ(wizard->state_, OBJ_STATE_ATTACK) << "a second later a new stone gathers";
  Steps(61);
  EXPECT_EQ(Hits(), 2);
}

TEST_F(EnemiesTest, AboutAsManyEnemiesAsThePercentSleepAndNoneOfThemStrikes) {
  Start();
  // The entry's 30 is the percentage that sleeps, so about 90 of the 300 are expected. The bounds
  // of 60 and 120 leave nearly four standard deviations on each side.
  run().ability_list_.push_back({156, 0, 0, 30, 0});
  std::vector<GameObject*> enemies;
  for (int k = 0; k < 300; ++k) {
    enemies.push_back(Add(ObjectType_Small, 300, 320));
    // Each enemy has the hero in reach, so one that is awake must strike on the first step and
    // staying active can only come from sleep.
    enemies.back()->attack_rect_ = {-150, 0, 400, 50};
  }
  Steps(1);
  int asleep = 0;
  for (GameObject* o : enemies) {
    asleep += o->sleep_ == 2;
    // A sleep_ of 2 means asleep; the state and the marker child on the skeleton must both agree
    // with it.
    EXPECT_EQ(o->state_, o->sleep_ == 2 ? OBJ_STATE_ACTIVE : OBJ_STATE_ATTACK);
    EXPECT_EQ(o->skeleton_->getChildByTag(40000) != nullptr, o->sleep_ == 2);
  }
  EXPECT_GT(asleep, 60);
  EXPECT_LT(asleep, 120);
}

// The hook enemy's chain.
TEST_F(EnemiesTest, AChainHasALinkForEveryTwentyPixelsAndAClawOnlyWhenItHasOne) {
  struct Case {
    float to_x;
    int links;
  };
  // From 1000 to 600 is 400 px, which makes 20 links of 20 px. The 15 px to 985 are too short for
  // one link, and 1200 lies to the right, where no chain is made.
  for (const Case c : {Case{600, 20}, Case{985, 0}, Case{1200, 0}}) {
    SCOPED_TRACE(c.to_x);
    engine::RefPtr<EnemyHookHead> head = EnemyHookHead::create();
    head->InitHook({1000, 300}, {c.to_x, 300});
    head->HookThrow({1000, 300}, {c.to_x, 300});
    int links = 0;
    // Each link is a child of the one before it, so the walk goes down by name, trying hook_dot
    // before hook.
    for (auto* link = head->getChildByName<EnemyHook>("hook"); link;) {
      auto* next = link->getChildByName<EnemyHook>("hook_dot");
      if (!next) next = link->getChildByName<EnemyHook>("hook");
      // Stopping at the tip before counting leaves the claw out of the number of links.
      if (link == head->tip_link_) break;
      ++links;
      EXPECT_FLOAT_EQ(link->step_x_, -20);
      EXPECT_FLOAT_EQ(link->step_y_, 0);
      link = next;
    }
    EXPECT_EQ(head->tip_link_ != nullptr, c.links > 0);
    if (c.links > 0) {
      EXPECT_EQ(links, c.links);
    }
  }
}

TEST_F(EnemiesTest, TheHookHoldsTheHeroAndLetsGoWithAJumpWhenItsChainIsBack) {
  Start();
  engine::RefPtr<GameObject> hook = Add(ObjectType_Hook, 700, 340, 10);
  int held_steps = 0;
  bool freed = false;
  // The loop ends at the first step after the hold, so the states below are read just as he is let
  // go; 150 steps is the limit if that never happens.
  for (int step = 0; step < 150 && !freed; ++step) {
    Steps(1);
    if (layer().hero_.player_state_ == PLAYER_STATE_HOOKED) {
      ++held_steps;
      auto* claw = layer().hook_link_.get();
      ASSERT_NE(claw, nullptr);
      // From the frame after the catch he hangs at the claw, which moves on in this frame's actions.
      const engine::Vec2 at = PositionIn(*claw, layer());
      if (held_steps > 1) {
        EXPECT_NEAR(hero_at().x, at.x + 50, 25) << "he hangs at the claw";
      }
    } else if (held_steps > 0) {
      freed = true;
    }
  }
  EXPECT_TRUE(freed);
  EXPECT_GT(held_steps, 5);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_JUMP);
  EXPECT_EQ(layer().hook_link_.get(), nullptr);
  EXPECT_EQ(hook->skeleton_->getChildByName("hook"), nullptr);
  // Back in the active state with its chain gone, the hook enemy is ready for another turn.
  EXPECT_EQ(hook->state_, OBJ_STATE_ACTIVE);
}

TEST_F(EnemiesTest, AChainWithoutAClawHooksNobody) {
  Start();
  engine::RefPtr<GameObject> hook = Add(ObjectType_Hook, 300, 340, 10);  // the hero stands right of it
  for (int step = 0; step < 150; ++step) {
    Steps(1);
    // Checked on each step, since a short catch could be over by the end of the loop.
    ASSERT_NE(layer().hero_.player_state_, PLAYER_STATE_HOOKED) << step;
  }
  EXPECT_EQ(Hits(), 0);
}

// However the hook enemy leaves, the hero does not hang on at its claw: when it is passed and dropped, when it is
// passed and kept to come round again on a repeating course (its skeleton, and the chain on it, live on), and when
// the run restarts.
TEST_F(EnemiesTest, AHookEnemyThatRetiresOrARestartLetsTheHeroGo) {
  for (const char* how : {"dropped", "kept for the next lap", "restart"}) {
    SCOPED_TRACE(how);
    Start();
    engine::RefPtr<GameObject> hook = Add(ObjectType_Hook, 700, 340, 10);
    // The first letter picks the way out: k keeps the enemy for another lap, d lets it be dropped,
    // and r restarts the run below.
    hook->is_recyclable_ = how[0] == 'k';
    for (int step = 0; step < 90 && layer().hero_.player_state_ != PLAYER_STATE_HOOKED; ++step) Steps(1);
    ASSERT_EQ(layer().hero_.player_state_, PLAYER_STATE_HOOKED);
    if (how[0] == 'r') {
      layer().AgainGame();
    } else {
      // Its actions are stopped first, so that none of them moves the skeleton back from x -1000,
      // far behind the hero, where the enemy counts as passed.
      hook->skeleton_->stopAllActions();
      hook->skeleton_->setPositionX(-1000);
    }
    Steps(2);
    EXPECT_NE(layer().hero_.player_state_, PLAYER_STATE_HOOKED);
    EXPECT_EQ(layer().hook_link_.get(), nullptr);
  }
}

}  // namespace
}  // namespace game
