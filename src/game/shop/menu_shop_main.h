// The main shop: four shop types (the play shop with its entry-ticket, coin and diamond tabs, the endless shop, the
// gem shop and the hidden shop with its flea and black markets), each a panel of horizontal lists built once from
// the shop table. A cell's buy button checks the balance and opens the buy popup; the purchase result arrives on the
// next update. A free-coins button runs a rewarded advertisement.
//
// Buy buttons carry shop ids, info buttons shop rows. The lists are built once, in init; so are the schedules, which
// run while the menu stands in a scene.
#pragma once

#include <array>
#include <vector>

#include "engine/net/http_request.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/lobby/base_menu_layer.h"
#include "game/model/tables/meta.h"
#include "game/net/activity_wrapper.h"

namespace game {

// The main shop's own shop types.
enum ShopMenuType { SHOP_MENU_PLAY = 0, SHOP_MENU_ENDLESS = 1, SHOP_MENU_GEM = 2, SHOP_MENU_HIDDEN = 3 };
// The lists, in the order they are kept.
enum ShopList {
  SHOP_LIST_TICKET = 0,
  SHOP_LIST_COIN = 1,
  SHOP_LIST_DIAMOND = 2,
  SHOP_LIST_ENDLESS = 3,
  SHOP_LIST_GEM = 4,
  SHOP_LIST_FLEA_MARKET = 5,
  SHOP_LIST_BLACK_MARKET = 6,
};
inline constexpr int kShopLists = 7;
using ShopRows = std::array<std::vector<int>, kShopLists>;

class MenuShopMain final : public BaseMenuLayer, public NativeWrapper::ZelvanWrapperResult {
 public:
  static constexpr const char* kLayout = "ui/shop/hespin_shop.csb";
  static constexpr const char* kCellLayout = "ui/shop/hespin_shop_list.csb";
  static constexpr const char* kArrowLayout = "ui/shop/hespin_arrow.csb";
  // Button tags beside the shop ids (1 to 998).
  enum Button {
    kPlayTab0 = 1000,
    kPlayTab1 = 1001,
    kPlayTab2 = 1002,
    kHiddenTab0 = 1003,
    kHiddenTab1 = 1004,
    kShopType0 = 1100,
    kShopType3 = 1103,
    kFreeCoins = 1104,
  };

  // A new menu with one reference of its own, for the menu map; null when it cannot be built.
  static MenuShopMain* create(int shop_type, int tab);
  using BaseMenuLayer::init;
  bool init(const char* title) override;
  bool init(int shop_type, int tab);
  // Relabels the lists and the hidden shop's badge; runs on every push.
  void refresh() override;
  void ChangeShopType(int type, int silent) override;
  void ChangeTap(int tab, int silent) override;

  // The rows of the shop table in each list: listed rows only; small egg expansions first among the tickets, the
  // monthly pass first among the diamonds, the rest by shop type and tab in table order.
  static ShopRows SortShopItemIndexList();

  void Update(float dt);
  void HiddenTimerUpdate(float dt);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

  // The free-coins advertisement: the server's limit check, the activity's result and the reward's claim.
  void onNativeResult(const char* json) override;
  void HttpRequest_ADRrwardCheck_Callback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequest_ADRrward_Callback(engine::HttpClient* client, engine::HttpResponse* response);

  int GetShopType() const { return shop_type_; }
  int GetPlayTab() const { return play_tab_; }
  int GetHiddenTab() const { return hidden_tab_; }
  engine::ScrollView* GetList(int list) const { return list_views_[static_cast<size_t>(list)]; }
  const ShopRows& GetRows() const { return item_rows_; }
  bool IsHiddenOpen() const;

 private:
  MenuShopMain() = default;
  struct Selectable {
    engine::Node* select = nullptr;
    engine::Node* lb = nullptr;
    engine::Node* select_lb = nullptr;
  };

  void BindSelectable(engine::Node* tree, const char* name, int tag, Selectable& into);
  engine::ScrollView* BuildList(engine::Node* panel, int list, bool start_at_right);
  void BuildPlayCell(engine::ScrollView* view, int list, int k, int row);
  void BuildHiddenCell(engine::ScrollView* view, int k, int row);
  void BindBuyButton(engine::Node* cell, engine::Node* panel, const _stShopData& record);
  void SetShopBtnLabel(engine::Widget* button, const _stShopData& record);
  void ShowInfoButton(engine::Node* panel, int row);
  void ChangeLanguageLabel_hespin_shop();
  void ChangelanguageLabel_ShopMain();
  void ChangelanguageLabel_ShopEndless();
  void ChangelanguageLabel_ShopGem();
  void ApplyScrollPresets();
  void ShowReward();
  void UpdateArrows();
  void BuyItem(int shop_id);
  void ResumeAfterAd();

  int shop_type_ = SHOP_MENU_PLAY;
  int play_tab_ = 0;
  int hidden_tab_ = 0;
  ShopRows item_rows_;
  std::array<engine::ScrollView*, kShopLists> list_views_{};  // descendants

  engine::Node* base_ = nullptr;  // a child; the rest are its descendants
  Selectable type_buttons_[4];
  engine::Node* panels_[4] = {};
  Selectable play_tabs_[3];
  Selectable hidden_tabs_[2];
  engine::Text* endless_balance_ = nullptr;
  engine::Text* gem_balance_ = nullptr;
  engine::Node* hidden_open_ = nullptr;
  engine::Node* arrow_left_ = nullptr;
  engine::Node* arrow_right_ = nullptr;
  // A go-to-shop flag is cleared one update after it was first seen, when the popups it closes have seen it too.
  bool close_popups_seen_ = false;
};

}  // namespace game
