// The boss in a running stage: where the chaser stands, its home by stage type, the catch, split floors, the
// hero's hits with their push-back and damage, the fever after a defeat and the change of boss between endless
// segments.
#include <gtest/gtest.h>

#include "engine/base/ref.h"
#include "engine/ui/text.h"
#include "game/model/tables/play.h"
#include "game/play/boss/boss_kinds.h"
#include "game/play/play_fixture.h"
#include "game/ui/get_string.h"

namespace game {
namespace {

// Runs the boss code on a live play layer and reads the result from boss_state_, the boss object,
// the hero and the display. A test calls Start for a stage type, writes the fields it needs
// (distance, power, hit points, state), then calls a layer method directly or lets Steps pass
// frames, sixty to the second. The stage type has to be in the run state before StartRun, so Start
// sets it first. Start also empties the course and stops the scroll, which leaves a standing hero
// and little else to move or hurt anything.
class BossTest : public PlayTest {
 protected:
  // The order matters: the course is cleared after StartRun has built it, and the floor is added
  // after the clearing, or it would go with the rest. The single step lets the layer settle on
  // that state.
  void Start(int type, int game_mode = GAME_MODE_STAGE) {
    run().cur_stage_.stage_type = type;
    run().cur_stage_.target = 1;
    StartRun(game_mode);
    layer().ClearCourse();
    layer().scroll_.map_speed_ = 0;
    StandOn(AddFloor(300, 300));
    Steps(1);
  }
  // Reads boss_ afresh at each call, so after SetBoss or ChangeEndlessBoss it gives the boss in
  // place by then.
  GameObject& boss() { return *layer().boss_; }
  // A spent weapon reaching the boss.
  engine::RefPtr<GameObject> Shot(int level = 1) {
    // The shot is not added to the layer, so the returned handle has to outlive the call that uses
    // it; a temporary in the argument does, up to the end of the statement.
    engine::RefPtr<GameObject> shot = GameObject::create();
    shot->param_ = level;
    shot->state_ = OBJ_STATE_ACTIVE;
    return shot;
  }
};

TEST_F(BossTest, TheChaserStandsNearerTheCloserItIs) {
  Start(STAGE_TYPE_BOSS_CHASE);
  const float home = layer().boss_state_.home_x_;
  ASSERT_FLOAT_EQ(home, -700);
  struct Case {
    int distance;
    float offset;
  };
  // The offset is added to the home: 4500 away gives -700 + 300 = -400. A distance below zero
  // counts as zero, so -40 still gives -200.
  for (const Case c : {Case{10000, 0}, Case{7000, 150}, Case{4500, 300}, Case{3000, 400}, Case{1500, 450}, Case{0, 500},
                       Case{-40, 500}}) {
    SCOPED_TRACE(c.distance);
    layer().boss_state_.start_lock_ = 0;
    layer().boss_state_.boss_distance_ = c.distance;
    layer().SetBossTx();
    EXPECT_FLOAT_EQ(layer().boss_state_.target_x_, home + c.offset);
  }
  // The distance is still the -40 of the last case, which alone would give -200; the dash
  // overrides it.
  layer().hero_.dash_time_ = 500;
  layer().SetBossTx();
  EXPECT_FLOAT_EQ(layer().boss_state_.target_x_, -2000) << "a dash leaves the chaser far behind";
  layer().hero_.dash_time_ = 0;
  // Without the lock a distance of 0 would put the target at -200. It keeps the -2000 left by the
  // dash, which shows that SetBossTx changed nothing.
  layer().boss_state_.start_lock_ = 1;
  layer().boss_state_.boss_distance_ = 0;
  layer().SetBossTx();
  EXPECT_FLOAT_EQ(layer().boss_state_.target_x_, -2000) << "the entrance holds the target";
}

TEST_F(BossTest, TheBossWaitsBehindOrAheadByStageTypeAndDirection) {
  struct Case {
    int type;
    int dir;
    float home;
    float start;
    // 0 means that the facing is not checked.
    float facing;
  };
  // Turning the map swaps the homes -700 and 1700. The chaser starts 400 px to the right of its
  // home in both directions, -700 to -300 and 1700 to 2100, while the battle boss starts at home.
  // A normal stage parks the boss at -5000.
  for (const Case c : {Case{STAGE_TYPE_BOSS_CHASE, 1, -700, -300, 1}, Case{STAGE_TYPE_BOSS_CHASE, -1, 1700, 2100, -1},
                       Case{STAGE_TYPE_BOSS_BATTLE, 1, 1700, 1700, -1}, Case{STAGE_TYPE_BOSS_BATTLE, -1, -700, -700, 1},
                       Case{STAGE_TYPE_NORMAL, 1, -5000, -5000, 0}}) {
    SCOPED_TRACE(c.type * 10 + c.dir);
    Start(c.type);
    // Start has placed a boss for the old direction already, so SetBoss must run again after the
    // change.
    layer().scroll_.map_dir_ = c.dir;
    layer().SetBoss(false);
    EXPECT_FLOAT_EQ(layer().boss_state_.home_x_, c.home);
    EXPECT_FLOAT_EQ(boss().pos_x_, c.start);
    EXPECT_FLOAT_EQ(boss().pos_y_, 140);
    if (c.facing != 0) {
      EXPECT_FLOAT_EQ(boss().skeleton_->getScaleX(), c.facing);
    }
    EXPECT_EQ(boss().state_, BOSS_STATE_FOLLOW);
    EXPECT_EQ(boss().hp_, run().cur_creature_.boss_value_b);
    // The layer is shared by the cases, and the next Start expects the usual direction.
    layer().scroll_.map_dir_ = 1;
  }
}

TEST_F(BossTest, AfterTheCatchTheChaserWalksBackInFromBeyondItsHome) {
  Start(STAGE_TYPE_BOSS_CHASE);
  layer().SetBossAttackBack();
  EXPECT_EQ(boss().state_, BOSS_STATE_CATCH);
  // The limit of 60 turns a boss stuck in the catch into a failed assertion instead of an endless
  // loop.
  int steps = 0;
  while (boss().state_ != BOSS_STATE_FOLLOW && steps < 60) Steps(1), ++steps;
  ASSERT_EQ(boss().state_, BOSS_STATE_FOLLOW);
  EXPECT_NEAR(steps, 30, 2) << "a lunge back and forth of half a second";
  EXPECT_FLOAT_EQ(layer().boss_state_.target_x_, -700);
  const float x = boss().pos_x_;
  // About 800 px to the right of the home at -700, so the walk back goes left: five frames of 10
  // px take 50 off x.
  EXPECT_NEAR(x, 100, 20);
  Steps(5);
  EXPECT_FLOAT_EQ(boss().pos_x_, x - 50) << "10 px a frame";
}

TEST_F(BossTest, ATargetFloorSplitsIntoPiecesOfItsCourseWithOneSafe) {
  Start(STAGE_TYPE_BOSS_BATTLE);
  GameObject* floor = AddFloor(900, 300);
  floor->pos_x_ = 1000;
  floor->pos_y_ = 300;
  floor->is_boss_target_ = true;
  floor->divide_count_ = 3;
  floor->course_ = 2;
  floor->chunk_ = 1;
  const size_t before = layer().object_list_.size();
  layer().DivideBossTargetObject(floor);
  // The floor itself stays as one of the three pieces, so the list grows by two.
  ASSERT_EQ(layer().object_list_.size(), before + 2);
  std::vector<float> xs;
  int safe = 0;
  // Starts at the old last element, the split floor, and takes in the two pieces appended after
  // it.
  for (auto it = std::next(layer().object_list_.begin(), static_cast<long>(before - 1));
       it != layer().object_list_.end(); ++it) {
    GameObject& piece = **it;
    xs.push_back(piece.pos_x_);
    safe += piece.is_safe_;
    EXPECT_TRUE(piece.is_boss_target_);
    EXPECT_EQ(piece.course_, 2) << "a landing on a piece tells its course";
    EXPECT_EQ(piece.chunk_, 1);
    if (piece.pos_x_ == 1000) {
      EXPECT_FLOAT_EQ(piece.pos_y_, 300);
    }
  }
  std::sort(xs.begin(), xs.end());
  // Pieces lie 200 px apart around the floor's own x of 1000. They are sorted first, as their
  // order in the list is not part of the rule.
  EXPECT_EQ(xs, (std::vector<float>{800, 1000, 1200}));
  EXPECT_EQ(safe, 1);
  EXPECT_EQ(boss().state_, BOSS_STATE_AWAY);

  floor->divide_count_ = 4;
  // Cleared so that the count of 4, and not the earlier split, is what stops a new one.
  floor->is_divided_ = false;
  layer().DivideBossTargetObject(floor);
  EXPECT_EQ(layer().object_list_.size(), before + 2) << "only two or three pieces";
}

TEST_F(BossTest, ShotsHurtTheBattleBossPushTheChaserBackOrStayWhereTheyArrive) {
  struct Case {
    int type;
    int boss_state;
    bool lands;
    int hp_lost;
    int distance;
  };
  // Damage is power times level, here 100 x 1. The battle boss loses it as hit points; the chaser
  // loses none and is pushed back eight times as far, 2000 + 800. In the second battle type the
  // shot is used up without effect. During a catch or a change of boss it stays active and nothing
  // changes.
  for (const Case c : {Case{STAGE_TYPE_BOSS_BATTLE, BOSS_STATE_FOLLOW, true, 100, 10000},
                       Case{STAGE_TYPE_BOSS_BATTLE_2, BOSS_STATE_FOLLOW, true, 0, 10000},
                       Case{STAGE_TYPE_BOSS_CHASE, BOSS_STATE_FOLLOW, true, 0, 2000 + 800},
                       Case{STAGE_TYPE_BOSS_CHASE, BOSS_STATE_CATCH, false, 0, 2000},
                       Case{STAGE_TYPE_BOSS_BATTLE, BOSS_STATE_CHANGE, false, 0, 10000}}) {
    SCOPED_TRACE(c.type * 100 + c.boss_state);
    Start(c.type);
    layer().hero_.power_ = 100;
    boss().hp_ = 1000;
    boss().state_ = c.boss_state;
    if (c.type == STAGE_TYPE_BOSS_CHASE) layer().boss_state_.boss_distance_ = 2000;
    auto shot = Shot();
    layer().DamageSuri(shot.get());
    EXPECT_EQ(shot->state_, c.lands ? OBJ_STATE_REMOVED : OBJ_STATE_ACTIVE);
    EXPECT_EQ(boss().hp_, 1000 - c.hp_lost);
    EXPECT_EQ(layer().boss_state_.boss_distance_, c.distance);
  }
}

TEST_F(BossTest, PushBackStopsAtTheFullDistanceAndEndsTheWarning) {
  Start(STAGE_TYPE_BOSS_CHASE);
  layer().hero_.power_ = 10;
  layer().boss_state_.boss_distance_ = 2000;
  display().SetBossWarning(true);
  layer().DamageSuri(Shot(3).get());  // 30 x 8
  EXPECT_EQ(layer().boss_state_.boss_distance_, 2240);
  EXPECT_TRUE(display().boss_warning_on());
  // 10 x 8 = 80 would make 10070; the distance is held at 10000, and reaching it switches the
  // warning off.
  layer().boss_state_.boss_distance_ = 9990;
  layer().DamageSuri(Shot().get());
  EXPECT_EQ(layer().boss_state_.boss_distance_, 10000);
  EXPECT_FALSE(display().boss_warning_on());
}

TEST_F(BossTest, ACriticalHitDoublesThenAddsItsBonus) {
  Start(STAGE_TYPE_BOSS_BATTLE);
  // The exact result needs the critical hit to come for certain. 10 doubled is 20, and the 50 of
  // the second entry adds half of that, making 30; half of the plain 10 would give 25.
  run().ability_list_.push_back({1, 0, 0, 100, 0});
  run().ability_list_.push_back({143, 0, 0, 50, 0});
  layer().hero_.power_ = 10;
  boss().hp_ = 1000;
  layer().DamageSuri(Shot().get());
  EXPECT_EQ(boss().hp_, 1000 - 30);
}

TEST_F(BossTest, ABeatenBossStartsOneFeverThatEndsTheStage) {
  Start(STAGE_TYPE_BOSS_BATTLE);
  layer().hero_.power_ = 100;
  boss().hp_ = 50;
  layer().DamageSuri(Shot().get());
  // 100 damage against 50 hit points stops at zero, not at -50.
  EXPECT_EQ(boss().hp_, 0);
  EXPECT_EQ(boss().state_, BOSS_STATE_FEVER);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_FEVER);
  EXPECT_EQ(layer().boss_state_.boss_kill_count_, 1);
  Steps(60);
  const int left = layer().boss_state_.fever_ms_;
  EXPECT_NEAR(left, 2000, 20);
  layer().DamageSuri(Shot().get());
  EXPECT_EQ(layer().boss_state_.boss_kill_count_, 1) << "a second shot counts no second defeat";
  EXPECT_EQ(layer().boss_state_.fever_ms_, left);
  // 2.5 seconds, more than the 2 left of the fever, so its end and the change to clear both fall
  // within these frames.
  Steps(150);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_CLEAR);
}

