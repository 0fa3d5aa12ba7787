/*
 * Forwards set-up to the base layer and writes the shared row captions, finding each label by its
 * child name inside the given row.
 */
#include "game/lobby/base_menu_layer.h"

#include "game/model/tables/text_keys.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {

// Menus may pass an empty title, as the event dungeon's does, since the value is dropped.
bool BaseMenuLayer::init(const char* /*title*/) { return BaseLayer::init(); }

void BaseMenuLayer::ChangeLanguageLabel_hespin_shop_equip(engine::Node* row) {
  AddTextStudio(row, "lb", GetString(text::kEquipped));
  AddTextStudio(row, "3_lb", GetString(text::kEquip));
  AddTextStudio(row, "lb_01", GetString(text::kExploring));
}

void BaseMenuLayer::ChangeLanguageLabel_hespin_shop_list(engine::Node* row) { AddTextStudio(row, "lb", ""); }

}  // namespace game
