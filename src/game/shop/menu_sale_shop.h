// The time-limited discount shop: the server's offer as cells three to a row, each a shop item at a regular and a
// discounted price, some locked, with a countdown to the end of the sale. An opened cell buys its item at the
// discounted price; a locked cell that may be unlocked buys its unlock item.
#pragma once

#include <string>
#include <vector>

#include "engine/net/http_request.h"
#include "engine/ui/widget.h"
#include "game/lobby/base_menu_layer.h"

namespace game {

class MenuSaleShop final : public BaseMenuLayer {
 public:
  static constexpr const char* kLayout = "ui/shop/hespin_sale.csb";
  static constexpr const char* kCellLayout = "ui/shop/hespin_sale_list.csb";
  static constexpr int kColumns = 3;

  // A new menu with one reference of its own, for the menu map; null when it cannot be built.
  static MenuSaleShop* create();
  using BaseMenuLayer::init;
  bool init(const char* title) override;
  void onEnter() override;
  void onExit() override;
  void onEnterTransitionDidFinish() override;
  // Rebuilds the cells from the offer in the player model.
  void refresh() override;
  // The locks and buttons of every cell.
  void SlotRefresh();
  void Update(float dt);

  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void OpenSlotButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  // The offer asked for again after a result: the cells show the locks that the answer gives.
  void HttpRequestRefreshCallback(engine::HttpClient* client, engine::HttpResponse* response);

  const std::vector<engine::Node*>& GetCells() const { return cells_; }
  // The shop id of the item that unlocks cell `cell`, or -1 for a cell that no item unlocks.
  static int UnlockShopId(int cell);
  // The countdown text for `seconds` left; a sale that has ended reads zero.
  static std::string CountdownText(long seconds);

 private:
  MenuSaleShop() = default;
  void ChangeLanguageLabel_hespin_sale();
  void FillCell(engine::Node* panel, int i);

  engine::Node* base_ = nullptr;      // a child
  engine::Node* scroll_ = nullptr;    // the list's holder, in `base_`
  std::vector<engine::Node*> cells_;  // the "list_01" panel of each cell, children of the list
};

}  // namespace game
