// The first screen: the game's name on a dark background.
#pragma once

#include "engine/scene/scene.h"

namespace game {

class IntroLayer final : public engine::Layer {
 public:
  // A new scene holding a new intro layer.
  static engine::Scene* createScene();
  static IntroLayer* create() { return engine::Create<IntroLayer>(); }

  bool init() override;
};

}  // namespace game
