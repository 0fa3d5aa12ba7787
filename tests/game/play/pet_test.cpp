// The pet in a running stage: it trails the hero at its own pace, and an air tap sends it spinning onto him.
#include <gtest/gtest.h>

#include "game/play/play_fixture.h"

namespace game {
namespace {

class PetTest : public PlayTest {
 protected:
  void Start() {
    user().equip_pet_ = 0;
    StartRun();
    layer().ClearCourse();
    layer().scroll_.map_speed_ = 0;
    floor_ = AddFloor(300, 300);
    StandOn(floor_);
    Steps(1);
    ASSERT_NE(layer().pet_skel_, nullptr);
  }
  GameObject& pet() { return *layer().pet_; }
  // Where the pet trails to: 180 px behind the hero and 180 above him.
  engine::Vec2 Target() { return hero_at() + engine::Vec2{-180, 180}; }

  GameObject* floor_ = nullptr;
};

TEST_F(PetTest, ItReachesItsPlaceBehindTheHeroAtItsPaceAndStopsThere) {
  Start();
  const engine::Vec2 target = Target();
  pet().setPosition(target.x - 30, target.y);
  Steps(3);
  EXPECT_NEAR(pet().getPositionX(), target.x - 15, 0.5f) << "300 px a second";
  Steps(3);
  EXPECT_FLOAT_EQ(pet().getPositionX(), target.x);
  Steps(30);
  EXPECT_FLOAT_EQ(pet().getPositionX(), target.x) << "no overshoot";
  EXPECT_FLOAT_EQ(pet().getPositionY(), target.y);
  EXPECT_EQ(layer().pet_skel_->getPosition(), pet().getPosition()) << "the skeleton is drawn where the pet is";

  // Far below, it climbs at 400 px a second.
  pet().setPosition(target.x, target.y - 400);
  Steps(30);
  EXPECT_NEAR(pet().getPositionY(), target.y - 200, 1.0f);
}

TEST_F(PetTest, AnAirTapSpinsItOntoTheHeroUntil300MsAfterTheLastTap) {
  Start();
  Charge(10);
  Steps(4);
  ASSERT_EQ(layer().hero_.player_state_, PLAYER_STATE_JUMP);
  const size_t effects = layer().effect_list_.size();
  Tap({640, 360});
  EXPECT_EQ(pet().state_, PET_STATE_ATTACK);
  EXPECT_GT(layer().effect_list_.size(), effects) << "the spin effect plays with it";

  Steps(10);
  layer().PetAttack();  // a second spin 200 ms after the first restarts the clock
  const engine::Vec2 spun_at = layer().pet_skel_->getPosition();
  EXPECT_EQ(spun_at, layer().hero_.hero_pos_);
  Steps(17);
  EXPECT_EQ(pet().state_, PET_STATE_ATTACK);
  for (int step = 0; step < 5 && pet().state_ == PET_STATE_ATTACK; ++step) Steps(1);
  ASSERT_EQ(pet().state_, PET_STATE_FOLLOW);
  // It trails back from up and behind where it spun.
  EXPECT_EQ(pet().getPosition(), (layer().pet_skel_->getPosition() + engine::Vec2{-150, 150}));
}

}  // namespace
}  // namespace game
