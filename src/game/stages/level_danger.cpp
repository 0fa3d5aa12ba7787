/*
 * Compares the equipped hero with the stage's recommendation on screen, using one row of grade
 * badges for each, and then routes the player's choice. The figures are read once in init from the
 * user and game managers; the popup keeps no state of its own. Starting anyway resets the game
 * state and fades to the loading scene, while the other two buttons take the popup down.
 */
#include "game/stages/level_danger.h"

#include <algorithm>

#include "engine/app/director.h"
#include "engine/scene/transition.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_scene.h"
#include "game/model/game_manager.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/text_format.h"
#include "game/net/sdk_wrapper.h"
#include "game/play/game_loading_layer.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// The index is the grade, so the order must stay from lowest to highest.
constexpr const char* kGrades[] = {"class_c", "class_b", "class_a", "class_s", "class_ss"};

// Shows, of the five badges "<prefix>class_c".."class_ss", only the one of `grade` (4 and 5 share the last).
void ShowGrade(engine::Node* tree, const char* prefix, int grade) {
  // With grade 5, shown is 4 and class_ss lights up; a negative grade falls back to class_c.
  const int shown = std::clamp(grade, 0, 4);
  for (int i = 0; i < 5; ++i)
    if (engine::Node* badge = tree->getChildByName(FormatText("%s%s", prefix, kGrades[i])))
      badge->setVisible(i == shown);
}

}  // namespace

bool LevelDanger::init() {
  if (!BasePopupLayer::init()) return false;
  auto& user = *UserManager::GetInstance();
  auto& game = *GameManager::GetInstance();
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_21(tree);
  // Clamped because the value indexes g_hespin_data below.
  const int hero = std::clamp(user.equip_hespin_, 0, kHespinCount - 1);
  AddTextStudio(tree, "lb_04", FormatText("LV.%d", user.GetEquipmentLevel(EQUIP_HESPIN, hero)).c_str());
  ShowGrade(tree, "1_", g_hespin_data[hero].rarity);
  const _stStageData& stage = game.cur_stage_;
  ShowGrade(tree, "2_", user.master_mode_ ? stage.master_recommend_grade : stage.recommend_grade);
  // Outside stage mode the level label keeps whatever the layout holds.
  if (game.game_mode_ == GAME_MODE_STAGE) {
    const int level = user.master_mode_ ? stage.master_recommend_level : stage.recommend_level;
    AddTextStudio(tree, "lb_05", FormatText("LV.%d", level).c_str());
  }
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "bt_02", kStartAnyway, handler);
  AddButtonStudio(tree, "bt_01", kHeroShop, handler);
  AddButtonStudio(tree, "close", kClose, handler);
  return true;
}

void LevelDanger::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  auto& game = *GameManager::GetInstance();
  switch (node->getTag()) {
    case kStartAnyway: {
      SoundManager::GetInstance()->PlayEffect(sound::kSeUi07);
      InProgress(false);
      // The game state is reset before the loading layer is created, and the stage reference is
      // taken only afterwards.
      game.InitGame();
      const _stStageData& stage = game.cur_stage_;
      VellixSDK2::VellixSDKWrapper::getInstance()->gaSetEvent(
          game.game_mode_ == GAME_MODE_STAGE ? "StagePlay" : "EndlessPlay", "Start",
          FormatText("Stage%d-%d", stage.chapter, stage.stage).c_str(), false, 0);
      // If the loading layer cannot be made, the current scene stays.
      if (engine::Scene* loading = GameLoadingLayer::create())
        engine::Director::getInstance()->replaceScene(
            engine::TransitionFade::create(1.5f, loading, engine::Color3B::kWhite));
      return;
    }
    case kHeroShop:
      SoundManager::GetInstance()->PlayEffect(sound::kSeUi04);
      // The popup may be freed by its removal, so nothing after this line touches a member.
      removeFromParent();
      if (MenuScene* scene = MenuScene::Current()) scene->PushMenu(MENU_SHOP_DRAGON, 0, 0);
      return;
    case kClose: removeFromParent(); return;
    default: return;
  }
}

}  // namespace game
