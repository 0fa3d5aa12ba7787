// The hero's effect skeletons: pairs take turns so that quick repeats overlap, and the first hero has none.
#include <gtest/gtest.h>

#include "course_fixture.h"
#include "game/model/tables/equipment.h"
#include "game/play/hero/dragon_eff.h"

namespace game {
namespace {

class DragonEffTest : public CourseTest {};

TEST_F(DragonEffTest, PairsTakeTurnsAndDropARequestWhileBothAreBusy) {
  auto* effects = DragonEff::create();
  layer->addChild(effects);
  effects->CreateSpine(1);
  effects->PlayAni(DragonEff::kIn, 323, 1, false);
  EXPECT_TRUE(effects->in_busy(0));
  EXPECT_TRUE(effects->in(0)->isVisible());
  effects->PlayAni(DragonEff::kIn, 323, 1, false);
  EXPECT_TRUE(effects->in_busy(1));
  effects->in(1)->setVisible(false);
  effects->PlayAni(DragonEff::kIn, 323, 1, false);
  EXPECT_FALSE(effects->in(1)->isVisible()) << "the third request is dropped";
  Seconds(1.05f);
  EXPECT_FALSE(effects->in_busy(0));
  EXPECT_FALSE(effects->in_busy(1));

  effects->PlayAni(DragonEff::kSingle5, -1, 1, false);
  EXPECT_FALSE(effects->single(DragonEff::kSingle5)->isVisible()) << "a hero without that effect shows nothing";
  effects->PlayAni(DragonEff::kSingle5, 323, 1, false);
  EXPECT_TRUE(effects->single(DragonEff::kSingle5)->isVisible());
  effects->SpineAllVisibleFalse();
  EXPECT_FALSE(effects->single(DragonEff::kSingle5)->isVisible());
}

TEST_F(DragonEffTest, TheFirstHeroHasNoEffectSkeletons) {
  auto* effects = DragonEff::create();
  layer->addChild(effects);
  effects->CreateSpine(0);
  EXPECT_EQ(effects->getChildrenCount(), 0u);
  effects->PlayAni(DragonEff::kIn, 323, 1, false);
  EXPECT_FALSE(effects->in_busy(0));
  auto* attack = DragonAttEff::create();
  layer->addChild(attack);
  attack->CreateSpine(0);
  EXPECT_EQ(attack->getChildrenCount(), 2u) << "the attack is built for every hero";
}

}  // namespace
}  // namespace game
