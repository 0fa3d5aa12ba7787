// explore: opens the exploration screen over the lobby, as the lobby's button for it will once the lobby has one.
#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "game/collection/explore/explore_popup.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_scene.h"
#include "game/model/user_manager.h"
#include "game/ui/base_popup_layer.h"

namespace desktop::drive {
namespace {

Failure Explore(Driver& driver, const Args& /*args*/) {
  if (!game::MenuScene::Current() || game::UserManager::GetInstance()->menu_index_ != game::MENU_MAIN)
    return "not on the lobby (run `lobby` first)";
  game::ExplorePopup* screen = game::ExplorePopup::create();
  if (!screen) return "the exploration screen could not be made";
  game::MenuScene::AddPopupLayer(screen, game::kSoundPopupOpen);
  driver.Step();
  return std::nullopt;
}

}  // namespace

void AddScreenCommands(CommandTable& table) { table.Add({"explore", "explore", 0, 0, Explore}); }

}  // namespace desktop::drive
