// Abilities in play: the run's passive values, the triggers that fire abilities, timed abilities.
#include "game/model/game_manager.h"
#include "game/play/game_layer.h"

namespace game {

void GameLayer::SetGameAbilities() {}

void GameLayer::ActionAbility(const int& /*trigger*/) {}

void GameLayer::UpdateAbilityTimeAct(const float& /*dt*/) {}

void GameLayer::UpdateAbilityEffect(const float& /*dt*/) {}

float GameLayer::PassiveValue(int ability_id) const {
  return GameManager::GetInstance()->getGameAbilityData(ability_id);
}

void GameLayer::SetMagnet(int ms) { hero_.magnet_ms_ = ms; }

void GameLayer::GetRandomBox() {}

}  // namespace game
