// The transformation forms in a running stage: the hero turns where he stands on a floor of a still course, plays
// the form's bonus game on the package's bonus maps by touches as a player would, and comes back onto his floor
// when the form's time runs out.
#include <gtest/gtest.h>

#include "game/play/play_fixture.h"

namespace game {
namespace {

constexpr int kFormSkeletonTag = 10000;

class FormsTest : public PlayTest {
 protected:
  void Start() {
    user().equip_pet_ = 0;
    // A player who has read the forms' lesson pages, which would otherwise hold play when a form begins.
    for (int page = 20; page <= 23; ++page) user().PopTutoDone(page);
    StartRun();
    layer().ClearCourse();
    layer().scroll_.map_speed_ = -350;
    floor_ = AddFloor(300, 300);
    floor_->skeleton_->stopAllActions();
    StandOn(floor_);
    Steps(1);
    run().ability_list_.clear();
  }
  // Turns into `form` and waits for the entry to end.
  void Enter(int form) {
    stood_at_ = hero_at();
    layer().form_.trans_return_pos_ = stood_at_ + engine::Vec2{0, 150};
    layer().TransInto(form);
    for (int step = 0; step < 180 && layer().hero_.player_state_ != PLAYER_STATE_TRANS; ++step) Steps(1);
    ASSERT_EQ(layer().hero_.player_state_, PLAYER_STATE_TRANS);
  }
  // Lets the form's time run out and waits until the hero stands again.
  void Leave() {
    layer().hero_.dash_time_ = 1;
    Steps(2);
    EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_TRANS_OUT);
    for (int step = 0; step < 240 && layer().hero_.player_state_ != PLAYER_STATE_STAND; ++step) Steps(1);
  }
  int Count(int kind, int state = -1) {
    int n = 0;
    for (auto& o : layer().trans_object_list_) n += o->kind_ == kind && (state < 0 || o->state_ == state);
    return n;
  }
  // A bonus-game object of `kind` standing at `at`, as PushEnemy would make one.
  GameObject* Put(int kind, engine::Vec2 at, int sub = 0) {
    GameObject* o = layer().PushEnemy(kind, 0, 0);
    o->skeleton_->stopAllActions();
    o->skeleton_->setPosition(at);
    o->sub_phase_ = sub;
    return o;
  }

  GameObject* floor_ = nullptr;
  engine::Vec2 stood_at_;
};

TEST_F(FormsTest, EachFormEntersAsItsOwnBeastAndComesBackOntoItsFloor) {
  struct Case {
    int form;
    float entry_x;
    float settle_y;
  };
  for (const Case c : {Case{PLAYER_SPN_FOX, 140, 440}, Case{PLAYER_SPN_EAGLE, 140, 720},
                       Case{PLAYER_SPN_RACOON, -30, 720}, Case{PLAYER_SPN_GORILLA, -60, 140}}) {
    SCOPED_TRACE(c.form);
    Start();
    // The end of a form fires its trigger: an attack boost.
    run().ability_list_.push_back({109, 29, kAddType_Add, 100, 0});
    run().skill_always_ = true;
    const float layer_x = layer().getPositionX();
    Enter(c.form);
    EXPECT_EQ(layer().hero_.player_type_, c.form);
    EXPECT_NE(layer().hero()->getChildByTag(kFormSkeletonTag), nullptr);
    EXPECT_FALSE(layer().hero()->skeleton_->isVisible());
    EXPECT_FALSE(layer().pet_skel_->isVisible());
    EXPECT_FLOAT_EQ(layer().getPositionX(), 0);
    EXPECT_NEAR(hero_at().x, c.entry_x, 1);
    EXPECT_NEAR(hero_at().y, c.settle_y, 60);
    EXPECT_GT(layer().hero_.dash_time_, 15000 - 1900) << "15 s with no bonus, less the entry";

    Leave();
    EXPECT_EQ(layer().hero_.player_type_, PLAYER_SPN_NONE);
    EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_STAND) << "back on the floor he turned on";
    EXPECT_NEAR(hero_at().x, stood_at_.x, 1);
    EXPECT_EQ(layer().hero()->getChildByTag(kFormSkeletonTag), nullptr);
    EXPECT_TRUE(layer().pet_skel_->isVisible());
    EXPECT_FLOAT_EQ(layer().getPositionX(), layer_x);
    EXPECT_TRUE(layer().trans_object_list_.empty());
    EXPECT_GT(layer().hero_.power_, layer().hero_.base_power_);
    run().skill_always_ = false;
  }
}

