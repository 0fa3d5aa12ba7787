// The boss: its set-up, chase, animations and attacks.
#include "game/play/game_layer.h"

namespace game {

void GameLayer::SetBoss(bool /*first*/) {}

void GameLayer::UpdateBoss(const float& /*dt*/) {}

void GameLayer::SetBossAni(int /*index*/, bool /*loop*/) {}

void GameLayer::SetBossTx() {}

void GameLayer::SetBossAttackBack() {}

void GameLayer::SetBossDialog(engine::Node* /*dialog*/) {}

void GameLayer::SetBossAttack(bool /*safe*/) {}

void GameLayer::DivideBossTargetObject(GameObject* /*floor*/) {}

void GameLayer::DivideRandomFloor(GameObject* /*floor*/) {}

void GameLayer::ShootSuri(int /*a*/, int /*b*/, int /*c*/) {}

void GameLayer::ShootDragonAttEff(int /*a*/, int /*b*/, int /*level*/) {}

void GameLayer::UpdateFever(const float& /*dt*/) {}

}  // namespace game
