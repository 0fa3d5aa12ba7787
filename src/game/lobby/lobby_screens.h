// The screens of other folders that the lobby opens: the prebuilt menus that the loading scene builds, and the popups
// that the lobby, its top bar and the menu scene show. Each folder's screens are filled in at start-up by the
// application (game/app/screen_registry.cpp); a slot that is still empty makes its button do nothing, logged.
#pragma once

#include <functional>
#include <map>

#include "engine/scene/node.h"
#include "game/lobby/base_menu_layer.h"
#include "game/model/goods.h"
#include "game/ui/base_popup_layer.h"

namespace game {

// The key of the cached achievement popup in the player model's popup map.
inline constexpr int kAchievementPopupKey = 10000;

struct LobbyScreens {
  // Menu id -> a new menu layer with one reference of its own for the menu map (not autoreleased), or null.
  std::map<int, std::function<BaseMenuLayer*()>> menus;

  std::function<BasePopupLayer*()> achievement;    // cached by the loading scene
  std::function<BasePopupLayer*()> artifact_slot;  // the treasure screen
  std::function<BasePopupLayer*()> mail;
  std::function<BasePopupLayer*()> options;
  std::function<BasePopupLayer*()> profile;
  // Asks to connect the game-service account before its lists can open.
  std::function<BasePopupLayer*()> google_login;
  // The attendance calendar; with a reward, the reward of today is shown on it.
  std::function<BasePopupLayer*(const _stRewardData* reward)> attendance;
  // The advertisement gift box, with the answer of the advertisement-limit check.
  std::function<BasePopupLayer*(bool daily_limit, bool cooltime_running, int cooltime)> gift_box;
  // The opening cartoon that the title replays, and the tutorial overlay of the lobby scene.
  std::function<engine::Node*()> opening;
  std::function<engine::Node*()> tutorial_overlay;
  // Refreshes the cached achievement popup's list before it is shown.
  std::function<void(BasePopupLayer* popup)> refresh_achievements;
};

LobbyScreens& GetLobbyScreens();

// Shows the popup that `make` gives on the running scene, dimmed or not; logs when the slot is empty.
void OpenLobbyPopup(const std::function<BasePopupLayer*()>& make, bool dimmed, int sound);

}  // namespace game
