// What the hero collects in the object pass: one coin sound a tenth of a second, the jelly party's jellies, heals by
// their passive, the captive friend freed only by an attack, the transformation item that ends the pass, and the
// peach and star coin that show more than they pay.
#include <gtest/gtest.h>

#include "course_fixture.h"
#include "engine/files/file_utils.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/model/tables/sound_keys.h"
#include "game/play/play_sound.h"
#include "game/ui/sound_manager.h"

namespace game {
namespace {

constexpr float kStep = 1.0f / 60;

class PickupTest : public CourseTest {
 protected:
  PickupTest() {
    // Behind the test's own skeletons, the game's package: its sounds, so that each coin sound takes a handle of its
    // own, and its layouts, so that the pop-ups show their numbers.
    engine::FileUtils::getInstance()->addSearchPath(TORVIKAN_PACKAGE_DIR);
  }

  // A stage of `groups` with the hero standing still at `hero`.
  void Build(const std::vector<MapGroup>& groups, Vec2 hero = {500, 300}) {
    StageRun();
    WriteMap("tiledmap/test.tmx", groups);
    layer->SetGameObjects();
    layer->hero_.hero_pos_ = layer->hero_.hero_prev_pos_ = hero;
    layer->hero_.pickup_sound_gate_ = 0;
  }
  GameObject* At(size_t i) const { return Objects(layer->object_list_).at(i); }
  int Count(int kind) const {
    int n = 0;
    for (const auto& o : layer->object_list_) n += o->kind_ == kind;
    return n;
  }
  void Pass() { layer->UpdateObjects(kStep); }
  int Handle(int sound) const { return SoundManager::GetInstance()->EffectHandle(static_cast<unsigned>(sound)); }
  GameManager& run() const { return *GameManager::GetInstance(); }
};

TEST_F(PickupTest, CoinsTakenTogetherPlayOneSoundAndACoinOfAnotherLookPaysNothing) {
  Build({{"gold", {{"2", 500, 300}, {"1", 520, 300}, {"2", 540, 300}}}});
  At(2)->spine_id_ = 33;  // neither a gold nor a silver coin
  PlaySe(sound::kSeIte03);
  Pass();
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(At(i)->state_, OBJ_STATE_REMOVED);
  EXPECT_EQ(run().run_coin_, 6);
  EXPECT_EQ(layer->judge_.sweep_count_, 3) << "each coin counts towards the sweep, whatever it pays";
  EXPECT_EQ(Handle(sound::kSeIte02), Handle(sound::kSeIte03) + 1) << "one coin sound for the three";

  // A tenth of a second later the next coin is heard again.
  layer->UpdateEffect(0.1f);
  layer->PushObject(ObjectType_Gold, 500, 300);
  GameObject* pushed = layer->object_list_.back().get();
  pushed->spine_id_ = 27;
  const int before = Handle(sound::kSeIte02);
  Pass();
  EXPECT_EQ(pushed->state_, OBJ_STATE_REMOVED);
  EXPECT_NE(Handle(sound::kSeIte02), before);
}

TEST_F(PickupTest, AJellyPartyTurnsNearSmallAndLargeScoreItemsIntoJelliesAndLastsLongerByItsPassive) {
  Build({{"point", {{"1", 900, 300}, {"2", 1100, 300}, {"3", 1300, 300}, {"1", 1700, 300}}},
         {"item", {{"jellyparty", 500, 300}}}});
  run().ability_list_.push_back({64, 20, kAddType_Add, 20, 0});
  Pass();
  EXPECT_FLOAT_EQ(layer->hero_.jelly_party_time_, 6.0f) << "5 s and 20 % more";
  EXPECT_EQ(Count(ObjectType_Jelly), 0) << "the party starts with the next pass";
  Pass();
  EXPECT_EQ(Count(ObjectType_Jelly), 2);
  EXPECT_EQ(At(0)->state_, OBJ_STATE_REMOVED);
  EXPECT_EQ(At(1)->state_, OBJ_STATE_ACTIVE) << "medium score items stay what they are";
  EXPECT_EQ(At(2)->state_, OBJ_STATE_REMOVED);
  EXPECT_EQ(At(3)->state_, OBJ_STATE_ACTIVE) << "1600 px ahead is too far";
  EXPECT_EQ(run().run_score_, 0) << "nothing was collected on the way";

  // A jelly where the hero stands is worth twelve.
  layer->hero_.hero_pos_ = layer->hero_.hero_prev_pos_ = {900, 300};
  Pass();
  EXPECT_EQ(run().run_score_, 12);
}

TEST_F(PickupTest, HealsGrowByTheHealItemPassive) {
  struct Case {
    std::string type;
    float percent;
    float healed;
  };
  for (const Case& c : {Case{"staminapoint-20", 0, 20}, Case{"staminapoint-20", 50, 30}, Case{"stamina-10", 0, 10}}) {
    SCOPED_TRACE(c.type + " " + std::to_string(c.percent));
    layer->ClearCourse();
    run().InitGame();
    run().ability_list_.clear();
    if (c.percent > 0) run().ability_list_.push_back({133, 20, kAddType_Add, c.percent, 0});
    Build({{"item", {{c.type, 500, 300}}}});
    layer->hero_.max_stamina_ = 100;
    layer->hero_.stamina_ = 50;
    Pass();
    EXPECT_EQ(At(0)->state_, OBJ_STATE_REMOVED);
    EXPECT_FLOAT_EQ(layer->hero_.stamina_, 50 + c.healed);
  }
}

TEST_F(PickupTest, ACaptiveFriendIsFreedOnlyByAnAirSpin) {
  Build({{"item", {{"friend", 500, 300}}}});
  Pass();
  EXPECT_EQ(At(0)->state_, OBJ_STATE_ACTIVE) << "running into him does nothing";
  layer->hero_.gorilla_attacking_ = true;
  Pass();
  EXPECT_EQ(At(0)->state_, OBJ_STATE_REMOVED);
  EXPECT_EQ(At(0)->skeleton_->getCurrent(0)->getAnimationName(), "escape");
}

TEST_F(PickupTest, TheTransformationItemLeavesTheCourseAndEndsThePass) {
  Build({{"item", {{"trans", 500, 300}, {"peach", 500, 300}}}});
  GameObject* peach = At(1);
  const Vec2 item_at = At(0)->skeleton_->getPosition();
  Pass();
  ASSERT_EQ(layer->object_list_.size(), 1u) << "the item is out of the list at once";
  EXPECT_EQ(layer->object_list_.front().get(), peach);
  EXPECT_EQ(peach->state_, OBJ_STATE_ACTIVE) << "nothing after it is updated in that frame";
  EXPECT_EQ(layer->form_.trans_return_pos_, item_at) << "where the hero comes back to";
}

// The peach pops up 20 coins and the star coin 40, while they pay 2 and 30: both as they always have.
TEST_F(PickupTest, ThePeachAndTheStarCoinShowMoreThanTheyPay) {
  struct Case {
    std::string type;
    int coins;
    int score;
    std::string shown;
  };
  for (const Case& c : {Case{"peach", 2, 50, "20"}, Case{"starcoin", 30, 0, "40"}}) {
    SCOPED_TRACE(c.type);
    layer->ClearCourse();
    run().InitGame();
    Build({{"item", {{c.type, 500, 300}}}});
    const size_t widgets = layer->widget_list_.size();
    Pass();
    EXPECT_EQ(run().run_coin_, c.coins);
    EXPECT_EQ(run().run_score_, c.score);
    ASSERT_EQ(layer->widget_list_.size(), widgets + 1);
    auto* number =
        engine::LayoutChild<engine::Text>(layer->widget_list_.back()->layout_, "Node_position/option_gold/num");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), c.shown);
  }
}

}  // namespace
}  // namespace game
