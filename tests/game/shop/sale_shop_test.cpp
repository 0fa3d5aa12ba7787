// The discount shop: its cells in the order of the offer, which locks can be bought, the discounted purchase and the
// unlock of a cell as the server answers them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/ui/scroll_view.h"
#include "game/lobby/menu_ids.h"
#include "game/shop/menu_sale_shop.h"
#include "game/shop/sale_shop_popups.h"
#include "game/shop/shop_buy_popup.h"
#include "game/shop/shop_common.h"
#include "shop_fixture.h"

namespace game {
namespace {

constexpr int kConfirm = 1;

// One "sale-shop-item-list" row: [order, shop id, name, type 1, price 1, percent, type 2, price 2, opened].
std::string Row(int order, int shop_id, bool opened, int sale_type = 2, int sale_price = 100) {
  return fmt::format(R"([{},{},"Offer {}",2,200,50,{},{},{}])", order, shop_id, order, sale_type, sale_price,
                     opened ? 1 : 0);
}

class SaleShopTest : public ShopTest {
 protected:
  void SetUp() override {
    menu_ = MenuSaleShop::create();
    ASSERT_TRUE(menu_);
    menu_->release();  // the handle's reference is the one the menu map would hold
    user().menu_map_[MENU_SALE_SHOP] = menu_.get();
    user().menu_index_ = MENU_SALE_SHOP;
  }
  // The server's offer, applied as the answer of the request that opens the shop; the cells are built from it.
  void Offer(const std::string& rows, int unlockable) {
    Answer("sale-shop", fmt::format(R"({{"errcode":0,"sale-shop-item-list":[{}],"sale-shop-user-slot-size":{},)"
                                    R"("sale-shop-time":[0,{}]}})",
                                    rows, unlockable, engine::WallClockSeconds() + 3600));
    RefreshSaleShop();
    Deliver();
    if (!menu_->getParent()) {
      menu_->refresh();
      scene()->addChild(menu_.get());
    }
    Steps(1);
  }
  engine::Node* Panel(int i) { return menu_->GetCells().at(static_cast<size_t>(i)); }
  bool Shown(engine::Node* node, const char* path) {
    auto* child = engine::LayoutChild<engine::Node>(node, path);
    return child && child->isVisible();
  }

