// The game's application object: it opens the 1280 by 720 view, runs the intro, and pauses a run when the game is
// sent to the background.
#pragma once

#include "engine/app/application.h"

namespace game {

class GameApp final : public engine::Application {
 public:
  GameApp();
  ~GameApp() override;

  bool onLaunched() override;
  void onEnterBackground() override;
  void onEnterForeground() override;
  void setupContextAttributes() override;
};

// The game's entry, called once by the platform before the first frame: makes the application object, which lives
// until the process ends. `env` is the platform's and unused.
extern "C" void zelvan_android_app_init(void* env);

}  // namespace game
