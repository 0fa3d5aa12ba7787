// The screens that the lobby and the run open from other folders. Each folder adds its screens here as it arrives.
#include "engine/app/director.h"
#include "game/app/screen_links.h"
#include "game/collection/artifact_catalog.h"
#include "game/collection/artifact_icon.h"
#include "game/collection/artifact_slot.h"
#include "game/collection/material_icon.h"
#include "game/endless/endless_interim_popups.h"
#include "game/endless/menu_endless_mode.h"
#include "game/endless/menu_event_dungeon.h"
#include "game/lobby/level_up_popup.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_main.h"
#include "game/lobby/menu_scene.h"
#include "game/lobby/options/google_login_popups.h"
#include "game/lobby/options/option_popup.h"
#include "game/lobby/options/profile_popup.h"
#include "game/lobby/social/achievement_popup.h"
#include "game/lobby/social/attendance_popup.h"
#include "game/lobby/social/mail_popup.h"
#include "game/lobby/unable_popup.h"
#include "game/model/artifact_mgr.h"
#include "game/play/game_layer.h"
#include "game/play/play_screens.h"
#include "game/play_ui/game_ad_popups.h"
#include "game/play_ui/run_screens.h"
#include "game/shop/menu_sale_shop.h"
#include "game/shop/menu_shop_dragon.h"
#include "game/shop/menu_shop_gear.h"
#include "game/shop/menu_shop_main.h"
#include "game/shop/shop_buy_complete_popup.h"
#include "game/shop/shop_common.h"
#include "game/stages/hero_card.h"
#include "game/stages/menu_ready.h"
#include "game/stages/menu_stage_mode.h"
#include "game/stages/ready_not_enough_popup.h"
#include "game/tutorial/opning_layer.h"
#include "game/tutorial/tutorial_layer.h"

