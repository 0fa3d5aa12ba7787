// The end of a run: the clear, the dying decision with its rescues and the revive offer, the game over, the
// result with its end request, and the restart in place.
#include "game/play/game_layer.h"

namespace game {

void GameLayer::SetClear() {}

void GameLayer::ClearJump() {}

void GameLayer::SetDying() {}

void GameLayer::CallCheckRevivePopup(engine::Node* /*node*/) {}

void GameLayer::ReviveReady() {}

void GameLayer::CallRevivePos(engine::Node* /*node*/) { Revive(); }

void GameLayer::Revive() {}

void GameLayer::FreeReviveFalling() {}

void GameLayer::GameOver() {}

void GameLayer::SetResult(bool /*cleared*/) {}

void GameLayer::AgainGame() {}

void GameLayer::OnStartAnswered() {}

void GameLayer::OnEndAnswered(bool /*cleared*/) {}

}  // namespace game
