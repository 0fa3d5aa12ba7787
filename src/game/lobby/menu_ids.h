// The menus of the lobby scene: the keys under which the prebuilt menu layers are kept in the player model's menu
// map, and the value the model keeps for the menu shown now.
#pragma once

namespace game {

enum MenuIndex {
  MENU_MAIN = 4,
  MENU_STAGE_MODE = 5,
  MENU_ENDLESS_MODE = 6,
  MENU_READY = 7,
  MENU_EVENT_DUNGEON = 12,
  MENU_SHOP_DRAGON = 13,
  MENU_SHOP_PET = 14,
  MENU_SHOP_WEAPON = 15,
  MENU_SHOP_MAIN = 16,
  MENU_SALE_SHOP = 28,
};

// Shop types and tabs that the main shop opens on when it is pushed.
inline constexpr int kShopTypePlay = 0;
inline constexpr int kShopTypeHidden = 3;

}  // namespace game