// A form's page the first time it is taken, on a course that moves again as the form ends: the page holds the whole
// bonus game, and once it is tapped away the form runs out and the hero comes down onto the floor he turned on, from
// wherever on it he stood.
TEST_F(FormsTest, AFormsPageHoldsTheBonusGameAndTheHeroStillLandsOnHisFloorAfter) {
  struct Case {
    int form;
    int page;
    float stood;  // where on his floor he turned, from its middle
  };
  for (const Case c : {Case{PLAYER_SPN_FOX, 20, 90}, Case{PLAYER_SPN_EAGLE, 22, 0}, Case{PLAYER_SPN_RACOON, 21, -90},
                       Case{PLAYER_SPN_GORILLA, 23, 90}}) {
    SCOPED_TRACE(c.form);
    Start();
    // The course moves as in play, with the hero riding his floor.
    floor_->skeleton_->runAction(layer().GetRepeatAction(0, 1, layer().scroll_.map_speed_, 0));
    StandOn(floor_, c.stood);
    Steps(1);
    ASSERT_EQ(layer().hero_.player_state_, PLAYER_STATE_STAND);
    layer().form_.trans_return_pos_ = layer().ReturnAboveHero();
    layer().TransInto(c.form);
    for (int step = 0; step < 180 && layer().hero_.player_state_ != PLAYER_STATE_TRANS; ++step) Steps(1);
    // A moment into the bonus game, with its objects under way, the form's page opens as at a first form.
    Steps(80);
    user().pop_tuto_done_[c.page] = false;
    display().opened_pages.clear();
    layer().CheckPopTuto();
    ASSERT_EQ(display().opened_pages, std::vector<int>{c.page});
    ASSERT_TRUE(user().tuto_pause_);

    // Two seconds with the page up: the form's clock, the hero, its objects and the fox's map markers stand still.
    const int dash = layer().hero_.dash_time_;
    const engine::Vec2 hero = hero_at();
    std::vector<engine::Vec2> objects;
    for (auto& o : layer().trans_object_list_) objects.push_back(o->skeleton_->getPosition());
    const auto& marker = layer().fox_end_markers_[0];
    const float marker_x = marker ? marker->getPositionX() : 0;
    const engine::Vec2 floor_at = floor_->skeleton_->getPosition();
    Steps(120);
    EXPECT_EQ(layer().hero_.dash_time_, dash);
    EXPECT_EQ(hero_at(), hero);
    ASSERT_FALSE(objects.empty());
    auto still = objects.begin();
    for (auto& o : layer().trans_object_list_) EXPECT_EQ(o->skeleton_->getPosition(), *still++);
    if (marker) {
      EXPECT_FLOAT_EQ(marker->getPositionX(), marker_x);
    }
    EXPECT_EQ(floor_->skeleton_->getPosition(), floor_at) << "the course stays frozen";

    layer().SetPauseTuto(false);  // the page tapped away
    Steps(30);
    EXPECT_LT(layer().hero_.dash_time_, dash) << "the form runs on";
    Leave();
    EXPECT_EQ(layer().hero_.player_type_, PLAYER_SPN_NONE);
    EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_STAND) << "back on a floor";
    EXPECT_EQ(layer().cur_floor_.get(), floor_) << "the one he turned on";
    EXPECT_LT(floor_->skeleton_->getPositionX(), floor_at.x) << "which has moved on";
  }
}

