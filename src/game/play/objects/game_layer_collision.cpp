// Collision tests between the hero, his weapons and the course.
#include "game/play/game_layer.h"

namespace game {

bool GameLayer::CollisionPlayer(const engine::Rect& /*r*/) { return false; }

bool GameLayer::CollisionPlayerLine(const engine::Rect& /*r*/) { return false; }

bool GameLayer::CollisionPlayerGet(const engine::Rect& /*r*/) { return false; }

bool GameLayer::CollisionPlayerTrans(const engine::Rect& /*r*/) { return false; }

bool GameLayer::CollisionAttackRect(GameObject* /*object*/) { return false; }

bool GameLayer::CollisionFloor(const float& /*x*/, const float& /*y*/) { return false; }

void GameLayer::CheckObjectMagnetMove(GameObject* /*object*/, const float& /*dt*/) {}

void GameLayer::CheckSplashDamage(const float& /*x*/, const float& /*y*/, const int& /*size*/) {}

bool GameLayer::CollisionRacoonSuri(const engine::Rect& /*r*/) { return false; }

}  // namespace game
