/*
 * Builds the hero's node: `init` picks the skeleton and atlas by hero index, dresses the skeleton
 * in the equipped weapon's skin and adds the dragon's glow, while `MotionEffectLoad` can replace
 * the named effect children later.
 */
#include "game/play/hero/hespin_node.h"

#include "game/play/hero/dragon_eff.h"

#include "game/model/tables/equipment.h"
#include "game/model/user_manager.h"

namespace game {

HespinNode* HespinNode::create(const int& hespin_index) {
  auto* node = new HespinNode();
  if (!node->init(hespin_index)) {
    // Not yet handed to the autorelease pool, a node that failed to start has to be deleted here.
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool HespinNode::init(const int& hespin_index) {
  if (!Node::init()) return false;
  // Screens that show several heroes tell them apart by their index.
  setTag(hespin_index);
  auto& user = *UserManager::GetInstance();
  const std::string skeleton = user.GetHespinCostumeFile(hespin_index, false);
  const std::string atlas = user.GetHespinAtlasFile(hespin_index, false);
  skeleton_ = engine::SkeletonAnimation::create(skeleton, atlas, 1.0f);
  skeleton_->setAnimation(0, "idle", true);
  weapon_idx_ = user.equip_weapon_;
  // An index outside the weapon table, such as -1, keeps the skeleton's initial skin.
  if (weapon_idx_ >= 0 && weapon_idx_ < kWeaponCount) skeleton_->setSkin(std::string(g_weapon_data[weapon_idx_].skin));
  addChild(skeleton_);
  dragon_eff_ = std::make_unique<GameSpn>("spine_effect/effect_dragon.json", "spine_effect/effect_dragon.atlas");
  if (dragon_eff_->node()) addChild(dragon_eff_->node());
  return true;
}

void HespinNode::MotionEffectLoad(int hespin_index) {
  // Removing by name first lets a repeated call replace the effects instead of stacking them.
  removeChildByName("DragonEff");
  removeChildByName("DragonAttEff");
  auto* effects = DragonEff::create();
  effects->CreateSpine(hespin_index);
  addChild(effects, 0, "DragonEff");
  auto* attack = DragonAttEff::create();
  attack->CreateSpine(hespin_index);
  addChild(attack, 0, "DragonAttEff");
}

}  // namespace game
