// The hero's charge, jump and fall, and the judgement of his landings.
#include "game/play/game_layer.h"

namespace game {

void GameLayer::SetJumpTime(int /*ms*/, bool /*spring*/) {}

void GameLayer::UpdateJumpUI() {}

void GameLayer::Jump() {}

void GameLayer::JumpStart() {}

void GameLayer::JumpDown() {}

void GameLayer::FreeFalling() {}

void GameLayer::PressureFalling() {}

void GameLayer::DoFloorContact(GameObject* /*floor*/, const engine::Rect& /*box*/) {}

void GameLayer::CheckRank(const engine::Rect& /*box*/) {}

void GameLayer::CheckSweep() {}

void GameLayer::CheckCollisionJumpGuide(GameObject* /*object*/) {}

void GameLayer::ResetJumpguideContact() { guide_contact_.fill(false); }

void GameLayer::SetHespinAni(const char* /*name*/, bool /*loop*/, bool /*mirror*/) {}

void GameLayer::SetPlayerDir(int /*d*/) {}

void GameLayer::CallChangePlayerState_Step_On(engine::Node* /*node*/) {}

void GameLayer::CallPlayerActionScr(engine::Node* /*node*/) {}

engine::Vec2 GameLayer::GuideTarget() const { return {}; }

}  // namespace game
