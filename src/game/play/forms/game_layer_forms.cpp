// The transformation forms, their bonus maps and the dash.
#include "game/play/game_layer.h"

namespace game {

void GameLayer::UpdateTransObjects() {}

void GameLayer::ClearTransObjects() {}

void GameLayer::UpdateDash(const float& /*dt*/) {}

void GameLayer::TransPlayer() {}

void GameLayer::TouchFox(float /*x*/, float /*y*/) {}

void GameLayer::TouchGorilla(float /*x*/, float /*y*/) {}

void GameLayer::TouchGorilla(int /*up*/) {}

void GameLayer::SetDash(int ms, int /*keep*/) {
  hero_.dash_time_ = ms;
  hero_.dash_total_ = ms;
}

}  // namespace game
