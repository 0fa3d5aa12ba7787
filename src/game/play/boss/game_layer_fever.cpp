// The fever after the boss is beaten: the course freezes out of sight, the hero flies up swinging his weapon while
// the retreating boss bursts for three seconds, and the defeat counts toward the stage's target.
#include "engine/action/actions.h"
#include "game/model/game_manager.h"
#include "game/model/random.h"
#include "game/model/tables/equipment.h"
#include "game/model/user_manager.h"
#include "game/play/boss/boss_kinds.h"
#include "game/play/objects/object_pass.h"
#include "game/prelude.h"

namespace game {
namespace {

constexpr int kFeverMs = 3000;
constexpr float kFeverFreeze = 3003;
constexpr int kBurstMs = 200;
constexpr int kEffectBomb = 13;
constexpr int kEffectZ = 6;
constexpr float kBossY = 140;

}  // namespace

void GameLayer::SetFeverMode() {
  BossRecord& b = boss_state_;
  GameObject& boss = *boss_;
  const int dir = scroll_.map_dir_;
  b.boss_kill_count_ += 1;
  GameManager::GetInstance()->fever_cnt_ += 1;
  b.fever_ms_ = kFeverMs;
  PauseObjects(kFeverFreeze, false);
  hero_.player_state_ = PLAYER_STATE_FEVER;
  b.boss_fx_ms_ = 0;

  boss.pos_x_ = b.target_x_ = b.home_x_ + kCameraX;
  boss.pos_y_ = b.target_y_ = kBossY;
  if (SkeletonAnimation* skeleton = boss.skeleton_) {
    skeleton->stopAllActions();
    skeleton->setPosition(boss.pos_x_, boss.pos_y_);
    skeleton->runAction(MoveBy::create(4.0f, {static_cast<float>(700 * dir), 0}));
  }
  boss.state_ = BOSS_STATE_FEVER;
  SetBossAni(BOSS_ANI_FEVER, false);

  if (!hero_node_) return;
  hero_node_->stopAllActions();
  const int weapon = UserManager::GetInstance()->equip_weapon_;
  if (weapon >= 0 && weapon < kWeaponCount)
    SetHespinAni(std::string(g_weapon_data[weapon].attack_ani).c_str(), true, true);
  const float a = hero_.hero_start_x_;
  hero_node_->runAction(Sequence::create(
      MoveTo::create(0.5f, {a - static_cast<float>(100 * dir), 360}),
      MoveTo::create(static_cast<float>(b.fever_ms_ / 1000), {a - static_cast<float>(500 * dir), 260})));
}

void GameLayer::UpdateFever(const float& dt) {
  BossRecord& b = boss_state_;
  const GameObject& boss = *boss_;
  b.fever_ms_ = static_cast<int>(static_cast<float>(b.fever_ms_) - dt * 1000);
  b.boss_fx_ms_ = static_cast<int>(static_cast<float>(b.boss_fx_ms_) + dt * 1000);
  if (b.boss_fx_ms_ > kBurstMs) {
    b.boss_fx_ms_ -= kBurstMs;
    const auto bx = boss.pos_x_ - static_cast<float>(RandInt(100, 500));
    const auto by = boss.pos_y_ + static_cast<float>(RandInt(100, 500));
    SetEffect(kEffectBomb, bx, by, kEffectZ, false, 1, false);
  }
  if (b.fever_ms_ >= 1) return;
  hero_.player_state_ = PLAYER_STATE_FEVER_END;
  // A battle that needs a further defeat goes on; otherwise the clear check ends the run where the hero hangs.
  if (b.boss_kill_count_ < b.stage_target_) EndFeverMode();
}

void GameLayer::EndFeverMode() {
  hero_.player_state_ = PLAYER_STATE_FEVER_END;
  ResumeObjects();
  SetBossAni(BOSS_ANI_IDLE, true);
  GameObject& boss = *boss_;
  boss.state_ = BOSS_STATE_FOLLOW;
  boss.hp_ = boss.max_hp_;
  if (GameManager::GetInstance()->cur_stage_.stage_type == STAGE_TYPE_BOSS_BATTLE && boss.skeleton_)
    boss.skeleton_->setScaleX(-1);
  SetZoomOut(scroll_.zoom_target_, 0.7f);
  if (hero_node_ && hero_node_->skeleton_) hero_node_->skeleton_->setScaleX(1);
  JumpStart();
}

}  // namespace game
