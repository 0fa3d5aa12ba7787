/*
 * Loads one layout page and, when its start button is released, switches the game manager to the
 * event dungeon and fades through white to the loading layer's scene. The stage data and the game
 * mode are set before InitGame runs, so the new game is initialised with both in place. If no
 * loading scene can be made, the menu stays on screen.
 */
#include "game/endless/menu_event_dungeon.h"

#include "engine/app/director.h"
#include "engine/scene/transition.h"
#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/tables/text_keys.h"
#include "game/play/game_loading_layer.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {

MenuEventDungeon* MenuEventDungeon::createForMenuMap() {
  auto* menu = new MenuEventDungeon();
  if (!menu->init()) {
    // Nobody else holds a menu that failed to set up, so it is deleted directly; on success the
    // creation reference passes to the caller.
    delete menu;
    return nullptr;
  }
  return menu;
}

bool MenuEventDungeon::init() {
  if (!BaseMenuLayer::init("")) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree, 0, "Base");
  AddButtonStudio(tree, "bt_02", kStart,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  return true;
}

void MenuEventDungeon::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (type != engine::TouchEventType::kEnded || !node || node->getTag() != kStart) return;
  GameManager& game = *GameManager::GetInstance();
  game.SetEventDungeonStageData(0);
  game.game_mode_ = GAME_MODE_EVENT_DUNGEON;
  game.InitGame();
  engine::Scene* loading = GameLoadingLayer::create();
  if (!loading) return;
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(kFadeSeconds, loading, engine::Color3B::kWhite));
}

}  // namespace game
