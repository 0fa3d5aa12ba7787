// The screen between the run preparation and the play scene: a loading picture and a bar that fills for about a
// second while the run's start request goes out, then a fade into the run. A server error stops it with a message.
#pragma once

#include "engine/scene/scene.h"
#include "game/ui/base_layer.h"

namespace engine {
class LoadingBar;
}

namespace game {

class GameLoadingLayer final : public BaseLayer {
 public:
  enum State { kFilling = 0, kLeaving = 1 };
  static constexpr float kFillTime = 1.0f;  // seconds before the play scene is entered
  static constexpr float kFadeTime = 1.5f;
  static constexpr int kPictures = 5;

  // A scene holding a new loading layer, or null.
  static engine::Scene* create();
  static GameLoadingLayer* createLayer() { return engine::Create<GameLoadingLayer>(); }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void update(float dt) override;
  void OnStartAnswered();

  float BarPercent() const;
  bool halted() const { return halted_; }

 private:
  engine::LoadingBar* loading_bar_ = nullptr;
  bool halted_ = false;
};

}  // namespace game
