/*
 * Gives the popups of a run their shared moves: pausing the director together with the run's flag,
 * placing a popup on the running scene, and fading to the menus. What lies in other folders is
 * reached through the slots of one static RunScreens table. The slots called here are tested
 * first, because calling an empty std::function throws.
 */
#include "game/play_ui/run_screens.h"

#include <fmt/format.h>

#include "engine/action/transform_actions.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/scene/transition.h"
#include "game/model/game_manager.h"
#include "game/play/play_screens.h"
#include "game/play_ui/game_hud.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"

namespace game {
namespace {

constexpr float kLeaveFadeSeconds = 0.3f;
constexpr float kGrowFrom = 0.1f;
constexpr float kGrowSeconds = 0.1f;

}  // namespace

RunScreens& GetRunScreens() {
  static RunScreens screens;
  return screens;
}

void InstallRunScreens() {
  SetInterfaceFactory([] { return static_cast<GameUserInterface*>(GameHud::create()); });
}

void PauseRun() {
  engine::Director::getInstance()->pause();
  GameManager::GetInstance()->set_pause(true);
}

void ResumeRun() {
  engine::Director::getInstance()->resume();
  GameManager::GetInstance()->set_pause(false);
}

void AddPopupOnScene(BaseLayer* popup, int sound, bool dimmed) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!popup || !scene) return;
  if (sound >= 1) SoundManager::GetInstance()->PlayEffect(sound);
  if (dimmed) AddOwnedDim(scene, kPopupOnSceneZ, popup);
  scene->addChild(popup, kPopupOnSceneZ, kPopupTag);
  // Only a dimmed popup grows, from a tenth of its size to full in 0.1 s; the others stand at full
  // size at once.
  if (!dimmed) return;
  popup->setScale(kGrowFrom);
  popup->runAction(engine::ScaleTo::create(kGrowSeconds, 1.0f));
}

void ShowUnable(engine::Node* parent, const char* text, int z, bool dimmed) {
  if (!parent) return;
  auto& make = GetRunScreens().unable_popup;
  BasePopupLayer* popup = make ? make(text, 0) : nullptr;
  // A filled slot that returns null ends here too. The message box ignores `z` and `dimmed`.
  if (!popup) return AddMsgBox(parent, text, MSGBOX_CLOSE);
  if (dimmed) {
    SoundManager::GetInstance()->PlayEffect(kSoundSmallPopupOpen);
    AddOwnedDim(parent, z, popup);
  }
  parent->addChild(popup, z, kPopupTag);
}

// The remainder by 100001 includes both ends: a draw of 250003 gives 50001.
int RollChance() { return GameManager::GetInstance()->random().NextInt31() % 100001; }

void LeaveForMenus(int next_menu) {
  // Stored before the scene is made, because the new scene builds its menus from this code.
  GameManager::GetInstance()->m_NextMenu = next_menu;
  SoundManager::GetInstance()->PlayEffect(kSoundMenuButton);
  auto* director = engine::Director::getInstance();
  director->resume();
  auto& make = GetRunScreens().menu_scene;
  engine::Scene* menus = make ? make() : nullptr;
  if (!menus) {
    engine::Warn(fmt::format("no menu scene to leave the run for (return code {})", next_menu));
    return;
  }
  director->replaceScene(engine::TransitionFade::create(kLeaveFadeSeconds, menus, engine::Color3B::kWhite));
}

}  // namespace game