  engine::RefPtr<MenuSaleShop> menu_;
};

TEST_F(SaleShopTest, CellsFollowTheOfferOrderThreeToARowWithAnEmptyLastRow) {
  // Given out of order; six offers still leave one empty row.
  Offer(Row(3, 25, true) + "," + Row(1, 15, true) + "," + Row(2, 64, true) + "," + Row(0, 37, true) + "," +
            Row(5, 63, true) + "," + Row(4, 14, true),
        5);
  ASSERT_EQ(menu_->GetCells().size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(TextOfChild(Panel(i), "lb_00"), fmt::format("Offer {}", i));
  const float h = Panel(0)->getContentSize().height;
  auto* list = dynamic_cast<engine::ScrollView*>(menu_->getChildByName("Base")->findByPath("scroll/pScrollView"));
  ASSERT_NE(list, nullptr);
  EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 3 * h);
  // Each cell's art stands in its column inside the list's view, though the cells start left of it.
  for (int i = 0; i < 3; ++i) {
    const engine::Vec2 centre = Panel(i)->convertToWorldSpace(Middle(Panel(i)));
    const engine::Vec2 view = list->convertToWorldSpace({0, 0});
    EXPECT_GT(centre.x, view.x) << i;
    EXPECT_LT(centre.x, view.x + list->getViewSize().width) << i;
  }
  EXPECT_EQ(TextOfChild(Panel(0), "lb_01"), "50%");
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(SaleShopTest, EachPriceShowsTheIconOfItsOwnCurrency) {
  // Regular and sale price in one currency: diamonds, coins, endless points, gems.
  const struct {
    int type;
    const char* icon;
  } cases[] = {{1, "dia"}, {2, "gold"}, {4, "endless"}, {5, "gem"}};
  std::string rows;
  for (int i = 0; i < 4; ++i) {
    rows += fmt::format(R"({}[{},15,"Offer",{},200,50,{},100,1])", i ? "," : "", i, cases[i].type, cases[i].type);
  }
  Offer(rows, 2);
  for (int i = 0; i < 4; ++i) {
    for (const char* icon : {"dia", "gold", "endless", "gem"}) {
      for (const char* row : {"_1", "_2"}) {
        const std::string name = std::string(icon) + row;
        EXPECT_EQ(Shown(Panel(i), name.c_str()), std::string_view(icon) == cases[i].icon) << i << " " << name;
      }
    }
  }
}

TEST_F(SaleShopTest, AnOfferOfNoShopRecordShowsNoPictureAndSellsNothing) {
  Offer(Row(0, 0, true, 1, 5) + "," + Row(1, kShopCount + 1, true, 1, 5), 2);
  user().diamond_ = 10;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(engine::LayoutChild<engine::Node>(Panel(i), "icon")->getChildrenCount(), 0u) << i;
    Press(Panel(i), i);
    EXPECT_EQ(Find<SaleShopBuyPopup>(), nullptr) << i;
  }
  for (const std::string& cmd : Commands()) EXPECT_NE(cmd, "buy");
}

TEST_F(SaleShopTest, OnlyCellsWithAnUnlockItemWithinTheAllowanceOfferAnUnlock) {
  std::string rows;
  for (int i = 0; i < 7; ++i) rows += (i ? "," : "") + Row(i, 15, false);
  Offer(rows, 3);
  // Cells 0 and 1 have no unlock item; 4 and 5 lie beyond the allowance; 6 has no unlock item either.
  const bool offered[] = {false, false, true, true, false, false, false};
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(Shown(Panel(i), "lock")) << i;
    EXPECT_EQ(Shown(Panel(i), "lock/bt"), offered[i]) << i;
  }
  EXPECT_EQ(TextOfChild(Panel(2), "lock/bt/lb_02"), "10");
  EXPECT_EQ(TextOfChild(Panel(3), "lock/bt/lb_02"), "20");
}

TEST_F(SaleShopTest, EveryDiscountedTryIsSentDiscountedAndNothingElseIs) {
  Offer(Row(0, 15, true, 1, 5), 2);
  user().diamond_ = 10;
  Answer("buy", R"({"errcode":500,"errmsg":"busy"})");
  user().shop_is_price_diamond_ = false;  // left by a purchase for coins
  Press(Panel(0), 0);
  engine::RefPtr<SaleShopBuyPopup> popup(Find<SaleShopBuyPopup>());
  ASSERT_TRUE(popup);
  // The cell is priced in diamonds: the popup shows that, whatever flag an earlier purchase left.
  EXPECT_TRUE(Shown(popup->getChildren().at(1).get(), "dia"));
  Press(popup.get(), kConfirm);
  Deliver();
  EXPECT_TRUE(Requests().back()["is-sale"].GetBool());
  EXPECT_EQ(popup->getParent(), scene());
  EXPECT_EQ(Find<SaleShopBuyCompletePopup>(), nullptr);

  Press(popup.get(), kConfirm);
  Deliver();
  EXPECT_TRUE(Requests().back()["is-sale"].GetBool());

  // A purchase outside the discount shop goes at the table's price, also when a discount popup went away without its
  // cancel and left the flag up.
  popup->removeFromParent();
  user().shop_is_sale_ = true;
  engine::RefPtr<ShopBuyPopup> plain(ShopBuyPopup::create(BUY_KIND_ITEM, 15));
  scene()->addChild(plain.get(), kPopupOnSceneZ, kPopupTag);
  Steps(1);
  Press(plain.get(), kConfirm);
  Deliver();
  EXPECT_FALSE(Requests().back()["is-sale"].GetBool());
}

TEST_F(SaleShopTest, AnUnlockShowsItsResultAndTheCellOpensAsTheServerSays) {
  // Two locked cells: a refresh of the locks passes over both.
  Offer(Row(0, 15, true) + "," + Row(1, 15, true) + "," + Row(2, 25, false) + "," + Row(3, 25, false), 3);
  user().diamond_ = 10;
  Press(Panel(2), 2);  // under the cover: nothing
  EXPECT_EQ(Find<SaleShopBuyPopup>(), nullptr);
  Press(Panel(2)->findByPath("lock"), 2);
  engine::RefPtr<SaleShopSlotBuyPopup> popup(Find<SaleShopSlotBuyPopup>());
  ASSERT_TRUE(popup);
  // A late answer of the offer does not change what the open popup buys.
  RefreshSaleShop();
  Deliver();
  Press(popup.get(), kConfirm);
  Deliver();
  EXPECT_EQ(Requests().back()["shop-id"].GetInt(), 89);
  EXPECT_FALSE(Requests().back()["is-sale"].GetBool());
  engine::RefPtr<SaleShopBuyCompletePopup> result(Find<SaleShopBuyCompletePopup>());
  ASSERT_TRUE(result);
  EXPECT_EQ(user().shop_buy_id, -1);

  // The server still lists the cell as locked: it stays locked.
  Offer(Row(0, 15, true) + "," + Row(1, 15, true) + "," + Row(2, 25, false) + "," + Row(3, 25, false), 3);
  EXPECT_TRUE(Shown(Panel(2), "lock"));
  Answer("sale-shop", R"({"errcode":0,"sale-shop-item-list":[)" + Row(0, 15, true) + "," + Row(1, 15, true) + "," +
                          Row(2, 25, true) + "," + Row(3, 25, false) + "]}");
  Press(result.get(), 0);
  Deliver();
  EXPECT_EQ(Commands().back(), "sale-shop");
  EXPECT_FALSE(Shown(Panel(2), "lock"));
}

TEST_F(SaleShopTest, TheCountdownCarriesWholeUnits) {
  EXPECT_EQ(MenuSaleShop::CountdownText(60), "0 D 00:01:00");
  EXPECT_EQ(MenuSaleShop::CountdownText(3600), "0 D 01:00:00");
  EXPECT_EQ(MenuSaleShop::CountdownText(86400), "1 D 00:00:00");
  EXPECT_EQ(MenuSaleShop::CountdownText(-5), "0 D 00:00:00");
}

}  // namespace
}  // namespace game
