/*
 * Gives the plain heads-up display and holds two replaceable hooks, one that makes the display and
 * one that opens a section's result. The setters overwrite a hook, and an empty one falls back:
 * CreateGameInterface makes the plain display, and OpenSectionResult returns false.
 */
#include "game/play/play_screens.h"

#include "engine/app/director.h"
#include "game/model/game_manager.h"
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"

namespace game {
namespace {

// A local static is built on the first call, so a setter run during another file's static
// initialisation still finds it constructed.
InterfaceFactory& Factory() {
  static InterfaceFactory factory;
  return factory;
}

SectionResultOpener& Opener() {
  static SectionResultOpener opener;
  return opener;
}

}  // namespace

void SetSectionResultOpener(SectionResultOpener opener) { Opener() = std::move(opener); }

bool OpenSectionResult(GameLayer& layer) { return Opener() && Opener()(layer); }

GameUserInterface* GameUserInterface::create() { return engine::Create<GameUserInterface>(); }

void GameUserInterface::GamePause(bool on) {
  if (!on || !UserManager::GetInstance()->run_in_play_) return;
  engine::Director::getInstance()->pause();
  GameManager::GetInstance()->set_pause(true);
}

void GameUserInterface::ShowGameOver() { game_over_shown_ = true; }

void GameUserInterface::HideGameOver() { game_over_shown_ = false; }

void GameUserInterface::ShowClear(bool /*at_goal*/) {}

void GameUserInterface::SetJumpWarning(bool on) { jump_warning_on_ = on; }

void GameUserInterface::SetBossWarning(bool on) { boss_warning_on_ = on; }

void GameUserInterface::OpenRevivePopup(GameLayer& layer) {
  engine::Director::getInstance()->resume();
  GameManager::GetInstance()->set_pause(false);
  layer.GameOver();
}

// A failed stage run with an interstitial up is paused here instead of restarting; a cleared or
// endless run gets no step at all.
void GameUserInterface::OnRunEndAnswered(GameLayer& layer, bool cleared) {
  auto& run = *GameManager::GetInstance();
  if (!cleared && run.game_mode_ != GAME_MODE_ENDLESS) {
    if (run.interstitial_up_) {
      engine::Director::getInstance()->pause();
      run.set_pause(true);
      return;
    }
    layer.AgainGame();
  }
}

void SetInterfaceFactory(InterfaceFactory factory) { Factory() = std::move(factory); }

GameUserInterface* CreateGameInterface() { return Factory() ? Factory()() : GameUserInterface::create(); }

}  // namespace game
