// The hero's node and its effect skeletons: pairs take turns so that quick repeats overlap, and the first hero has
// none; and the objects' clocks and the game's random draws they rely on.
#include <gtest/gtest.h>

#include "course_fixture.h"
#include "game/model/random.h"
#include "game/model/tables/equipment.h"
#include "game/play/hero/dragon_eff.h"
#include "game/play/hero/hespin_node.h"

namespace game {
namespace {

// Checks the hero's effect skeletons, the hero node and a plain object's clock inside the layer
// that the fixture supplies. Each node test adds what it makes to that layer, then reads back
// flags, visibility or track state. The effect skeletons are built with CreateSpine before PlayAni
// is asked for anything, and time passes only through Seconds. The last test instead reseeds the
// generator held by GameManager, which RandInt draws from.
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
  // The second skeleton is hidden by hand so that a third request that took it over would give
  // itself away by showing it again.
  effects->in(1)->setVisible(false);
  effects->PlayAni(DragonEff::kIn, 323, 1, false);
  EXPECT_FALSE(effects->in(1)->isVisible()) << "the third request is dropped";
  // Both flags must clear through the passing of time alone, as nothing is called in between to
  // release the pair.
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
  // With no children built, the request must pass without a skeleton to play on and leave the busy
  // flag unset.
  effects->PlayAni(DragonEff::kIn, 323, 1, false);
  EXPECT_FALSE(effects->in_busy(0));
  auto* attack = DragonAttEff::create();
  layer->addChild(attack);
  attack->CreateSpine(0);
  EXPECT_EQ(attack->getChildrenCount(), 2u) << "the attack is built for every hero";
}

TEST_F(DragonEffTest, TheHeroNodeIsTaggedWithItsIndexIdlesInItsCostumeAndWearsTheWeapon) {
  UserManager& user = *UserManager::GetInstance();
  // The costume's skeleton and atlas are written before a node is created, so that they are there
  // to supply the idle track checked below.
  Write(user.GetHespinCostumeFile(2, false), kBoxSkeleton);
  Write(user.GetHespinAtlasFile(2, false), kBoxAtlas);
  for (int weapon : {-1, 0}) {
    SCOPED_TRACE(weapon);
    user.equip_weapon_ = weapon;
    HespinNode* hero = HespinNode::create(2);
    ASSERT_NE(hero, nullptr);
    layer->addChild(hero);
    EXPECT_EQ(hero->getTag(), 2);
    EXPECT_EQ(hero->weapon_idx_, weapon);
    ASSERT_NE(hero->skeleton_, nullptr);
    ASSERT_NE(hero->skeleton_->getCurrent(0), nullptr);
    EXPECT_EQ(hero->skeleton_->getCurrent(0)->getAnimationName(), "idle");
    EXPECT_TRUE(hero->skeleton_->getCurrent(0)->getLoop());
    ASSERT_NE(hero->dragon_eff_, nullptr);
    EXPECT_EQ(hero->dragon_eff_->node()->getParent(), hero) << "the glow rides with the hero";
  }
}

TEST_F(DragonEffTest, PausingAnObjectStopsItsSkeletonsClockAndResumingGivesBackItsLastSpeed) {
  RefPtr<GameObject> o = GameObject::create();
  o->skeleton_ = layer->GetSpineData(66);
  layer->addChild(o->skeleton_);
  o->pause();
  EXPECT_FLOAT_EQ(o->skeleton_->getTimeScale(), 0);
  o->resume();
  EXPECT_FLOAT_EQ(o->skeleton_->getTimeScale(), 1) << "1 when no speed was ever given";
  o->SetTimeScale(0.5f);
  o->pause();
  o->resume();
  EXPECT_FLOAT_EQ(o->skeleton_->getTimeScale(), 0.5f);
}

TEST_F(DragonEffTest, RandomIntegersIncludeBothEndsAndAnEmptyRangeDrawsNothing) {
  Random48& random = GameManager::GetInstance()->random();
  random.Seed(11);
  // A separate generator with the same seed supplies the number that the shared one must still
  // give next.
  const int32_t first = Random48(11).NextInt31();
  EXPECT_EQ(RandInt(5, 5), 5);
  EXPECT_EQ(RandInt(7, 3), 7);
  EXPECT_EQ(random.NextInt31(), first) << "neither call drew a number";
  std::set<int> seen;
  // With the seed fixed, the 200 draws are the same on each run, so a missing end value can't come
  // from chance.
  for (int i = 0; i < 200; ++i) seen.insert(RandInt(0, 2));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

}  // namespace
}  // namespace game
