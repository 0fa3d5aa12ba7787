/*
 * Shows a hero made for the costume passed to SetCard and hangs a looping glow on its skeleton.
 * Set-up only records a costume, so the card stays empty until SetCard runs. The glow is looked up
 * from the hero equipped in the user manager, not from the costume shown.
 */
#include "game/lobby/equip_hespin_node.h"

#include "engine/skeleton/skeleton_animation.h"
#include "game/model/tables/effects.h"
#include "game/model/tables/equipment.h"
#include "game/model/user_manager.h"
#include "game/play/hero/hespin_node.h"

namespace game {
namespace {

constexpr engine::Vec2 kHeroAt{170, 70};
constexpr float kHeroTimeScale = 0.7f;
constexpr int kNoEffect = -1;
constexpr int kAuraZ = 1;

}  // namespace

bool EquipHespinNode::init(const int& costume) {
  if (!Node::init()) return false;
  costume_id_ = costume;
  return true;
}

void EquipHespinNode::SetCard(const int& costume, const int& value) {
  card_costume_ = costume;
  card_value_ = value;
  if (hespin_) hespin_->removeFromParent();
  hespin_ = HespinNode::create(costume);
  if (!hespin_) return;
  hespin_->setPosition(kHeroAt);
  hespin_->SetTimeScale(kHeroTimeScale);
  addChild(hespin_);

  const int equipped = UserManager::GetInstance()->equip_hespin_;
  // The value indexes g_hespin_data below, so one outside the table leaves the hero without a
  // glow.
  if (equipped < 0 || equipped >= kHespinCount) return;
  const _stHespinData& hero = g_hespin_data[equipped];
  const int aura = hero.effect_ids[0];
  const _stSpineEffectData* effect = aura == kNoEffect ? nullptr : FindSpineEffect(aura);
  engine::SkeletonAnimation* skeleton = hespin_->skeleton_;
  if (!effect || !skeleton) return;
  if (auto* glow = engine::SkeletonAnimation::create(hero.effect_skeleton, hero.effect_atlas)) {
    glow->setAnimation(0, std::string(effect->ani), true);
    // As a child of the skeleton the glow follows the hero's position and scale.
    skeleton->addChild(glow, kAuraZ);
  }
}

}  // namespace game
