// The main shop: its lists from the shop table, the balance check of a buy button, the result of a purchase, the tabs
// that a push may ask for, the go-to-shop flag that it clears and the achievement popup that it shows.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/text.h"
#include "game/model/tables/text_keys.h"
#include "game/play_ui/run_screens.h"
#include "game/shop/menu_shop_main.h"
#include "game/shop/package_complete_popups.h"
#include "game/shop/shop_buy_complete_popup.h"
#include "game/shop/shop_buy_popup.h"
#include "game/shop/shop_not_enough_popup.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "shop_fixture.h"

namespace game {
namespace {

// The tests work on one menu, opened as the play shop and kept in the scene. Purchases start with
// a touch on a shop id, while results, achievements and the go-to-shop flag are left on the user
// for the menu's timed update to pick up. The tests therefore write to user(), let some time run,
// and then look for the popup that came up or the flag that was cleared.
class MainShopTest : public ShopTest {
 protected:
  void SetUp() override {
    menu_ = MenuShopMain::create(SHOP_MENU_PLAY, 0);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an empty
    // menu_.
    ASSERT_TRUE(menu_);
    // Gives up the reference from create(); the handle has its own and keeps the menu alive.
    menu_->release();
    menu_->refresh();
    scene()->addChild(menu_.get());
    Steps(1);
  }
  // Calls the handler directly with a node that carries only the tag. For a buy button the tag is
  // the shop id.
  void Touch(int tag) {
    engine::RefPtr<engine::Node> sender(engine::Node::create());
    sender->setTag(tag);
    menu_->ButtonTouch(sender.get(), engine::TouchEventType::kEnded);
  }
  // The menu keeps table rows counted from 0, while shop ids count from 1: row 86 becomes id 87,
  // the monthly pass.
  std::vector<int> Ids(int list) {
    std::vector<int> ids;
    for (int row : menu_->GetRows()[static_cast<size_t>(list)]) ids.push_back(row + 1);
    return ids;
  }
  engine::RefPtr<MenuShopMain> menu_;
};

TEST_F(MainShopTest, ListsHoldTheListedRecordsWithTheMonthlyPassFirst) {
  EXPECT_TRUE(Ids(SHOP_LIST_TICKET).empty());
  EXPECT_EQ(Ids(SHOP_LIST_COIN), (std::vector<int>{21, 22, 23, 24}));
  EXPECT_EQ(Ids(SHOP_LIST_DIAMOND), (std::vector<int>{87, 13, 14, 15, 16, 17, 18}));
  EXPECT_EQ(Ids(SHOP_LIST_ENDLESS).front(), 25);
  EXPECT_EQ(Ids(SHOP_LIST_FLEA_MARKET), (std::vector<int>{95, 96, 97}));
  // Play lists start at their right end, the others at their left.
  auto* diamonds = menu_->GetList(SHOP_LIST_DIAMOND);
  // The smallest offset is the one at which the right end of the content is in view.
  EXPECT_FLOAT_EQ(diamonds->getInnerContainer()->getPositionX(), diamonds->minContainerOffset().x);
  EXPECT_FLOAT_EQ(menu_->GetList(SHOP_LIST_ENDLESS)->getInnerContainer()->getPositionX(), 0);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(MainShopTest, TheExactPriceBuysAndOneLessOpensThatCurrencysShortage) {
  struct Case {
    int shop_id;
    int* balance;
    int price;
    int shortage;
  };
  // The pointers lead into the live user data, so writing through them in the loop changes the
  // balance that the shop checks.
  const Case cases[] = {
      {15, &user().gold_, 6000, NOT_ENOUGH_COIN},
      {14, &user().diamond_, 100, NOT_ENOUGH_DIAMOND},
      {25, &user().endless_point_, 300, NOT_ENOUGH_ENDLESS_POINT},
      {64, &user().gem_, 50, NOT_ENOUGH_GEM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shop_id);
    *c.balance = c.price - 1;
    Touch(c.shop_id);
    engine::RefPtr<ShopNotEnoughPopup> shortage(Find<ShopNotEnoughPopup>());
    ASSERT_TRUE(shortage);
    EXPECT_EQ(shortage->GetType(), c.shortage);
    // Removed so that the next case cannot find this popup in place of its own.
    shortage->removeFromParent();
    *c.balance = c.price;
    Touch(c.shop_id);
    engine::RefPtr<ShopBuyPopup> buy(Find<ShopBuyPopup>());
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->GetShopId(), c.shop_id);
    buy->removeFromParent();
  }
  // Ids start at 1, so 0 would be row -1 of the table.
  Touch(0);  // no record: nothing opens
  EXPECT_EQ(Find<ShopBuyPopup>(), nullptr);
}

TEST_F(MainShopTest, APurchaseShowsItsFirstRewardAndAPackageAllOfThem) {
  // Record 15 is a single item: though two rewards are waiting, one popup appears and the whole
  // list is emptied.
  user().shop_buy_id = 15;
  user().PushRewardData(GOODS_DIAMOND, 30, 0, 0);
  user().PushRewardData(GOODS_GOLD, 5, 0, 0);
  user().shop_reward_ready_ = true;
  // Nothing is touched here; the popup comes from the menu's update, which sees the ready flag
  // within this time.
  Seconds(0.2f);
  EXPECT_NE(Find<ShopBuyCompletePopup>(), nullptr);
  EXPECT_TRUE(user().reward_list_.empty());
  EXPECT_EQ(user().shop_buy_id, -1);
  EXPECT_FALSE(user().shop_reward_ready_);

  // Record 13 is a package. Its popup shows both rewards and leaves them in the list, as checked
  // below.
  user().shop_buy_id = 13;
  user().PushRewardData(GOODS_DIAMOND, 30, 0, 0);
  user().PushRewardData(GOODS_GOLD, 15000, 0, 0);
  user().shop_reward_ready_ = true;
  Seconds(0.2f);
  auto* package = Find<ShopBuyCompletePackagePopup>();
  ASSERT_NE(package, nullptr);
  // Each box shows its goods' picture in front of the box.
  for (const char* box : {"icon_a/01", "icon_a/02"}) {
    auto* cell = engine::LayoutChild<engine::Node>(package->getChildren().front().get(), box);
    ASSERT_NE(cell, nullptr) << box;
    int pictures = 0;
    for (const auto& child : cell->getChildren()) {
      // Children with a negative z-order are drawn behind their parent, so only sprites in front
      // of the box count.
      pictures += dynamic_cast<engine::Sprite*>(child.get()) != nullptr && child->getLocalZOrder() >= 0;
    }
    EXPECT_EQ(pictures, 1) << box;
  }
  EXPECT_EQ(user().reward_list_.size(), 2u);
  EXPECT_EQ(user().shop_buy_kind_, -1);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(MainShopTest, TheFreeCoinsAdvertisementsAnswerIsToldOrClaimed) {
  struct Case {
    const char* answer;  // from the activity
    int told;            // the text of the message box, or -1 for none
    bool claims;         // whether the reward is claimed from the server
  };
  const Case cases[] = {
      // A failure to show carries no "RESULT".
      {R"({"EVENT":"ADVIDEO","VALUE":"SHOWFAIL"})", text::kFreeRefillIsNotAvailable, false},
      {R"({"EVENT":"REWARDAD","RESULT":1,"VALUE":{"name":"kAdwatch_ShopGold","amount":0}})",
       text::kFreeRefillHasFailedPlease, false},
      {R"({"EVENT":"REWARDAD","RESULT":1,"VALUE":{"name":"kAdwatch_ShopGold","amount":1}})", -1, true},
      {"not json", -1, false},
  };
  // A std::function, since a plain lambda cannot call itself by name. It searches the whole tree
  // for a text that matches exactly.
  const std::function<bool(engine::Node*, const std::string&)> shows = [&](engine::Node* node, const std::string& s) {
    if (auto* text = dynamic_cast<engine::Text*>(node); text && text->getString() == s) return true;
    for (const auto& child : node->getChildren()) {
      if (shows(child.get(), s)) return true;
    }
    return false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // The last command alone proves nothing, as it may come from an earlier case. Only a longer
    // list shows that this answer sent something.
    const size_t sent = Commands().size();
    menu_->onNativeResult(c.answer);
    Deliver();
    engine::RefPtr<MessageBoxPopup> box(Find<MessageBoxPopup>());
    // Amount 0 brings up a message, amount 1 claims the reward without one, and text that cannot
    // be parsed does neither.
    EXPECT_EQ(box != nullptr, c.told >= 0);
    if (box && c.told >= 0) {
      EXPECT_TRUE(shows(box.get(), GetString(c.told)));
    }
    if (box) box->removeFromParent();
    EXPECT_EQ(Commands().size() > sent && Commands().back() == "adwatch", c.claims);
    if (c.claims) {
      EXPECT_EQ(user().adwatch_type_, kAdwatch_ShopGold);
    }
  }
}

TEST_F(MainShopTest, ATabThatAShopLacksKeepsItsListShown) {
  // The play tab moves to 2 while the hidden shop stays on tab 0, and the list of each remains
  // visible.
  menu_->ChangeTap(2, true);
  EXPECT_EQ(menu_->GetPlayTab(), 2);
  EXPECT_EQ(menu_->GetHiddenTab(), 0);
  EXPECT_TRUE(menu_->GetList(SHOP_LIST_FLEA_MARKET)->isVisible());
  EXPECT_TRUE(menu_->GetList(SHOP_LIST_DIAMOND)->isVisible());
  EXPECT_FALSE(menu_->GetList(SHOP_LIST_COIN)->isVisible());
}

TEST_F(MainShopTest, ANewAchievementShowsItsPopupOnTheNextUpdate) {
  // A reference to the global hook, with a copy kept beside it. The hook must be put back before
  // the test ends, because the lambda refers to the local counter.
  auto& make = GetRunScreens().new_achievement;
  const auto installed = make;
  int shown = 0;
  // Returning null is enough here, since only the call is counted.
  make = [&shown]() -> BasePopupLayer* {
    ++shown;
    return nullptr;
  };
  user().achieve_new_flag_ = true;
  Seconds(0.15f);
  make = installed;
  EXPECT_FALSE(user().achieve_new_flag_);
  EXPECT_EQ(shown, 1);
}

TEST_F(MainShopTest, TheGoToShopFlagLastsOneUpdateAfterItIsSeen) {
  user().shop_close_popups_ = true;
  // Other popups watch the same flag to close themselves, so it must still be up shortly after the
  // menu first sees it, and down by 0.42 seconds.
  Seconds(0.12f);
  EXPECT_TRUE(user().shop_close_popups_);
  Seconds(0.3f);
  EXPECT_FALSE(user().shop_close_popups_);
}

TEST_F(MainShopTest, TheHiddenShopOpensOnlyWhileItsTimeRuns) {
  // With no end time in the future the change is refused, even though it is asked for directly.
  menu_->ChangeShopType(SHOP_MENU_HIDDEN, true);
  EXPECT_EQ(menu_->GetShopType(), SHOP_MENU_PLAY);
  // 6000 seconds are 100 minutes, the shortest time that needs three digits: "100:00".
  user().hiddenshop_end_time_ = static_cast<int>(engine::WallClockSeconds()) + 6000;
  menu_->refresh();
  menu_->ChangeShopType(SHOP_MENU_HIDDEN, true);
  EXPECT_EQ(menu_->GetShopType(), SHOP_MENU_HIDDEN);
  // Minutes past 99 keep their digits.
  EXPECT_EQ(TextOfChild(menu_->getChildByName("BaseUI"), "hidden_open/lb_01"), "100:00");
}

}  // namespace
}  // namespace game
