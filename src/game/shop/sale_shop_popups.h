// The discount shop's popups: SaleShopBuyPopup buys an opened cell's item at its discounted price,
// SaleShopSlotBuyPopup buys the item that unlocks a cell, and SaleShopBuyCompletePopup shows what either bought; its
// Ok asks for the offer again so that the discount shop shows the cells as the server now has them.
#pragma once

#include "game/model/game_manager.h"
#include "game/model/goods.h"
#include "game/shop/purchase_popup.h"

namespace game {

class SaleShopBuyPopup : public PurchasePopup {
 public:
  // `cell` is an element of the sorted offer (`sale_slot_list_`). Null for a cell or shop id outside the tables.
  static SaleShopBuyPopup* create(const int& kind, const int& shop_id, const int& cell) {
    return engine::Create<SaleShopBuyPopup>(kind, shop_id, cell);
  }
  using BasePopupLayer::init;
  virtual bool init(const int& kind, const int& shop_id, const int& cell);
  int GetCell() const { return cell_; }

 protected:
  void PrepareSend() override;
  void OnCancel() override;
  void Purchased(int request) override;
  void Refused(const ExchangeResult& result) override;

  // The offer of the cell, or null when the offer has changed under the popup.
  const st_SaleShopSlotInfo* Offer() const;
  int cell_ = 0;
  bool discounted_ = true;
  bool price_in_diamonds_ = false;
};

class SaleShopSlotBuyPopup final : public SaleShopBuyPopup {
 public:
  // `shop_id` is the unlock item of `cell`.
  static SaleShopSlotBuyPopup* create(const int& kind, const int& shop_id, const int& cell) {
    return engine::Create<SaleShopSlotBuyPopup>(kind, shop_id, cell);
  }
  using SaleShopBuyPopup::init;
  bool init(const int& kind, const int& shop_id, const int& cell) override;
};

class SaleShopBuyCompletePopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_09.csb";
  static SaleShopBuyCompletePopup* create(const _stRewardData& reward, const int& cell) {
    return engine::Create<SaleShopBuyCompletePopup>(reward, cell);
  }
  using BasePopupLayer::init;
  bool init(const _stRewardData& reward, const int& cell);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

 private:
  engine::Node* tree_ = nullptr;  // a child
};

// The reward that a discount-shop purchase of shop record `record` brings.
_stRewardData SaleReward(const _stShopData& record);

}  // namespace game
