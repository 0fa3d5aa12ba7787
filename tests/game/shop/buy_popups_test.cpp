// The buy confirmation: its wait by item, its dead buttons while it waits, and that only an answer with no error
// counts as a purchase.
#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_animation.h"
#include "game/shop/sale_shop_popups.h"
#include "game/shop/shop_buy_complete_popup.h"
#include "game/shop/shop_buy_popup.h"
#include "game/shop/shop_not_enough_popup.h"
#include "shop_fixture.h"

namespace game {
namespace {

// Opens the shop's popups in a scene, presses their buttons by tag and checks which buy requests
// go out and what the answers change. A purchase runs through Open, Press, the record's wait if it
// has one, and then Deliver, which lets the request and its answer through. Only after that do the
// flags in user() and the popup's removal tell a purchase from a refusal. The result and shortage
// popups are pressed the same way but are judged by the flags they leave.
constexpr int kConfirm = 1;
constexpr int kCancel = 0;

class BuyPopupTest : public ShopTest {
 protected:
  // A record that cannot be sold gives a null popup. Nothing is added to the scene then, and the
  // caller gets the null to check.
  engine::RefPtr<ShopBuyPopup> Open(int kind, int shop_id) {
    engine::RefPtr<ShopBuyPopup> popup(ShopBuyPopup::create(kind, shop_id));
    if (popup) scene()->addChild(popup.get(), kPopupOnSceneZ, kPopupTag);
    Steps(1);
    return popup;
  }
  // Counts all buy commands recorded in the test, so a test with several purchases compares with
  // an earlier count.
  int Buys() {
    int n = 0;
    for (const std::string& cmd : Commands()) n += cmd == "buy";
    return n;
  }
};

TEST_F(BuyPopupTest, WaitsAsLongAsItsEffectsThenBuysThatRecord) {
  struct Case {
    int kind, shop_id;
    float wait;
    const char* what;
  };
  const Case cases[] = {
      {BUY_KIND_DRAGON, 37, 1.0f, "a hero"},
      {BUY_KIND_ITEM, 25, 0.5f, "an endless-shop item"},
      {BUY_KIND_ITEM, 63, 3.0f, "the endless-shop gacha"},
      {BUY_KIND_ITEM, 73, 3.0f, "the gem-shop gacha"},
      {BUY_KIND_ITEM, 15, 0.0f, "a play-shop item"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The purchase before this one left the flag true, and the check below would then pass without
    // a new purchase.
    user().shop_reward_ready_ = false;
    const int before = Buys();
    engine::RefPtr<ShopBuyPopup> popup = Open(c.kind, c.shop_id);
    ASSERT_TRUE(popup);
    Press(popup.get(), kConfirm);
    EXPECT_NEAR(popup->GetBuyDelay(), c.wait, 0.11f);
    if (c.wait > 0) {
      Press(popup.get(), kCancel);  // dead while it waits
      // Stops 0.3 s short of the wait, then goes 0.2 s past it. For the hero with its wait of 1 s,
      // nothing is sent at 0.7 s and the request is due by 1.2 s.
      Seconds(c.wait - 0.3f);
      EXPECT_EQ(Buys(), before);
      EXPECT_EQ(popup->getParent(), scene());
      Seconds(0.5f);
    }
    Deliver();
    ASSERT_EQ(Buys(), before + 1);
    EXPECT_EQ(Requests().back()["shop-id"].GetInt(), c.shop_id);
    EXPECT_FALSE(Requests().back()["is-sale"].GetBool());
    EXPECT_TRUE(user().shop_reward_ready_);
    EXPECT_EQ(popup->getParent(), nullptr);
  }
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(BuyPopupTest, AnAnswerWithAnErrorIsNoPurchaseAndThePopupCanTryAgain) {
  Answer("buy", R"({"errcode":7000,"errmsg":"not enough diamonds"})");
  engine::RefPtr<ShopBuyPopup> popup = Open(BUY_KIND_ITEM, 15);
  Press(popup.get(), kConfirm);
  Deliver();
  EXPECT_FALSE(user().shop_reward_ready_);
  EXPECT_FALSE(user().equip_bought_);
  EXPECT_EQ(popup->getParent(), scene());
  // Both have to be cleared after an error, or the second press would be ignored as if a purchase
  // were still under way.
  EXPECT_FALSE(popup->IsSending());
  EXPECT_FALSE(popup->HasSpinner());

  // Replaces the refusal for the next buy command. The goods entry [2,100] is what sets the gold
  // to 100 below.
  Answer("buy", R"({"errcode":0,"goods":[[2,100]],"rewards":[[1,30,0,0]]})");
  Press(popup.get(), kConfirm);
  Deliver();
  EXPECT_EQ(Buys(), 2);
  EXPECT_TRUE(user().shop_reward_ready_);
  EXPECT_EQ(user().gold_, 100);
  EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(BuyPopupTest, RecordsOutsideTheTableMakeNoPopup) {
  // Shop ids run from 1 to kShopCount, so 0 and kShopCount + 1 are the nearest ids outside the
  // table.
  EXPECT_EQ(ShopBuyPopup::create(BUY_KIND_ITEM, 0), nullptr);
  EXPECT_EQ(ShopBuyPopup::create(BUY_KIND_ITEM, kShopCount + 1), nullptr);
  // A hero popup for a record that sells no hero.
  EXPECT_EQ(ShopBuyPopup::create(BUY_KIND_DRAGON, 15), nullptr);
  EXPECT_EQ(ShopNotEnoughPopup::create(4), nullptr);
}

TEST_F(BuyPopupTest, AResultForAnIdOutsideItsTableShowsNoItem) {
  // The limits differ by kind. Hespin ids count from 0, so -1 and kHespinCount lie just outside;
  // pet and weapon ids count from 1, so 0 and the count plus one do.
  const _stRewardData rewards[] = {
      {GOODS_HESPIN, 1, -1, 0}, {GOODS_HESPIN, 1, kHespinCount, 0},
      {GOODS_PET, 1, 0, 0},     {GOODS_PET, 1, kPetCount + 1, 0},
      {GOODS_WEAPON, 1, 0, 0},  {GOODS_WEAPON, 1, kWeaponCount + 1, 0},
  };
  for (const _stRewardData& reward : rewards) {
    engine::RefPtr<ShopBuyCompletePopup> popup(ShopBuyCompletePopup::create(reward, 0));
    ASSERT_TRUE(popup) << reward.type << " " << reward.id;
    // Effects may play; no item stands in front of them.
    for (const auto& child : popup->getChildren()) {
      const bool item = dynamic_cast<engine::SkeletonAnimation*>(child.get()) && child->getLocalZOrder() > 0;
      EXPECT_FALSE(item) << reward.type << " " << reward.id;
    }
  }
}

TEST_F(BuyPopupTest, AResultsOkTellsALessonOnlyWhileTheLessonRuns) {
  // A purchase made between lessons must not leave the next lesson's first line answered.
  const int states[] = {TUTO_FAIRY_GIFT, TUTO_ARMOR_GIFT, TUTO_DRAGON_GIFT, TUTO_TREASURE};
  for (const int state : states) {
    // Step 0 means that no lesson is running yet, step 3 that one is under way. Only the second
    // may have its step marked as done.
    for (const int step : {0, 3}) {
      for (const bool sale : {false, true}) {
        if (sale && state == TUTO_TREASURE) continue;  // no lesson runs through the discount shop
        user().tuto_state_ = state;
        user().tuto_step_ = step;
        user().tuto_step_done_ = false;
        const _stRewardData coins{GOODS_GOLD, 100, 0, 0};
        // The two popups are different types, so one branch is cast to the base class to give the
        // conditional a common type.
        engine::RefPtr<BasePopupLayer> popup(
            sale ? static_cast<BasePopupLayer*>(SaleShopBuyCompletePopup::create(coins, 0))
                 : ShopBuyCompletePopup::create(coins, 0));
        ASSERT_TRUE(popup);
        scene()->addChild(popup.get(), kPopupOnSceneZ, kPopupTag);
        Steps(1);
        Press(popup.get(), 0);
        EXPECT_EQ(user().tuto_step_done_, step != 0) << state << " " << step << " " << sale;
        EXPECT_EQ(popup->getParent(), nullptr);
      }
    }
  }
}

TEST_F(BuyPopupTest, TheBackKeyDoesNotCloseAPurchaseUnderWay) {
  // A hero record waits one second before it buys, so the close below falls inside that wait.
  engine::RefPtr<ShopBuyPopup> popup = Open(BUY_KIND_DRAGON, 37);
  Press(popup.get(), kConfirm);
  popup->close();
  EXPECT_EQ(popup->getParent(), scene());
  // Long enough to outlast the wait, so the purchase that the key could not stop goes through.
  Seconds(1.2f);
  Deliver();
  EXPECT_EQ(Buys(), 1);
  EXPECT_TRUE(user().equip_bought_);
}

TEST_F(BuyPopupTest, TheDiamondShortageLeadsToTheDiamondPacksAndClosesOpenPopups) {
  engine::RefPtr<ShopNotEnoughPopup> popup(ShopNotEnoughPopup::create(NOT_ENOUGH_DIAMOND));
  scene()->addChild(popup.get(), kPopupOnSceneZ, kPopupTag);
  Steps(1);
  Press(popup.get(), 1);
  // The popup leaves its wishes as two flags in the shared models, one for the scroll position and
  // one for closing the open popups.
  EXPECT_TRUE(run().shop_scroll_preset_[0]);
  EXPECT_TRUE(user().shop_close_popups_);
  EXPECT_EQ(popup->getParent(), nullptr);
}

}  // namespace
}  // namespace game
