// The screens that the lobby opens, by folder. Each folder adds its screens here as it arrives.
#include "engine/app/director.h"
#include "game/app/screen_links.h"
#include "game/collection/artifact_slot.h"
#include "game/endless/endless_interim_popups.h"
#include "game/endless/menu_endless_mode.h"
#include "game/endless/menu_event_dungeon.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_main.h"
#include "game/lobby/menu_scene.h"
#include "game/play/game_layer.h"
#include "game/play/play_screens.h"
#include "game/play_ui/run_screens.h"
#include "game/shop/menu_sale_shop.h"
#include "game/shop/menu_shop_main.h"
#include "game/stages/menu_ready.h"
#include "game/stages/menu_stage_mode.h"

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
  screens.menus[MENU_ENDLESS_MODE] = [] { return static_cast<BaseMenuLayer*>(MenuEndlessMode::createForMenuMap()); };
  screens.menus[MENU_EVENT_DUNGEON] = [] { return static_cast<BaseMenuLayer*>(MenuEventDungeon::createForMenuMap()); };
  if (!GetRunScreens().menu_scene) {
    GetRunScreens().menu_scene = [] { return static_cast<engine::Scene*>(MenuScene::create()); };
  }
  GetRunScreens().endless_end = [] { return static_cast<BasePopupLayer*>(EndlessInterimFindingsEndPopup::create()); };
  SetSectionResultOpener([](GameLayer& layer) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    EndlessInterimFindingsPopup* popup = scene ? EndlessInterimFindingsPopup::create(layer) : nullptr;
    if (!popup) return false;
    scene->addChild(popup, 1);
    popup->InfoRefresh();
    return true;
  });
}

}  // namespace game