TEST_F(FormsTest, FormsLastLongerByTheirPassives) {
  Start();
  run().ability_list_.push_back({3, 28, kAddType_Add, 2, 0});
  run().ability_list_.push_back({7, 28, kAddType_Add, 3, 0});
  layer().TransInto(PLAYER_SPN_FOX);
  EXPECT_EQ(layer().hero_.dash_time_, 20000);
}

TEST_F(FormsTest, TheFoxRunsAsFastAsItIsTappedOverItsLoopingMaps) {
  Start();
  Enter(PLAYER_SPN_FOX);
  EXPECT_EQ(Count(ObjectType_TransGold, OBJ_STATE_ACTIVE) + Count(ObjectType_TransPoint, OBJ_STATE_ACTIVE), 0)
      << "the maps wait for the first speed tick";
  Steps(31);
  EXPECT_EQ(layer().form_.fox_speed_, 50) << "never tapped, it runs at the floor speed";
  EXPECT_EQ(layer().form_.fox_level_shown_, 1);
  const int first_map = Count(ObjectType_TransGold, OBJ_STATE_ACTIVE);
  EXPECT_GT(first_map, 0);

  for (int k = 0; k < 30; ++k) Tap({640, 360});  // a tap every other step for a second
  EXPECT_GT(layer().form_.fox_speed_, 900);
  EXPECT_LE(layer().form_.fox_speed_, 50 + 30 * 40);
  layer().form_.fox_speed_ = 4990;
  for (int k = 0; k < 5; ++k) layer().TouchFox(640, 360);
  EXPECT_EQ(layer().form_.fox_speed_, 5000) << "at most 5000";
  Steps(32);
  EXPECT_EQ(layer().form_.fox_level_shown_, 3) << "the fastest map runs";

  // Coins run into the fox at its height and pay.
  const int coins = run().run_coin_;
  for (int k = 0; k < 120; ++k) Tap({640, 360});
  EXPECT_GT(run().run_coin_, coins);
}

TEST_F(FormsTest, TheEagleClimbsWhileHeldDivesWhenLetGoAndMeetsMeteors) {
  Start();
  Enter(PLAYER_SPN_EAGLE);
  EXPECT_GT(Count(ObjectType_TransGold), 20) << "four chunks of coin maps";
  const float y = hero_at().y;
  director().QueueTouchBegan({640, 360});
  Steps(15);
  EXPECT_GT(hero_at().y, y + 150);
  Steps(60);
  EXPECT_LE(hero_at().y, 900 + 800 / 60.0f);
  director().QueueTouchEnded({640, 360});
  Steps(120);
  EXPECT_LT(hero_at().y, 60);
  EXPECT_GE(Count(ObjectType_TransMeteor), 1) << "a meteor every 2 s";

  // A meteor that meets him hits once, then not for 2 s, and stops pick-ups for 0.75 s.
  layer().ClearTransObjects();
  // The meteor's picture flies ahead of its point: it is put where the picture covers the hero.
  engine::RefPtr<GameObject> meteor = Put(ObjectType_TransMeteor, hero_at());
  meteor->skeleton_->update(0);
  const engine::Rect box = meteor->skeleton_->getBoundingBox();
  ASSERT_GT(box.size.width, 0);
  meteor->skeleton_->setPosition(hero_at() * 2 - engine::Vec2{box.getMidX(), box.getMidY()});
  Steps(1);
  EXPECT_FLOAT_EQ(layer().hero_.trans_hit_time_, 2.0f);
  EXPECT_GT(layer().form_.trans_nopick_time_, 0.7f);
}

