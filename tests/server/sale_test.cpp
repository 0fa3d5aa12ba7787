// The discount shop's weekly sale and its cells, the hidden shop's opening, and the heroes' unlock conditions.
#include "server/server_fixture.h"

namespace test {
namespace {

class SaleTest : public ServerTest {
 protected:
  Json::Value Buy(int shop, bool sale, bool diamonds = false) {
    Json::Value body = Body(R"({"echo": 13, "cmd": "buy", "debug": true})");
    body["shop-id"] = shop;
    body["is-sale"] = sale;
    body["is-price-diamond"] = diamonds;
    return client().Send(body);
  }
  Json::Value Offer() { return Send(R"({"echo": 58, "cmd": "sale-shop", "login-token": "player-one"})"); }
};

// The fixture's clock stands on a Tuesday: the week's sale runs from Monday until Sunday.
constexpr std::int64_t kMonday = 1'699'833'600;

TEST_F(SaleTest, TheSaleOffersSixCellsOfWhichTwoAreOpen) {
  const Json::Value offer = Offer();
  ASSERT_EQ(Err(offer), 0);
  const Json::Value& cells = offer["sale-shop-item-list"];
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells[0][1].asInt(), 2);  // five eggs, 3 diamonds, 20 % off
  EXPECT_EQ(cells[0][3].asInt(), 1);
  EXPECT_EQ(cells[0][4].asInt(), 3);
  EXPECT_EQ(cells[0][7].asInt(), 2);
  EXPECT_FALSE(cells[0][2].asString().empty());
  EXPECT_EQ(cells[1][8].asInt(), 1);
  EXPECT_EQ(cells[2][8].asInt(), 0);
  EXPECT_EQ(offer["sale-shop-slot-size"].asInt(), 2);
  EXPECT_EQ(offer["sale-shop-is-open"].asInt(), 1);
  EXPECT_EQ(offer["sale-shop-time"],
            Body("[" + std::to_string(kMonday) + ", " + std::to_string(kMonday + 6 * 86400) + "]"));
  const Json::Value lobby = Send(R"({"echo": 59, "cmd": "show-lobby"})");
  EXPECT_EQ(lobby["sale-shop-is-open"].asInt(), 1);
  EXPECT_FALSE(lobby.isMember("rewards"));
}

TEST_F(SaleTest, SaleItemsSellOnceASaleAtTheirDiscount) {
  const std::int64_t diamonds = GoodsOf(client().Login("player-one"), 1);
  const Json::Value eggs = Buy(2, true);
  ASSERT_EQ(Err(eggs), 0);
  EXPECT_EQ(GoodsOf(eggs, 1), diamonds - 2);
  EXPECT_EQ(Err(Buy(2, true)), 309);
  EXPECT_EQ(Err(Buy(53, true)), 111);   // in a locked cell
  EXPECT_EQ(Err(Buy(9, true)), 111);    // not on sale
  EXPECT_EQ(Err(Buy(91, false)), 111);  // cell 3 before cell 2

  const Json::Value unlock = Buy(89, false);  // cell 2, 10 diamonds
  ASSERT_EQ(Err(unlock), 0);
  EXPECT_EQ(GoodsOf(unlock, 1), diamonds - 12);
  EXPECT_EQ(GoodsOf(unlock, 3007), -1);  // opens the cell, holds nothing
  EXPECT_EQ(Offer()["sale-shop-item-list"][2][8].asInt(), 1);
  EXPECT_EQ(Err(Buy(89, false)), 111);
  EXPECT_EQ(GoodsOf(Buy(53, true), 1), diamonds - 12 - 6);

  now_ = kMonday + 6 * 86400 + 3600;  // Sunday: closed
  EXPECT_EQ(Offer()["sale-shop-is-open"].asInt(), 0);
  EXPECT_EQ(Err(Buy(65, true)), 308);
  now_ = kMonday + 7 * 86400 + 3600;  // the next sale
  client().Login("player-one");
  EXPECT_EQ(Err(Buy(2, true)), 0);
  EXPECT_EQ(Offer()["sale-shop-item-list"][2][8].asInt(), 1);  // unlocked for good
}

TEST_F(SaleTest, TheHiddenShopSellsOnlyWhileItIsOpen) {
  EXPECT_EQ(Err(Buy(95, false)), 111);
  int opened = 0;
  for (int run = 0; run < 200 && opened == 0; ++run) opened = ClearStage(1)["hiddenshop-opentime"].asInt();
  ASSERT_GT(opened, 0);
  EXPECT_EQ(Send(R"({"echo": 59, "cmd": "show-lobby"})")["hiddenshop-opentime"].asInt(), opened);
  EXPECT_EQ(Err(Buy(95, false)), 0);
  now_ += opened;
  EXPECT_EQ(Err(Buy(96, false)), 111);
}

TEST_F(SaleTest, HeroesSellForCoinsOnlyOnceUnlocked) {
  Restart(true);
  MakeRich();
  EXPECT_EQ(Err(Buy(39, false)), 111);        // hero 3 wants 15 stars
  EXPECT_EQ(Err(Buy(38, false, true)), 111);  // hero 2 is the tutorial's: never for diamonds
  for (int stage = 1; stage <= 5; ++stage) ClearStage(stage);
  const Json::Value bought = Buy(39, false);
  ASSERT_EQ(Err(bought), 0);
  EXPECT_EQ(bought["rewards"][0], Body("[200, 1, 2, 0]"));
  EXPECT_EQ(Err(Buy(41, false)), 111);  // hero 5 wants 40 stars
}

}  // namespace
}  // namespace test