TEST_F(BossTest, ABossBeatenInAnotherFormStartsNoFever) {
  Start(STAGE_TYPE_BOSS_BATTLE);
  layer().hero_.player_type_ = PLAYER_SPN_EAGLE;
  layer().hero_.power_ = 100;
  boss().hp_ = 50;
  // Calls the damage directly, without a shot: hit points still fall to zero, but neither the
  // fever nor the defeat count follows.
  layer().BossDamage(100);
  EXPECT_EQ(boss().hp_, 0);
  EXPECT_NE(boss().state_, BOSS_STATE_FEVER);
  EXPECT_EQ(layer().boss_state_.boss_kill_count_, 0);
}

TEST_F(BossTest, FeverBurstsComeEveryTwoHundredMillisecondsOfFrameTime) {
  Start(STAGE_TYPE_BOSS_BATTLE);
  layer().SetFeverMode();
  // With the frame loop stopped, the time passed to UpdateFever is the only time the fever sees.
  layer().StopGame();
  const size_t effects = layer().effect_list_.size();
  // 250 ms hold one burst of 200 and carry 50 over to the next. The fever's 3000 ms fall to 2750,
  // which the 3.5 seconds below more than use up.
  layer().UpdateFever(0.25f);
  EXPECT_EQ(layer().effect_list_.size(), effects + 1);
  EXPECT_EQ(layer().boss_state_.boss_fx_ms_, 50);
  EXPECT_EQ(layer().boss_state_.fever_ms_, 2750);
  layer().UpdateFever(3.5f);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_FEVER_END);
}