TEST_F(FormsTest, TheRacoonShootsByItselfAndASplashTakesTheFlyersAround) {
  Start();
  Enter(PLAYER_SPN_RACOON);
  Steps(30);
  EXPECT_GE(Count(ObjectType_PlayerSuri), 1) << "a shot every 0.4 s";
  EXPECT_GE(Count(ObjectType_TransFlyer), 1);

  layer().ClearTransObjects();
  const engine::Vec2 at{900, 300};
  Put(ObjectType_TransFlyer, at);
  Put(ObjectType_TransFlyer, at + engine::Vec2{100, 0});
  engine::RefPtr<GameObject> far = Put(ObjectType_TransFlyer, at + engine::Vec2{600, 0});
  engine::RefPtr<GameObject> shot = layer().ShootSuri(1, 0, 0);
  ASSERT_NE(shot, nullptr);
  shot->skeleton_->stopAllActions();
  shot->skeleton_->setPosition(at);
  const int gems = run().trans_score_;
  Steps(1);
  EXPECT_EQ(run().trans_score_ - gems, 2 * 35) << "the two within the splash pay their gems";
  EXPECT_EQ(far->state_, OBJ_STATE_ACTIVE) << "one out of the splash flies on";
}

TEST_F(FormsTest, TheGorillaPunchesBrutesAtTheirHeightAndOnlyOnTheRight) {
  Start();
  Enter(PLAYER_SPN_GORILLA);
  Tap({839, 400});
  EXPECT_FALSE(layer().hero_.gorilla_attacking_) << "left of 840 is no punch";
  Steps(40);

  struct Case {
    const char* what;
    int sub;
    engine::Vec2 touch;
    int gems;
    bool hit;
  };
  for (const Case c : {Case{"a high brute punched up", 1, {840, 200}, 135, false},
                       Case{"a low brute punched down", 0, {1000, 199}, 135, false},
                       Case{"a high brute punched down hits back", 1, {1000, 100}, 0, true}}) {
    SCOPED_TRACE(c.what);
    layer().ClearTransObjects();
    layer().hero_.trans_hit_time_ = 0;
    layer().form_.trans_nopick_time_ = 0;
    Steps(40);  // past the cool-down
    layer().ClearTransObjects();
    const int gems = run().trans_score_;
    engine::RefPtr<GameObject> brute = Put(ObjectType_TransBrute, hero_at() + engine::Vec2{100, 0}, c.sub);
    director().QueueTouchBegan(c.touch);
    Steps(1);
    director().QueueTouchEnded(c.touch);
    Steps(1);
    EXPECT_EQ(run().trans_score_ - gems, c.gems);
    EXPECT_EQ(layer().hero_.trans_hit_time_ > 0, c.hit);
    EXPECT_EQ(brute->state_ == 5 || c.hit, true);
  }
}

TEST_F(FormsTest, ATimedTransformationBringsTheHeroBackWhereHeTurned) {
  Start();
  run().ability_list_.push_back({13, 1, kAddType_Add, 0.5f, 0});
  const engine::Vec2 at = hero_at();
  Steps(40);
  ASSERT_EQ(layer().hero_.player_state_, PLAYER_STATE_TRANS_IN);
  run().ability_list_.clear();
  for (int step = 0; step < 180 && layer().hero_.player_state_ != PLAYER_STATE_TRANS; ++step) Steps(1);
  stood_at_ = at;
  Leave();
  EXPECT_NEAR(hero_at().x, at.x, 1);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_STAND);
}

TEST_F(FormsTest, PetGemPickUpsDoNotUseUpThePickUpEffects) {
  Start();
  for (int k = 0; k < 30; ++k) layer().SetGetEffect(23 + k % 2, 600, 400, 6, false, 1);
  Steps(180);
  int shown = 0;
  layer().SetGetEffect(15, 600, 400, 6, false, 1);
  for (auto& member : layer().get_effect_pool_) shown += member && member->isVisible();
  EXPECT_EQ(shown, 1);
}

TEST_F(FormsTest, ADashWithoutAFormEndsInAJump) {
  Start();
  layer().SetDash(100, 0);
  Steps(8);
  EXPECT_EQ(layer().hero_.dash_time_, 0);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_JUMP);
  EXPECT_EQ(layer().hero_.player_type_, PLAYER_SPN_NONE);
}

}  // namespace
}  // namespace game