namespace game {

// Fills the lobby's table of factories. Nothing is built here: each lambda builds its screen only
// when the lobby calls it. The entries hand back base pointers, so the lobby can open a screen
// without knowing its class; `menus` is keyed by menu id.
void RegisterLobbyScreens(LobbyScreens& screens) {
  // The upcast needs the full type of the screen, which is why this file includes every screen's
  // header. A static_cast of a null pointer stays null, so a failed create reaches the caller as
  // null and the caller has to check for it.
  screens.menus[MENU_MAIN] = [] { return static_cast<BaseMenuLayer*>(MenuMain::CreateForMenuMap()); };
  screens.menus[MENU_SHOP_MAIN] = [] { return static_cast<BaseMenuLayer*>(MenuShopMain::create(kShopTypePlay, 0)); };
  screens.menus[MENU_SALE_SHOP] = [] { return static_cast<BaseMenuLayer*>(MenuSaleShop::create()); };
  screens.menus[MENU_SHOP_DRAGON] = [] { return static_cast<BaseMenuLayer*>(MenuShopDragon::create()); };
  screens.menus[MENU_SHOP_PET] = [] { return static_cast<BaseMenuLayer*>(MenuShopGear::CreatePetShop()); };
  screens.menus[MENU_SHOP_WEAPON] = [] { return static_cast<BaseMenuLayer*>(MenuShopGear::CreateWeaponShop()); };
  screens.menus[MENU_STAGE_MODE] = [] { return static_cast<BaseMenuLayer*>(MenuStageMode::createForMenuMap()); };
  screens.menus[MENU_READY] = [] {
    return static_cast<BaseMenuLayer*>(MenuReady::createForMenuMap(MenuReady::GameReadyMode{0}));
  };
  screens.artifact_slot = [] { return static_cast<BasePopupLayer*>(ArtifactSlot::create()); };
  screens.menus[MENU_ENDLESS_MODE] = [] { return static_cast<BaseMenuLayer*>(MenuEndlessMode::createForMenuMap()); };
  screens.menus[MENU_EVENT_DUNGEON] = [] { return static_cast<BaseMenuLayer*>(MenuEventDungeon::createForMenuMap()); };
  screens.opening = [] { return static_cast<engine::Node*>(OpningLayer::create()); };
  screens.tutorial_overlay = [] { return static_cast<engine::Node*>(TutorialLayer::create()); };
  screens.mail = [] { return static_cast<BasePopupLayer*>(MailPopup::create()); };
  screens.achievement = [] { return static_cast<BasePopupLayer*>(AchievementPopup::create()); };
  // The caller holds the popup only by its base class, so the type is tested here. Null, or a
  // popup of another class, is left alone.
  screens.refresh_achievements = [](BasePopupLayer* popup) {
    if (auto* achievements = dynamic_cast<AchievementPopup*>(popup)) achievements->RefreshList();
  };
  // `reward` is handed on as it comes, null included; nothing is checked on this side.
  screens.attendance = [](const _stRewardData* reward) {
    return static_cast<BasePopupLayer*>(AttendancePopup::create(reward));
  };
  screens.options = [] { return static_cast<BasePopupLayer*>(OptionPopup::create()); };
  screens.profile = [] { return static_cast<BasePopupLayer*>(ProfilePopup::create()); };
  screens.google_login = [] { return static_cast<BasePopupLayer*>(GoogleLeaderBoard_LoginPopup::create()); };
  // The popup takes its limits after creation, so they are set only when there is a popup. A
  // failed create is passed on as null.
  screens.gift_box = [](bool daily_limit, bool cooltime_running, int cooltime_end) -> BasePopupLayer* {
    GameAd_GiftBoxPopup* popup = GameAd_GiftBoxPopup::create();
    if (popup) popup->setAddRewardCheckInfo(daily_limit, cooltime_running, static_cast<unsigned>(cooltime_end));
    return popup;
  };
  // The run's table holds the same factory under the same name, so a changed signature of
  // LevelUpPopup::create touches both functions.
  screens.level_up = [](int from, int to) { return static_cast<BasePopupLayer*>(LevelUpPopup::create(from, to)); };
}

// Fills the run's table in the same way as the lobby's. It also hands two openers over through
// free functions, SetCatalogItemOpener and SetSectionResultOpener, so a call has effects beyond
// `screens`.
void RegisterRunScreens(RunScreens& screens) {
  // The lobby's table holds this same factory as tutorial_overlay.
  screens.tutorial_layer = [] { return static_cast<engine::Node*>(TutorialLayer::create()); };
  screens.menu_scene = [] { return static_cast<engine::Scene*>(MenuScene::create()); };
  // Works only while a lobby scene is current; otherwise the request is dropped without a sign to
  // the caller.
  screens.push_menu = [](int id) {
    if (MenuScene* lobby = MenuScene::Current()) lobby->PushMenu(id, 0, 0);
  };
  screens.unable_popup = [](const char* text, int variant) {
    return static_cast<BasePopupLayer*>(UnablePopup::create(text, variant));
  };
  screens.ready_not_enough = [](int kind) { return static_cast<BasePopupLayer*>(ReadyNotEnoughPopup::create(kind)); };
  screens.level_up = [](int from, int to) { return static_cast<BasePopupLayer*>(LevelUpPopup::create(from, to)); };
  screens.new_achievement = [] { return static_cast<BasePopupLayer*>(NewAchievePopup::create()); };
  screens.hero_card = [](int hero) { return MakeHeroCard(hero); };
  screens.shop_buy_complete = [](const _stRewardData& reward, int kind) {
    return static_cast<BasePopupLayer*>(ShopBuyCompletePopup::create(reward, kind));
  };
  // The run passes only a row number. The table record is looked up at the time of the call, so
  // ArtifactMgr is not touched while the tables are being filled. The trailing return type does
  // the upcast that static_cast does in the other entries.
  screens.material_icon = [](int row) -> engine::Node* {
    return MaterialIcon::create(ArtifactMgr::GetInstance()->getMaterialGameData(row));
  };
  // Same scheme as material_icon, but `row` counts in the artifact table; the two kinds of row
  // must not be mixed.
  screens.artifact_icon = [](int row) -> engine::Node* {
    return ArtifactIcon::create(ArtifactMgr::GetInstance()->getArtifactGameData(row));
  };
  // The shops' contents lists open a treasure's or material's detail card from the catalogue.
  SetCatalogItemOpener([](int kind, int row) { return static_cast<BaseLayer*>(CatalogItemPop::create(kind, row)); });
  screens.endless_end = [] { return static_cast<BasePopupLayer*>(EndlessInterimFindingsEndPopup::create()); };
  // The section result of an endless run goes on the running scene, under the display.
  SetSectionResultOpener([](GameLayer& layer) {
    // The popup is built only when a scene is running to take it. Without a scene, or when the
    // create fails, the opener returns false, which tells the caller that no result popup is on
    // screen.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    EndlessInterimFindingsPopup* popup = scene ? EndlessInterimFindingsPopup::create(layer) : nullptr;
    if (!popup) return false;
    scene->addChild(popup, 1);
    // Refreshed once it is a child of the scene; the true that follows means the popup is really
    // up.
    popup->InfoRefresh();
    return true;
  });
}

}  // namespace game
