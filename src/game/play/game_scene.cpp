#include "game/play/game_scene.h"

#include "game/model/game_manager.h"
#include "game/play/game_bg.h"
#include "game/play/game_layer.h"
#include "game/play/play_screens.h"

namespace game {

GameScene::~GameScene() {
  // The globals name this scene's nodes only; a newer run's scene may already have taken them.
  for (const auto& child : getChildren()) {
    if (child.get() == g_gamebg) g_gamebg = nullptr;
    if (child.get() == g_gamelayer) g_gamelayer = nullptr;
    if (child.get() == g_interface) g_interface = nullptr;
  }
}

bool GameScene::init() {
  if (!Scene::init()) return false;
  // Nothing of an earlier run is reachable while this one builds.
  g_gamelayer = nullptr;
  g_interface = nullptr;
  auto* background = GameBG::create();
  if (!background) return false;
  g_gamebg = background;
  addChild(background);

  GameManager::GetInstance()->in_run_ = true;
  auto* layer = GameLayer::create();
  if (!layer) return false;
  g_gamelayer = layer;
  addChild(layer);
  layer->PlayStageBGM();

  auto* display = CreateGameInterface();
  if (!display) return false;
  g_interface = display;
  addChild(display);
  return true;
}

}  // namespace game
