// The tutorial played inside the first stages.
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"

namespace game {

void GameLayer::UpdateTutorial(const float& /*dt*/) {}

void GameLayer::CheckPopTuto() { hero_.pop_tuto_tried_ = true; }

void GameLayer::SetPauseTuto(bool on) { UserManager::GetInstance()->tuto_pause_ = on; }

void GameLayer::PlayTutoAni(int /*n*/) {}

}  // namespace game
