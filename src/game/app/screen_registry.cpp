// The screens that the lobby opens, by folder. Each folder adds its screens here as it arrives.
#include "game/app/screen_links.h"
#include "game/collection/artifact_slot.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_main.h"

namespace game {

void RegisterLobbyScreens(LobbyScreens& screens) {
  screens.menus[MENU_MAIN] = [] { return static_cast<BaseMenuLayer*>(MenuMain::CreateForMenuMap()); };
  screens.artifact_slot = [] { return static_cast<BasePopupLayer*>(ArtifactSlot::create()); };
}

}  // namespace game
