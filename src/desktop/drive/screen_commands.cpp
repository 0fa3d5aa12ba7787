// explore: opens the exploration screen over the lobby, as the lobby's button for it will once the lobby has one.
// ability: checks that an ability of the equipment worn reaches the run being played.
#include <fmt/format.h>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "engine/app/director.h"
#include "game/collection/explore/explore_popup.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_scene.h"
#include "game/model/game_manager.h"
#include "game/model/user_manager.h"
#include "game/play/game_scene.h"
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

Failure Ability(Driver& driver, const Args& args) {
  const std::optional<double> id = args.Number(0);
  if (!id || *id < 0 || *id != static_cast<int>(*id)) return "usage: ability ID";
  if (!dynamic_cast<game::GameScene*>(engine::Director::getInstance()->getRunningScene())) return "no run is playing";
  const float value = game::GameManager::GetInstance()->getGameAbilityData(static_cast<int>(*id));
  if (value <= 0) return fmt::format("ability {} is not in play", static_cast<int>(*id));
  driver.out() << fmt::format("ability {}: {:.2f}\n", static_cast<int>(*id), value);
  return std::nullopt;
}

}  // namespace

void AddScreenCommands(CommandTable& table) {
  table.Add({"explore", "explore", 0, 0, Explore});
  table.Add({"ability", "ability ID", 1, 1, Ability});
}

}  // namespace desktop::drive
