// The play layer's core: construction, the start of a run and its intro, and the frame loop.
#include "game/play/game_layer.h"

#include "game/play/game_bg.h"
#include "game/play/play_screens.h"

namespace game {

GameBG* g_gamebg = nullptr;
GameLayer* g_gamelayer = nullptr;
GameUserInterface* g_interface = nullptr;

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() = default;

bool GameLayer::init() { return Layer::init(); }

void GameLayer::onEnterTransitionDidFinish() { Layer::onEnterTransitionDidFinish(); }

void GameLayer::update(float dt) { layer_time_ += dt; }

void GameLayer::SetLayerState(int state) {
  layer_state_ = state;
  layer_time_ = 0;
}

void GameLayer::SetPlayer() {}

void GameLayer::SetStartPosition() {}

void GameLayer::PositionAdjust() {}

void GameLayer::SetPlayerType(int /*type*/) {}

}  // namespace game
