// Asks "Buy selected item?" for one hero or one shop item, plays the purchase effects, sends the purchase and, once
// the server has accepted it, raises the flag that the shop menu on screen turns into its result popup.
#pragma once

#include "game/shop/purchase_popup.h"

namespace game {

class ShopBuyPopup final : public PurchasePopup {
 public:
  // `kind` is a ShopBuyKind; `shop_id` a shop record's id. Null for an id outside the table or a hero kind whose
  // record sells no hero. The opener sets `shop_is_price_diamond_` for a hero first.
  static ShopBuyPopup* create(const int& kind, const int& shop_id) {
    return engine::Create<ShopBuyPopup>(kind, shop_id);
  }
  using BasePopupLayer::init;
  bool init(const int& kind, const int& shop_id);

 protected:
  void PrepareSend() override;
  void Purchased(int request) override;
};

}  // namespace game
