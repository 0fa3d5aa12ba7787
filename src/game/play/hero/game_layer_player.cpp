// The hero's per-frame update: timers, stamina, the boss's chase, the clear check and the deaths; damage,
// healing and scoring.
#include "game/play/game_layer.h"

namespace game {

void GameLayer::UpdatePlayer(const float& /*dt*/) {}

void GameLayer::ReduceHp(const float& /*dt*/) {}

void GameLayer::ReduceBossDistance(const float& /*dt*/) {}

bool GameLayer::CheckClear() { return false; }

void GameLayer::SetDieType(int type) {
  if (hero_.die_type_ == DIE_NONE) hero_.die_type_ = type;
}

void GameLayer::SetPreDying(const float& /*delay*/) {}

void GameLayer::SetPreDying2(const float& /*unused*/) {}

void GameLayer::PlayerDamaged(const int& /*damage*/) {}

void GameLayer::SetHespinSuperTimeBlink(float t) { hero_.trans_hit_time_ = t; }

void GameLayer::AddStamina(float /*v*/) {}

void GameLayer::SetAutoHeal() {}

void GameLayer::AddCoin(int /*n*/) {}

void GameLayer::AddScore(int /*n*/) {}

void GameLayer::AddJelly(int /*n*/) {}

void GameLayer::ReduceScore() {}

}  // namespace game
