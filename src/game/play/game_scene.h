// The scene of a run: the background, the play layer and the heads-up display, in that order, each published in
// its global for as long as the scene lives.
#pragma once

#include "engine/scene/scene.h"

namespace game {

class GameScene final : public engine::Scene {
 public:
  static GameScene* create() { return engine::Create<GameScene>(); }
  ~GameScene() override;
  bool init() override;
};

}  // namespace game
