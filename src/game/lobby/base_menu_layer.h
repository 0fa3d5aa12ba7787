// The base of every full-screen menu of the lobby scene. Menus are built once, kept in the player model's menu map for
// the life of the process, and attached to and detached from each lobby scene without being destroyed; every push
// refreshes the menu from the player model.
#pragma once

#include "engine/scene/node.h"
#include "game/ui/base_layer.h"

namespace game {

class BaseMenuLayer : public BaseLayer {
 public:
  using BaseLayer::init;
  // The base layer's set-up; the title is not used.
  virtual bool init(const char* title);
  // Redraws the menu from the player model; runs on every push.
  virtual void refresh() {}

  // Only the main shop answers these: the shop type and the tab it shows, without the click sound when `silent`.
  virtual void ChangeShopType(int /*type*/, int /*silent*/) {}
  virtual void ChangeTap(int /*tab*/, int /*silent*/) {}
  // Whether the menu keeps the back key for itself now (the run preparation while a sweep runs).
  virtual bool HoldsInput() const { return false; }

  // The texts of one equipment row of the hero, pet and weapon shops.
  static void ChangeLanguageLabel_hespin_shop_equip(engine::Node* row);
  // Empties the caption of a shop list row.
  static void ChangeLanguageLabel_hespin_shop_list(engine::Node* row);
};

}  // namespace game