TEST_F(BossTest, AnglesTakePiAsThreePointOneFourAndTurnClockwise) {
  // 45 degrees come out as 45 x 3.14159 / 3.14 = 45.0228.
  EXPECT_NEAR(GetAngle({0, 0}, {1, 1}), 45.0228f, 1e-4);
  engine::Vec2 p{1, 0}, centre{0, 0};
  MovePointAngle(p, centre, 90);
  // With 3.14 for pi a quarter turn falls slightly short and leaves x near 0.0008, hence the wide
  // tolerance.
  EXPECT_NEAR(p.x, 0, 1e-3);
  EXPECT_NEAR(p.y, -1, 1e-3);
}

TEST_F(BossTest, TheNextEndlessBossComesWithTheCourseSpeedForEverythingPlacedAlready) {
  Start(STAGE_TYPE_ENDLESS, GAME_MODE_ENDLESS);
  layer().ClearCourse();
  layer().scroll_.map_speed_ = 0;
  GameObject* floor = AddFloor(900, 300);
  engine::RefPtr<GameObject> marker = layer().loop_marker_;
  ASSERT_TRUE(marker);
  // The marker must have no movement of its own left, so that what it does below comes from the
  // change of boss.
  marker->stopAllActions();
  marker->setPositionX(2000);
  int row = 0;
  while (g_endless_stage_data[row].chapter != 2) ++row;
  layer().course_.cur_course_ = 2;
  // Courses count from 1 and this array from 0, so course 2 finds its first row at index 1.
  layer().course_.course_first_row_[1] = row;
  const float speed = static_cast<float>(g_endless_stage_data[row].map_speed);
  ASSERT_GT(speed, 0);
  layer().ChangeEndlessBoss();
  EXPECT_EQ(layer().scroll_.map_speed_, -g_endless_stage_data[row].map_speed);
  int bosses = 0;
  // Counts by tag among the layer's children, so an old boss left behind would show as a second
  // one.
  for (const auto& child : layer().getChildren()) bosses += child->getTag() == 10001;
  EXPECT_EQ(bosses, 1);
  EXPECT_EQ(boss().state_, BOSS_STATE_FOLLOW);
  EXPECT_EQ(layer().boss_state_.boss_distance_, 10000);
  Steps(60);
  EXPECT_NEAR(floor->skeleton_->getPositionX(), 1000 - speed, 10);
  EXPECT_NEAR(marker->getPositionX(), 2000 - speed, 10) << "the laps still meet the course";
}

