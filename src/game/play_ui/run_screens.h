// The run's screens: what they open of the other screen folders (the menu scene, the shared notices, the level-up,
// achievement and purchase popups, the tutorial overlay, the hero card), the common moves of every in-run popup
// (pause and resume the run, show a popup on the running scene, leave for the menus), and the installation of the
// heads-up display into the play scene.
//
// The other folders fill the slots at start-up; an empty slot falls back to what the UI kit offers (a message box for
// a notice) or, where there is nothing to fall back to, logs and does nothing.
#pragma once

#include <functional>

#include "engine/scene/scene.h"
#include "game/model/goods.h"
#include "game/ui/base_popup_layer.h"

namespace game {

// Sounds of the run's screens, beside the popup protocol's own (kSoundClose, kSoundPopupOpen...).
inline constexpr int kSoundTap = 9;
inline constexpr int kSoundMenuButton = 12;
inline constexpr int kSoundReward = 19;
inline constexpr int kSoundStar = 26;
inline constexpr int kSoundStamp = 27;

struct RunScreens {
  // A new menu scene, which rebuilds its menus from the return code in GameManager.
  std::function<engine::Scene*()> menu_scene;
  // Shows menu `id` on the running menu scene.
  std::function<void(int id)> push_menu;
  // The one-button refusal notice.
  std::function<BasePopupLayer*(const char* text, int variant)> unable_popup;
  // The shortage popup of the run preparation (kind 2: no endless ticket).
  std::function<BasePopupLayer*(int kind)> ready_not_enough;
  std::function<BasePopupLayer*(int level_from, int level_to)> level_up;
  std::function<BasePopupLayer*()> new_achievement;
  // The tutorial overlay of the play scene and of the result screen.
  std::function<engine::Node*()> tutorial_layer;
  // The card of hero `hero` as the result shows it.
  std::function<engine::Node*(int hero)> hero_card;
  // The endless run's final popup.
  std::function<BasePopupLayer*()> endless_end;
  // The result popup of one reward; kind 1 is a reward without a purchase.
  std::function<BasePopupLayer*(const _stRewardData& reward, int kind)> shop_buy_complete;
  // Icons of a material or an artifact table row.
  std::function<engine::Node*(int row)> material_icon;
  std::function<engine::Node*(int row)> artifact_icon;
};

RunScreens& GetRunScreens();

// Makes the play scene build this folder's heads-up display.
void InstallRunScreens();

// --- What every in-run popup does.
// Pauses the engine's director and sets the run's pause flag.
void PauseRun();
// Resumes both.
void ResumeRun();
// Shows `popup` on the running scene at z 18 with tag 18, playing `sound` when it is 1 or more; `dimmed` puts a
// half-black cover under it that goes with it.
void AddPopupOnScene(BaseLayer* popup, int sound, bool dimmed = false);
// The refusal notice with `text` on `parent` at `z`, dimmed when `dimmed`; a message box when no notice is linked.
void ShowUnable(engine::Node* parent, const char* text, int z, bool dimmed = false);
// A roll in 0..100000 from the run's generator, for the chances that the screens give in hundred-thousandths.
int RollChance();
// Stores `next_menu` as the return code, resumes the director and fades to a new menu scene in 0.3 s through white.
void LeaveForMenus(int next_menu);

}  // namespace game
