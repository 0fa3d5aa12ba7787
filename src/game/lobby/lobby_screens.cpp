/*
 * Keeps one process-wide table of screen makers and puts what a maker returns on the menu scene as
 * a popup; an empty slot or a null popup is only logged.
 */
#include "game/lobby/lobby_screens.h"

#include "engine/base/log.h"
#include "game/lobby/menu_scene.h"

namespace game {

LobbyScreens& GetLobbyScreens() {
  static LobbyScreens screens;
  return screens;
}

void OpenLobbyPopup(const std::function<BasePopupLayer*()>& make, bool dimmed, int sound) {
  BasePopupLayer* popup = make ? make() : nullptr;
  if (!popup) return engine::Log("that screen is not in this build");
  dimmed ? MenuScene::AddPopupLayerBlackBg(popup, sound) : MenuScene::AddPopupLayer(popup, sound);
}

}  // namespace game
