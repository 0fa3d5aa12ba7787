// The hero's pet in play: it trails the hero, and on an air tap dashes onto him and spins with him.
#include "engine/action/actions.h"
#include "game/play/game_layer.h"
#include "game/prelude.h"

namespace game {
namespace {

constexpr float kTrailX = 180;      // behind the hero
constexpr float kTrailY = 180;      // above him
constexpr float kSpeedX = 300;      // px per second
constexpr float kSpeedY = 400;      //
constexpr float kAttackMs = 300;    // the spin lasts this long
constexpr float kReturnStep = 150;  // it trails back from up and behind where it spun
constexpr int kSpinZ = 2;
constexpr char kSpinSkeleton[] = "spine_effect/effect_spin.json";
constexpr char kSpinAtlas[] = "spine_effect/effect_1.atlas";

// `from` moved towards `to` by at most `step`, stopping on it.
float Approach(float from, float to, float step) {
  if (from < to) return std::min(from + step, to);
  return std::max(from - step, to);
}

}  // namespace

void GameLayer::UpdatePet(const float& dt) {
  if (!pet_skel_) return;
  GameObject& pet = *pet_;
  if (pet.state_ == PET_STATE_FOLLOW) {
    pet_skel_->setPosition(pet.getPosition());
    const Vec2 hero = hero_.hero_pos_;
    const auto target_x = static_cast<float>(static_cast<int>(hero.x - static_cast<float>(scroll_.map_dir_) * kTrailX));
    const float target_y = hero.y + kTrailY;
    pet.setPosition(Approach(pet.getPositionX(), target_x, dt * kSpeedX),
                    Approach(pet.getPositionY(), target_y, dt * kSpeedY));
    return;
  }
  if (pet.state_ != PET_STATE_ATTACK) return;
  pet_state_.pet_attack_time_ += dt * 1000;
  if (pet_state_.pet_attack_time_ <= kAttackMs) return;
  pet.state_ = PET_STATE_FOLLOW;
  pet_skel_->setAnimation(0, "idle", true);
  pet.setPosition(pet_skel_->getPositionX() - kReturnStep, pet_skel_->getPositionY() + kReturnStep);
}

void GameLayer::PetAttack() {
  if (!pet_skel_) return;
  pet_->state_ = PET_STATE_ATTACK;
  pet_state_.pet_attack_time_ = 0;
  pet_skel_->stopAllActions();
  pet_skel_->setPosition(hero_.hero_pos_);
  pet_skel_->setAnimation(0, "spin", false);
  auto spin = std::make_unique<GameSpn>(kSpinSkeleton, kSpinAtlas);
  if (SkeletonAnimation* node = spin->node()) {
    addChild(node, kSpinZ);
    spin->setCallbackCompleteVisible();
    node->setBlendMode(BlendMode::kAdditive);
    node->setPosition(pet_skel_->getPosition());
    spin->setAni(0, costume_.hero_spin_ani_, false);
    effect_list_.push_back(std::move(spin));
  }
  SetStateByEffect("attack");
}

}  // namespace game
