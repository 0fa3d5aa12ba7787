/*
 * Builds the popup from a layout file in init, takes the diamond count separately through setDia,
 * and reports its end to the stage map found in the user manager's menu map. The button handler
 * does no reporting itself: it removes the node, and the report follows from onExit. setDia writes
 * into the tree that init loaded, so it may be called only after init has succeeded.
 */
#include "game/stages/bonus_box_popup.h"

#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_ids.h"
#include "game/model/tables/text_keys.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/stages/menu_stage_mode.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {

bool BonusBoxPopup::init() {
  if (!BasePopupLayer::init()) return false;
  base_ = engine::LayoutReader::load(kLayout);
  addChild(base_, 0, "Base");
  ChangeLanguageLabel_hespin_popup_09(base_);
  AddButtonStudio(base_, "bt_01", kOk,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  // Shown here, but its text is filled in by setDia.
  if (engine::Node* node = base_->getChildByName("lb_03")) node->setVisible(true);
  if (engine::Text* title = AddTextStudio(base_, "lb_01", GetString(text::kTreasureChestIsOpen551)))
    title->setVisible(true);
  if (engine::Node* icon_base = base_->getChildByName("icon_a1")) icon_base->setVisible(true);
  auto& user = *UserManager::GetInstance();
  if (engine::Sprite* icon = user.getGoodsIcon(user.getGoodsInfoId(GOODS_DIAMOND))) {
    icon->setPosition(640, 445);
    base_->addChild(icon, 3);
  }
  if (engine::Text* got = AddTextStudio(base_, "lb_04", GetString(text::kYouGotDiamonds))) got->setVisible(true);
  if (engine::Node* node = base_->getChildByName("lb_05")) node->setVisible(false);
  return true;
}

void BonusBoxPopup::setDia(int diamonds) {
  AddTextStudio(base_, "lb_03", GetString(text::kDiamond));
  if (engine::Node* frame = base_->getChildByName("21")) frame->setVisible(true);
  if (engine::Text* amount = AddTextStudio(base_, "lb_06", FormatText("%d", diamonds).c_str()))
    amount->setVisible(true);
}

void BonusBoxPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node || node->getTag() != kOk) return;
  removeFromParentAndCleanup(true);
}

void BonusBoxPopup::onExit() {
  BasePopupLayer::onExit();
  EndBoxEffect();
}

void BonusBoxPopup::EndBoxEffect() {
  if (ended_) return;
  // Set before the map is called, so that a second exit, or one that ModeEffectDone brings about,
  // cannot move the queue again.
  ended_ = true;
  auto& menus = UserManager::GetInstance()->menu_map_;
  auto found = menus.find(MENU_STAGE_MODE);
  // Without a stage map in the menu map there is no queue to move on, and ended_ stays set.
  if (found == menus.end()) return;
  if (auto* map = dynamic_cast<MenuStageMode*>(found->second.get())) map->ModeEffectDone();
}

}  // namespace game
