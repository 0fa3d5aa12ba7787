// Tells the player which currency is short. For coins and diamonds it offers the matching tab of the main shop, and
// going there closes the lottery and level-up popups that stand open.
#pragma once

#include "game/shop/shop_common.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class ShopNotEnoughPopup final : public BasePopupLayer {
 public:
  // `type` is a NotEnoughType; null for any other value.
  static ShopNotEnoughPopup* create(const int& type) { return engine::Create<ShopNotEnoughPopup>(type); }
  using BasePopupLayer::init;
  bool init(const int& type);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  int GetType() const { return type_; }

 private:
  enum Button { kCancel = 0, kGoToShop = 1 };
  int type_ = NOT_ENOUGH_COIN;
};

}  // namespace game
