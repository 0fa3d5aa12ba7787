// The screens that the lobby opens, by folder. Each folder adds its screens here as it arrives.
#include "game/app/screen_links.h"
#include "game/collection/artifact_slot.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_main.h"
#include "game/lobby/social/achievement_popup.h"
#include "game/lobby/social/attendance_popup.h"
#include "game/lobby/social/mail_popup.h"
#include "game/play_ui/run_screens.h"
#include "game/shop/menu_sale_shop.h"
#include "game/shop/menu_shop_main.h"
#include "game/stages/menu_ready.h"
#include "game/stages/menu_stage_mode.h"
#include "game/play_ui/run_screens.h"
#include "game/tutorial/opning_layer.h"
#include "game/tutorial/tutorial_layer.h"

namespace game {

void RegisterLobbyScreens(LobbyScreens& screens) {
  screens.menus[MENU_MAIN] = [] { return static_cast<BaseMenuLayer*>(MenuMain::CreateForMenuMap()); };
  screens.menus[MENU_SHOP_MAIN] = [] { return static_cast<BaseMenuLayer*>(MenuShopMain::create(kShopTypePlay, 0)); };
  screens.menus[MENU_SALE_SHOP] = [] { return static_cast<BaseMenuLayer*>(MenuSaleShop::create()); };
  screens.menus[MENU_STAGE_MODE] = [] { return static_cast<BaseMenuLayer*>(MenuStageMode::createForMenuMap()); };
  screens.menus[MENU_READY] = [] {
    return static_cast<BaseMenuLayer*>(MenuReady::createForMenuMap(MenuReady::GameReadyMode{0}));
  };
  screens.artifact_slot = [] { return static_cast<BasePopupLayer*>(ArtifactSlot::create()); };
  screens.opening = [] { return static_cast<engine::Node*>(OpningLayer::create()); };
  screens.tutorial_overlay = [] { return static_cast<engine::Node*>(TutorialLayer::create()); };
  GetRunScreens().tutorial_layer = [] { return static_cast<engine::Node*>(TutorialLayer::create()); };
  screens.mail = [] { return static_cast<BasePopupLayer*>(MailPopup::create()); };
  screens.achievement = [] { return static_cast<BasePopupLayer*>(AchievementPopup::create()); };
  screens.refresh_achievements = [](BasePopupLayer* popup) {
    if (auto* achievements = dynamic_cast<AchievementPopup*>(popup)) achievements->RefreshList();
  };
  screens.attendance = [](const _stRewardData* reward) {
    return static_cast<BasePopupLayer*>(AttendancePopup::create(reward));
  };
  GetRunScreens().new_achievement = [] { return static_cast<BasePopupLayer*>(NewAchievePopup::create()); };
}

}  // namespace game
