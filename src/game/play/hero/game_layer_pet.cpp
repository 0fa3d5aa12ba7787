// The hero's pet in play.
#include "game/play/game_layer.h"

namespace game {

void GameLayer::UpdatePet(const float& /*dt*/) {}

void GameLayer::PetAttack() {}

}  // namespace game
