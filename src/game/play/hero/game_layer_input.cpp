// The play layer's touch input, the space key forwarded by the display, and the camera.
#include "game/play/game_layer.h"

namespace game {

bool GameLayer::OnTouchBegan(engine::Touch* /*touch*/, engine::Node* /*target*/) { return false; }

void GameLayer::OnTouchMoved(engine::Touch* /*touch*/, engine::Node* /*target*/) {}

void GameLayer::OnTouchEnded(engine::Touch* /*touch*/, engine::Node* /*target*/) {}

void GameLayer::TouchBeganFunc() {}

void GameLayer::TouchEndFunc() {}

void GameLayer::CheckViewPoint() {}

void GameLayer::CheckViewPointHorizon() {}

void GameLayer::AdjustObjects(const float& /*dt*/) {}

int GameLayer::GetElapsedTime() { return 0; }

}  // namespace game
