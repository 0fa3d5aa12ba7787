#include "game/app/game_app.h"

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_reader.h"
#include "game/app/screen_links.h"
#include "game/lobby/intro_layer.h"
#include "game/model/game_manager.h"
#include "game/play/game_layer.h"
#include "game/play/play_screens.h"
#include "game/play_ui/run_screens.h"
#include "game/prelude.h"
#include "game/ui/get_string.h"

namespace game {
namespace {

constexpr const char* kWindowTitle = "Torvikan";
constexpr float kFrameZoom = 1.0f;
// The frame interval, as the float the engine is given.
constexpr float kAnimationInterval = 1.0f / 60.0f;

}  // namespace

GameApp::GameApp() {
  // The run-state manager exists before anything else: it seeds the game's randomness.
  ISingleton<GameManager>::GetInstance();
}

GameApp::~GameApp() = default;

void GameApp::setupContextAttributes() {
  View::setContextAttributes({.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8});
}

bool GameApp::onLaunched() {
  if (!getView()) {
    setView(View::create(kWindowTitle, Rect{0, 0, kDesignSize.width, kDesignSize.height}, kFrameZoom));
  }
  getView()->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, ResolutionPolicy::kExactFit);
  setAnimationInterval(kAnimationInterval);
  // Widgets made in code find the theme's font and frames, and layouts their texts.
  LayoutReader::loadTheme();
  LayoutReader::setTextLookup([](int id) { return std::string(GetString(id)); });
  InstallScreenLinks();
  InstallRunScreens();
  Director::getInstance()->runWithScene(IntroLayer::createScene());
  return true;
}

void GameApp::onEnterBackground() {
  Director::getInstance()->stopAnimation();
  // A run in play pauses here, through the heads-up display, unless an advertisement is up.
  if (g_interface && !GameManager::GetInstance()->interstitial_up_) g_interface->GamePause(true);
}

// A paused run stays paused: the player resumes it from the pause layer.
void GameApp::onEnterForeground() { Director::getInstance()->startAnimation(); }

// The application registers itself as the one instance and lives as long as the process.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
extern "C" void zelvan_android_app_init(void* /*env*/) {
  Log("main: zelvan_android_app_init");
  new GameApp();
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

}  // namespace game
