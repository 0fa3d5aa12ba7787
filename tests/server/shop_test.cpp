// Purchases, equipment, tutorial gifts and advertisements.
#include "server/server_fixture.h"

namespace test {
namespace {

using ShopTest = ServerTest;

// `diamond` asks to pay the diamond price; the sale path stays off.
Json::Value BuyBody(int shop, bool diamond = false) {
  Json::Value body = Body(R"({"echo": 13, "cmd": "buy", "is-sale": false, "debug": true})");
  body["shop-id"] = shop;
  body["is-price-diamond"] = diamond;
  return body;
}

TEST_F(ShopTest, APurchaseChargesItsPriceAndDeliversWithARewardRow) {
  const Json::Value login = client().Login("player-one");
  const Json::Value bought = client().Send(BuyBody(2));  // 5 eggs for 3 diamonds
  ASSERT_EQ(bought["errcode"].asInt(), 0);
  EXPECT_EQ(GoodsOf(bought, 1), GoodsOf(login, 1) - 3);
  EXPECT_EQ(GoodsOf(bought, 100), GoodsOf(login, 100) + 5);
  EXPECT_EQ(bought["rewards"][0], Body("[100, 5, 0, 0]"));

  // A hero bought for diamonds becomes owned: 0-based in "rewards", 1-based in "equipments".
  Json::Value cheap_hero = BuyBody(37, true);  // hero 1 is the starter: owned already
  EXPECT_EQ(client().Send(cheap_hero)["errcode"].asInt(), 111);
  client().Send(Body(R"({"echo": 69, "cmd": "cheat", "type": 2})"));  // refused without cheats: no diamonds
  // Restart replaces the fixture's client, so client() is fetched anew afterwards and no reference
  // to it may be kept across this call.
  Restart(true);
  client().Send(Body(R"({"echo": 69, "cmd": "cheat", "type": 2})"));
  const Json::Value hero = client().Send(BuyBody(39, true));
  ASSERT_EQ(hero["errcode"].asInt(), 0);
  EXPECT_EQ(hero["rewards"][0], Body("[200, 1, 2, 0]"));
  EXPECT_EQ(hero["equipments"][0][2].asInt(), 3);
}

// The draw itself is left open: the test pins the price and the goods type of the reward row, 201
// for grade 1 and 202 for grade 2.
TEST_F(ShopTest, ALotteryGradeChargesItsRecordAndDrawsOneOfItsKind) {
  const Json::Value login = client().Login("player-one");
  const Json::Value fairy = client().Send(BuyBody(46));  // grade 1: 2000 coins
  ASSERT_EQ(fairy["errcode"].asInt(), 0);
  EXPECT_EQ(GoodsOf(fairy, 2), GoodsOf(login, 2) - 2000);
  ASSERT_EQ(fairy["rewards"].size(), 1u);
  EXPECT_EQ(fairy["rewards"][0][0].asInt(), 201);
  const Json::Value armour = client().Send(BuyBody(50));  // grade 2: 30 diamonds
  ASSERT_EQ(armour["errcode"].asInt(), 0);
  // Still measured from the login, because the first draw took coins and no diamonds.
  EXPECT_EQ(GoodsOf(armour, 1), GoodsOf(login, 1) - 30);
  EXPECT_EQ(armour["rewards"][0][0].asInt(), 202);
  // Short of the price: refused, nothing drawn.
  EXPECT_EQ(client().Send(BuyBody(51))["errcode"].asInt(), 111);
}

TEST_F(ShopTest, RefusedPurchasesChangeNothing) {
  const Json::Value before = client().Login("player-one");
  // The package has to stay last: the eggs bought just before it cost 3 diamonds, and the ids
  // ahead of it are tried with the balance still whole.
  for (int shop : {0, 102, -1, 80 /* 187500 coins */, 37 /* owned */, 13 /* package, 30 diamonds */}) {
    if (shop == 13) {
      ASSERT_EQ(client().Send(BuyBody(2))["errcode"].asInt(), 0);  // now 27 diamonds: short of 30
    }
    const Json::Value answer = client().Send(BuyBody(shop));
    EXPECT_EQ(answer["errcode"].asInt(), 111) << shop;
  }
  const Json::Value revive = client().Send(BuyBody(20));  // 5 diamonds
  EXPECT_EQ(revive["errcode"].asInt(), 0);
  // 30 at the start, less 3 for the eggs and 5 for this purchase, leaves 22; a refused package
  // that had charged anything would show here.
  EXPECT_EQ(GoodsOf(revive, 1), 22);
  // Both purchases that went through cost diamonds, so the coins of a new login must equal those
  // of the first.
  EXPECT_EQ(GoodsOf(client().Login("player-one"), 2), GoodsOf(before, 2));
}

TEST_F(ShopTest, TheTutorialGiftIsGivenOnceAndAlwaysAnswered) {
  const Json::Value body = Body(R"({"echo": 5, "cmd": "tutorial-reward", "goods-id": 2, "goods-type": 201})");
  const Json::Value first = client().Send(body);
  // The repeat has to succeed with the same rows as the first answer, so a client that missed that
  // answer can ask again.
  const Json::Value again = client().Send(body);
  ASSERT_EQ(first["errcode"].asInt(), 0);
  EXPECT_EQ(first["rewards"][0], Body("[201, 1, 2, 0]"));
  EXPECT_EQ(again["equipments"], first["equipments"]);
  EXPECT_EQ(again["rewards"], first["rewards"]);
  EXPECT_EQ(client()
                .Send(Body(R"({"echo": 5, "cmd": "tutorial-reward", "goods-id": 2, "goods-type": 0})"))["errcode"]
                .asInt(),
            111);
}

TEST_F(ShopTest, TheGiftDragonComesAtTheLevelOfTheStageItIsSentInto) {
  const Json::Value gift =
      client().Send(Body(R"({"echo": 5, "cmd": "tutorial-reward", "goods-id": 2, "goods-type": 200})"));
  ASSERT_EQ(gift["errcode"].asInt(), 0);
  // The starter hero is owned too, so a single row means the answer lists the gift alone and not
  // everything the player has.
  ASSERT_EQ(gift["equipments"].size(), 1u);
  EXPECT_EQ(gift["equipments"][0][2].asInt(), 2);  // the Fire Dragon
  EXPECT_EQ(gift["equipments"][0][3].asInt(), 2);  // at level 2
}

TEST_F(ShopTest, EquipOnlyWhatIsOwnedIntoOpenSlots) {
  const Json::Value login = client().Login("player-one");
  // Column 1 of an equipment row is its sid. The first case below relies on the second row of a
  // new player being of type 201.
  const int pet = login["equipments"][1][1].asInt();
  // Player has already logged in; the second login is there to get the answer with the equipment
  // rows.
  const Json::Value other = Player("player-two")->Login("player-two");
  const int foreign = other["equipments"][1][1].asInt();
  struct Case {
    int type, sid, slot, errcode;
  };
  // The player's own pet goes in as type 201, but not as 200 or 205, and another player's pet is
  // refused. Type 203 is sent with sid 0 and accepted for slot 0, while slots 1 and 3 are refused.
  const Case cases[] = {{201, pet, 0, 0}, {201, foreign, 0, 111}, {200, pet, 0, 111}, {203, 0, 1, 111},
                        {203, 0, 0, 0},   {203, 0, 3, 111},       {205, pet, 0, 111}};
  for (const auto& c : cases) {
    Json::Value body = Body(R"({"echo": 9, "cmd": "equip"})");
    body["equipment-type"] = c.type;
    body["sid"] = c.sid;
    // Only type 203 sends a slot; in the other rows that column is unused.
    if (c.type == 203) body["slot-idx"] = c.slot;
    const Json::Value answer = client().Send(body);
    EXPECT_EQ(answer["errcode"].asInt(), c.errcode) << c.type << " " << c.sid;
    if (c.errcode == 0) {
      EXPECT_TRUE(answer.isMember("equipment-slots"));
    }
  }
}

TEST_F(ShopTest, AdvertisementsKeepDailyLimitsAndCoolTimes) {
  EXPECT_EQ(client().Send(Body(R"({"echo": 64, "cmd": "is-adwatch-limit", "reward-type": 9})"))["errcode"].asInt(),
            901);
  const Json::Value watch = Body(R"({"echo": 63, "cmd": "adwatch", "reward-type": 2})");
  const Json::Value first = client().Send(watch);
  ASSERT_EQ(first["errcode"].asInt(), 0);
  EXPECT_EQ(first["rewards"][0], Body("[1, 3, 0, 0]"));
  EXPECT_TRUE(first["is-cooltime"].asBool());
  // The answer carries the moment the cool time ends, not its length: 1'700'000'000 + 1800 =
  // 1'700'001'800.
  EXPECT_EQ(first["cooltime"].asInt64(), now_.load() + 1800);
  // The clock has not moved, so this one falls within the cool time.
  EXPECT_EQ(client().Send(watch)["errcode"].asInt(), 111);
  for (int i = 0; i < 2; ++i) {
    // Lands exactly on the end of the cool time, which must already count as over. These two make
    // three watches in all.
    now_ += 1800;
    EXPECT_EQ(client().Send(watch)["errcode"].asInt(), 0);
  }
  // Steps past the last cool time so that the daily limit alone is left to report. Three steps of
  // 1800 seconds take the clock from 22:13:20 to 23:43:20 UTC; a further one would pass midnight.
  now_ += 1800;
  const Json::Value limit = client().Send(Body(R"({"echo": 64, "cmd": "is-adwatch-limit", "reward-type": 2})"));
  EXPECT_TRUE(limit["is-daily-limit"].asBool());
  EXPECT_FALSE(limit["is-cooltime"].asBool());
}

}  // namespace
}  // namespace test