TEST_F(BossTest, AnEventDungeonRestartKeepsItsOwnBoss) {
  // Whether or not an endless course row is at hand: the event dungeon has none of its own.
  for (const int row : {-1, 0}) {
    SCOPED_TRACE(row);
    Start(STAGE_TYPE_ENDLESS, GAME_MODE_EVENT_DUNGEON);
    for (int& first : layer().course_.course_first_row_) first = row;
    // Held, so that a new skeleton cannot take the old one's place in memory and pass for it.
    engine::RefPtr<engine::SkeletonAnimation> skeleton = boss().skeleton_;
    const int creature = run().cur_stage_.creature_id;
    // Copied into a string, so that the comparison does not depend on cur_stage_ staying as it
    // was.
    const std::string map = std::string(run().cur_stage_.map_file);
    layer().SetBoss(false);
    EXPECT_EQ(boss().skeleton_, skeleton.get());
    EXPECT_EQ(skeleton->getParent(), &layer());
    EXPECT_EQ(run().cur_stage_.creature_id, creature);
    EXPECT_EQ(std::string(run().cur_stage_.map_file), map);
  }
}

TEST_F(BossTest, TheEntranceLineComesFromTheStagesRowOrStaysTheLayouts) {
  Start(STAGE_TYPE_BOSS_BATTLE);
  struct Case {
    int chapter, stage;
    int text, name;  // 0: unchanged
  };
  for (const Case c : {Case{1, 17, 2861, 2893}, Case{1, 6, 2857, 0}, Case{2, 4, 0, 0}}) {
    SCOPED_TRACE(c.chapter * 100 + c.stage);
    engine::RefPtr<engine::Node> dialog = engine::Node::create();
    auto* name = engine::Text::create("speaker", "", 20);
    auto* words = engine::Text::create("line", "", 20);
    // SetBossDialog has to find its two texts by these child names; the starting strings show
    // whether it wrote to them.
    dialog->addChild(name, 0, "name");
    dialog->addChild(words, 0, "dialogue");
    run().cur_stage_.chapter = c.chapter;
    run().cur_stage_.stage = c.stage;
    layer().SetBossDialog(dialog.get());
    EXPECT_EQ(words->getString(), c.text ? GetString(c.text) : "line");
    EXPECT_EQ(name->getString(), c.name ? GetString(c.name) : "speaker");
  }
}

}  // namespace
}  // namespace game
