// The characters as the game uses them: every skeleton, atlas, skin, animation and icon that the hero, pet and
// weapon tables name, or that play and the shops ask for by name, is in the package and poses without a fault.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "content/package_fixture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/model/tables/equipment.h"
#include "game/play/forms/form_data.h"

namespace {

using engine::SkeletonAnimation;
using engine::SkeletonData;

// What play and the menus set on the hero skeleton, besides the armours' attack animations.
const std::vector<std::string> kHeroAnimations = {"idle",      "intro",      "intro_spin",   "jump_tap",  "jump_normal",
                                                  "jump_fall", "jump_ready", "jump_ready_2", "jump_miss", "spin",
                                                  "dash",      "attack",     "run",          "clear_spin"};

class CharacterTest : public test::BuiltPackageTest {
 protected:
  // Plays each animation on the node and measures it at its start, middle and end, which poses every attachment
  // that the animation shows: a missing one is reported as a fault.
  static void PoseEach(SkeletonAnimation* node, const std::vector<std::string>& animations) {
    for (const auto& name : animations) {
      SCOPED_TRACE(name);
      auto* entry = node->setAnimation(0, name, false);
      ASSERT_NE(entry, nullptr);
      const float duration = entry->getAnimation().duration;
      for (int step = 0; step < 2; ++step) {
        node->getBoundingBox();
        node->update(duration / 2);
      }
      node->getBoundingBox();
    }
  }

  static SkeletonAnimation* Make(std::string_view file, std::string_view atlas) {
    auto* node = SkeletonAnimation::create(file, atlas);
    EXPECT_NE(node->getSkeletonData(), nullptr) << file;
    return node;
  }
};

std::vector<std::string> WeaponSkins() {
  std::vector<std::string> skins;
  for (const auto& weapon : game::g_weapon_data) skins.emplace_back(weapon.skin);
  return skins;
}

TEST_F(CharacterTest, EveryHeroCostumePlaysWhatTheGameAsksAndWearsEveryArmour) {
  std::vector<std::string> animations = kHeroAnimations;
  for (const auto& weapon : game::g_weapon_data) animations.emplace_back(weapon.attack_ani);
  for (const auto& hero : game::g_hespin_data) {
    for (int costume = 0; costume < 4; ++costume) {
      SCOPED_TRACE(hero.skeleton_files[costume]);
      auto* node = Make(hero.skeleton_files[costume], hero.atlas_files[costume]);
      if (!node->getSkeletonData()) continue;
      // The hero stands on the origin: collisions and landings take his feet there.
      const auto box = node->getBoundingBox();
      EXPECT_NEAR(box.getMinY(), 0, 8);
      EXPECT_GT(box.size.height, 120);
      EXPECT_LT(box.size.height, 280);
      // The end of "intro" starts play, about three seconds after the fairies bring the hero in.
      EXPECT_NEAR(node->findAnimation("intro") ? node->findAnimation("intro")->duration : 0, 3.0f, 0.5f);
      PoseEach(node, animations);
      for (const auto& skin : WeaponSkins()) {
        SCOPED_TRACE(skin);
        EXPECT_TRUE(node->setSkin(skin));
        PoseEach(node, {"idle"});
      }
    }
  }
}

TEST_F(CharacterTest, TheMapMarkerWearsEveryHeroHeadAndHasItsArrows) {
  auto* head = Make("spine_card/dragon_head.json", "spine_card/dragon_head.atlas");
  for (const auto& hero : game::g_hespin_data) {
    for (const auto& skin : hero.head_skins) {
      SCOPED_TRACE(skin);
      EXPECT_TRUE(head->setSkin(std::string(skin)));
      PoseEach(head, {"idle", "move", "icon"});
    }
  }
  auto* arrow = Make("spine_card/dragon_location.json", "spine_card/dragon_head.atlas");
  PoseEach(arrow, {"right", "left"});
}

TEST_F(CharacterTest, EveryFairyFliesAndSpins) {
  for (const auto& pet : game::g_pet_data) {
    SCOPED_TRACE(pet.skeleton);
    auto* node = Make(pet.skeleton, pet.atlas);
    PoseEach(node, {"idle", "spin"});
  }
  PoseEach(Make("spine_card/pet_unknown.json", "spine_card/pet.atlas"), {"idle"});
}

TEST_F(CharacterTest, EveryFormsBeastAndTheBonusEnemiesPlayWhatTheirBonusGameAsks) {
  for (int form = game::PLAYER_SPN_FOX; form <= game::PLAYER_SPN_GORILLA; ++form) {
    const game::FormLook& look = game::LookOf(form);
    SCOPED_TRACE(look.name);
    PoseEach(Make(look.skeleton, game::kFormAtlas),
             {look.first_animation, look.in_animation, look.idle_animation, look.damage_animation});
  }
  PoseEach(Make("spine_card/trans_racoon.json", game::kFormAtlas), {"3_shot"});
  PoseEach(Make("spine_card/trans_gorilla.json", game::kFormAtlas), {"4_attack_up", "4_attack_down"});
  PoseEach(Make("spine_effect/trap_enemy.json", "spine_effect/effect_2.atlas"),
           {"enemy_01", "enemy_02", "enemy_03", "enemy_01_out", "enemy_02_out"});
  auto* flash = Make(game::kFlashSkeleton, game::kFlashAtlas);
  PoseEach(flash, {"trans_effect", "trans_start", "trans_end"});
  for (int form = game::PLAYER_SPN_FOX; form <= game::PLAYER_SPN_GORILLA; ++form)
    EXPECT_TRUE(flash->setSkin(game::LookOf(form).name)) << game::LookOf(form).name;
}

TEST_F(CharacterTest, TheArmourDisplayShowsEveryArmour) {
  auto* armour = Make("spine_card/armor.json", "spine_card/armor.atlas");
  std::vector<std::string> skins = WeaponSkins();
  skins.emplace_back("armor_short_sword_00");  // the gift popup's armour
  for (const auto& skin : skins) {
    SCOPED_TRACE(skin);
    EXPECT_TRUE(armour->setSkin(skin));
    PoseEach(armour, {"idle", "list"});
  }
}

TEST_F(CharacterTest, EveryHeroFairyAndArmourHasItsIcon) {
  auto* frames = engine::SpriteFrameCache::getInstance();
  for (const char* sheet : {"icon_dragon_plist.plist", "icon_fairy_plist.plist", "icon_weapon_plist.plist"}) {
    ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet)) << sheet;
  }
  // A hero's icons follow its costumes: row r shows icon 3r + 1 in its first costume.
  for (int icon = 1; icon <= game::kHespinCount * 3; ++icon) {
    EXPECT_NE(frames->getSpriteFrameByName(fmt::format("res/d_icon_{:02d}.png", icon)), nullptr);
  }
  for (int pet = 1; pet <= game::kPetCount; ++pet) {
    EXPECT_NE(frames->getSpriteFrameByName(fmt::format("res/f_icon_{:02d}.png", pet)), nullptr);
  }
  for (int weapon = 1; weapon <= game::kWeaponCount; ++weapon) {
    EXPECT_NE(frames->getSpriteFrameByName(fmt::format("res/w_icon_{:02d}.png", weapon)), nullptr);
  }
}

}  // namespace
