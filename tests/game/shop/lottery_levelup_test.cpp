// The lottery and the level-up popups: the wait as long as their effects, the record and currency of each grade,
// tickets, the gift lessons, and that only an answer with no error counts, after which the popup is usable again.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/model/game_manager.h"
#include "game/shop/level_up_popups.h"
#include "game/shop/lottery_popup.h"
#include "game/shop/shop_not_enough_popup.h"
#include "shop_fixture.h"

namespace game {
namespace {

// The tests play a popup through the whole path of a purchase: a touch, the wait for the effect,
// the request, and the answer that Deliver hands over. They then compare the commands sent with
// the user's flags and with whether the popup is still in the scene. Answers that differ from the
// fixture's own are set with Answer before the touch that leads to them. The level-up tests follow
// the same path without the wait, and both fixtures open a popup by adding it to the scene and
// running one step.
class LotteryTest : public ShopTest {
 protected:
  // The returned handle lets a test ask a closed popup for its parent and state.
  engine::RefPtr<LotteryPopup> Open(int kind) {
    engine::RefPtr<LotteryPopup> popup(LotteryPopup::create(kind));
    scene()->addChild(popup.get(), kPopupOnSceneZ, kPopupTag);
    Steps(1);
    return popup;
  }
  // Counts over all commands sent so far in the test, so a loop has to compare with the count it
  // took before its own touch.
  int Count(const std::string& cmd) {
    int n = 0;
    for (const std::string& each : Commands()) n += each == cmd;
    return n;
  }
  // Tags 1 to 3 lie in the first tree and 4 to 6 in the second, while the buttons restart at 1 in
  // each. Tag 5 gives (5 - 1) % 3 + 1 = 2, so "list_bt_02" of the second tree.
  static engine::Node* Grade(LotteryPopup* popup, int tag) {
    engine::Node* tree = popup->getChildByName(tag <= 3 ? "Base_hespin_2_lottery" : "Base_hespin_3_lottery");
    return engine::LayoutChild<engine::Node>(tree, fmt::format("list_bt_{:02d}", (tag - 1) % 3 + 1).c_str());
  }
};

TEST_F(LotteryTest, ADrawWaitsOutItsAnimationThenBuysTheGradesRecord) {
  struct Case {
    int kind, tag, shop_id;
    float wait;
  };
  // The records run on with the tags, 46 for tag 1 up to 51 for tag 6. The first and last grade of
  // each lottery are tried.
  const Case cases[] = {{LOTTERY_FAIRY, 1, 46, 3.5f},
                        {LOTTERY_FAIRY, 3, 48, 3.5f},
                        {LOTTERY_ARMOR, 4, 49, 4.5f},
                        {LOTTERY_ARMOR, 6, 51, 4.5f}};
  user().gold_ = 100000;
  user().diamond_ = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // The case before leaves this flag up; without the reset the check after the answer would pass
    // by itself.
    user().shop_reward_ready_ = false;
    engine::RefPtr<LotteryPopup> popup = Open(c.kind);
    const int before = Count("buy");
    Press(popup.get(), c.tag);
    EXPECT_TRUE(run().shop_anim_lock_);
    Press(popup.get(), LotteryPopup::kClose);  // dead while the animation runs
    // Stops just short of the end and then steps over it: for a wait of 3.5 the checks fall at 3.2
    // and 3.7 seconds.
    Seconds(c.wait - 0.3f);
    EXPECT_EQ(Count("buy"), before);
    EXPECT_EQ(popup->getParent(), scene());
    Seconds(0.5f);
    // The lock ends with the animation and does not wait for the server's answer.
    EXPECT_FALSE(run().shop_anim_lock_);
    Deliver();
    ASSERT_EQ(Count("buy"), before + 1);
    EXPECT_EQ(Requests().back()["shop-id"].GetInt(), c.shop_id);
    EXPECT_TRUE(user().shop_reward_ready_);
    EXPECT_EQ(popup->getParent(), scene()) << "the popup stays for the next draw";
    popup->removeFromParent();
  }
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(LotteryTest, ARefusedDrawRaisesNoResultAndTheButtonsWorkAgain) {
  // Set before the touch, since the request goes out by itself once the wait is over.
  Answer("buy", R"({"errcode":7000,"errmsg":"Not enough coins."})");
  user().gold_ = 100000;
  engine::RefPtr<LotteryPopup> popup = Open(LOTTERY_FAIRY);
  Press(popup.get(), 1);
  Seconds(3.7f);
  Deliver();
  // A refusal must leave no result to show and clear both the sending state and the spinner, or
  // the second draw could not start.
  EXPECT_FALSE(user().shop_reward_ready_);
  EXPECT_FALSE(popup->IsSending());
  EXPECT_FALSE(popup->HasSpinner());
  Answer("buy", R"({"errcode":0,"rewards":[[301,1,5,0]]})");
  Press(popup.get(), 1);
  Seconds(3.7f);
  Deliver();
  // The refused draw was sent as well, so the good one is the second.
  EXPECT_EQ(Count("buy"), 2);
  EXPECT_TRUE(user().shop_reward_ready_);
}

TEST_F(LotteryTest, ShortFundsOpenTheShortageOfTheRecordsCurrencyAndSendNothing) {
  struct Case {
    int kind, tag, shortage;
  };
  // Grade 1 of both lotteries costs coins, the others diamonds.
  const Case cases[] = {{LOTTERY_FAIRY, 1, NOT_ENOUGH_COIN},
                        {LOTTERY_FAIRY, 2, NOT_ENOUGH_DIAMOND},
                        {LOTTERY_ARMOR, 4, NOT_ENOUGH_COIN},
                        {LOTTERY_ARMOR, 6, NOT_ENOUGH_DIAMOND}};
  // One coin below the 2,000 of the first fairy grade, and too few diamonds for the grades that
  // cost them.
  user().gold_ = 1999;
  user().diamond_ = 29;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    engine::RefPtr<LotteryPopup> popup = Open(c.kind);
    Press(popup.get(), c.tag);
    ShopNotEnoughPopup* shortage = Find<ShopNotEnoughPopup>();
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->GetType(), c.shortage);
    // A delay of 0 means that no draw was started behind the shortage popup.
    EXPECT_EQ(popup->GetDelay(), 0);
    shortage->removeFromParent();
    popup->removeFromParent();
  }
  // Longer than the longest wait of 4.5 seconds, so a draw started by mistake would have been sent
  // by now.
  Seconds(5);
  EXPECT_EQ(Count("buy"), 0);
}

TEST_F(LotteryTest, AHeldTicketShowsItsCountAndDrawsWithoutFunds) {
  // The ticket array counts from 0, so entry 1 belongs to the button with tag 2. With no diamonds
  // left, only the ticket can pay for that grade.
  user().ticket_pet[1] = 1;
  user().diamond_ = 0;
  engine::RefPtr<LotteryPopup> popup = Open(LOTTERY_FAIRY);
  engine::Node* grade2 = Grade(popup.get(), 2);
  // A held ticket swaps the picture "01" for "02", and the label then gives the number of tickets
  // instead of a price.
  EXPECT_TRUE(engine::LayoutChild<engine::Node>(grade2, "02")->isVisible());
  EXPECT_FALSE(engine::LayoutChild<engine::Node>(grade2, "01")->isVisible());
  EXPECT_EQ(engine::LayoutChild<engine::Text>(grade2, "lb")->getString(), "1");
  // Without a ticket the button shows the record's price in its currency.
  engine::Node* grade1 = Grade(popup.get(), 1);
  EXPECT_TRUE(engine::LayoutChild<engine::Node>(grade1, "03")->isVisible());
  EXPECT_EQ(engine::LayoutChild<engine::Text>(grade1, "lb")->getString(), "2,000");
  Press(popup.get(), 2);
  EXPECT_GT(popup->GetDelay(), 0);
  Seconds(3.7f);
  Deliver();
  // Fatal, because back() on an empty list is undefined.
  ASSERT_FALSE(Requests().empty());
  // A ticket draw asks for the grade's usual record, the one between 46 and 48.
  EXPECT_EQ(Requests().back()["shop-id"].GetInt(), 47);
}

TEST_F(LotteryTest, TheGiftLessonsDrawTheirGradeForFreeAndCloseAfterTheAnswer) {
  struct Case {
    int state, step, kind, tag, other_tag;
  };
  const Case cases[] = {{TUTO_FAIRY_GIFT, 5, LOTTERY_FAIRY, 1, 2}, {TUTO_ARMOR_GIFT, 4, LOTTERY_ARMOR, 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    user().SetTutoState(c.state);
    user().tuto_step_ = c.step;
    // The gift grades normally cost coins; with none left, the draw can go through only as a gift.
    user().gold_ = 0;
    user().tuto_step_done_ = false;
    engine::RefPtr<LotteryPopup> popup = Open(c.kind);
    // During the lesson the other grade is dead: its touch starts no wait and opens nothing that
    // would block the next touch.
    Press(popup.get(), c.other_tag);
    EXPECT_EQ(popup->GetDelay(), 0);
    Press(popup.get(), c.tag);
    // The lesson's step is done with the gift's answer, not with the touch.
    EXPECT_FALSE(user().tuto_step_done_);
    // 0.2 seconds past the wait of 3.5 or 4.5.
    Seconds(c.kind == LOTTERY_FAIRY ? 3.7f : 4.7f);
    Deliver();
    EXPECT_TRUE(user().tuto_step_done_);
    // The gift is claimed with its own command and not with "buy".
    EXPECT_EQ(Commands().back(), "tutorial-reward");
    EXPECT_TRUE(user().shop_reward_ready_);
    // Unlike a bought draw, after which the popup stays for another, the gift closes it.
    EXPECT_EQ(popup->getParent(), nullptr);
  }
}

TEST_F(LotteryTest, AFailedGiftDrawLeavesTheLessonStepOpenAndDrawsAgain) {
  user().SetTutoState(TUTO_FAIRY_GIFT);
  user().tuto_step_ = 5;
  user().tuto_step_done_ = false;
  engine::RefPtr<LotteryPopup> popup = Open(LOTTERY_FAIRY);
  Answer("tutorial-reward", R"({"errcode":7000,"errmsg":"try again"})");
  Press(popup.get(), 1);
  Seconds(3.7f);
  Deliver();
  EXPECT_FALSE(user().tuto_step_done_);
  // The popup has to stay after the error, as it is the player's way to try the gift again.
  EXPECT_EQ(popup->getParent(), scene());

  Answer("tutorial-reward", R"({"errcode":0,"rewards":[[11,1,0,0]]})");
  Press(popup.get(), 1);
  Seconds(3.7f);
  Deliver();
  EXPECT_TRUE(user().tuto_step_done_);
  EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(LotteryTest, OnlyAGoToShopAfterItOpenedClosesIt) {
  // Raised before the popup opens, so it must not close it, even after ten steps. The same flag
  // raised while the popup is open does.
  user().shop_close_popups_ = true;  // left from an earlier shortage
  engine::RefPtr<LotteryPopup> popup = Open(LOTTERY_FAIRY);
  Steps(10);
  EXPECT_EQ(popup->getParent(), scene());
  user().shop_close_popups_ = true;
  Steps(10);
  EXPECT_EQ(popup->getParent(), nullptr);
}

// Opens the level-up popups on equipment that Own has first given to the user.
class LevelUpTest : public ShopTest {
 protected:
  // State and level are written under the same sid, 900 plus the index. Pet 3 thus has sid 903,
  // which the request must carry.
  void Own(EquipmentType type, int index, int level) {
    user().SetEquipmentState(type, index, 900 + index, EQUIP_STATE_OWNED);
    user().SetEquipmentLevel(type, index, 900 + index, level);
  }
  // T::create may return null. Such a popup is not added to the scene and comes back as an empty
  // handle, which the caller has to check before using it.
  template <class T>
  engine::RefPtr<T> Open(EquipmentType type, int index) {
    engine::RefPtr<T> popup(T::create(type, index));
    if (popup) scene()->addChild(popup.get(), kPopupOnSceneZ, kPopupTag);
    Steps(1);
    return popup;
  }
};

TEST_F(LevelUpTest, TheButtonShowsTheCoinPriceOfTheNextLevel) {
  struct Case {
    EquipmentType type;
    int index, level;
    const char* price;
  };
  // Hero rows 0 and 4 are of grades C and B; level 2 to 3 adds the grade's step.
  const Case cases[] = {{EQUIP_HESPIN, 0, 1, "8,000"}, {EQUIP_HESPIN, 0, 2, "20,000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The level is set before the popup opens, because the price on the button depends on it.
    Own(c.type, c.index, c.level);
    engine::RefPtr<ShopLevelUpPop> popup = Open<ShopLevelUpPop>(c.type, c.index);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOfChild(popup.get(), "Base_hespin_popup_08/bt_01/lb_02"), c.price);
    popup->removeFromParent();
  }
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(LevelUpTest, OnlyAnAnsweredLevelUpStartsTheMenusSequence) {
  Own(EQUIP_PET, 3, 2);
  user().gold_ = 100000;
  Answer("equipment-levelup", R"({"errcode":7000,"errmsg":"Not enough coins."})");
  engine::RefPtr<ShopLevelUpPop> popup = Open<ShopLevelUpPop>(EQUIP_PET, 3);
  Press(popup.get(), ShopLevelUpPop::kConfirm);
  Deliver();
  // After a refusal the sequence state stays 0, nothing is locked, and the popup remains ready for
  // the second try.
  EXPECT_EQ(user().equip_levelup_state_, 0);
  EXPECT_FALSE(run().shop_anim_lock_);
  EXPECT_EQ(popup->getParent(), scene());
  EXPECT_FALSE(popup->IsSending());

  // The row names the same equipment as the request checked below, type 201 and sid 903.
  Answer("equipment-levelup", R"({"errcode":0,"equipments":[[201,903,4,3]]})");
  Press(popup.get(), ShopLevelUpPop::kConfirm);
  Deliver();
  const auto requests = Requests();
  EXPECT_EQ(requests.back()["equipment-type"].GetInt(), 201);
  EXPECT_EQ(requests.back()["sid"].GetInt(), 903);
  // State 2 and the lock hand over to the menu, which is why the popup is gone at the same moment.
  EXPECT_EQ(user().equip_levelup_state_, 2);
  EXPECT_TRUE(run().shop_anim_lock_);
  EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(LevelUpTest, TooFewCoinsOpenTheCoinShortageAndSendNothing) {
  Own(EQUIP_HESPIN, 0, 1);
  // One coin below the 8,000 that hero row 0 costs at level 1.
  user().gold_ = 7999;
  engine::RefPtr<ShopLevelUpPop> popup = Open<ShopLevelUpPop>(EQUIP_HESPIN, 0);
  Press(popup.get(), ShopLevelUpPop::kConfirm);
  ASSERT_NE(Find<ShopNotEnoughPopup>(), nullptr);
  EXPECT_EQ(Find<ShopNotEnoughPopup>()->GetType(), NOT_ENOUGH_COIN);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(LevelUpTest, OnlyAGoToShopAfterItOpenedClosesIt) {
  Own(EQUIP_PET, 0, 1);
  user().shop_close_popups_ = true;  // left from an earlier shortage
  engine::RefPtr<ShopLevelUpPop> popup = Open<ShopLevelUpPop>(EQUIP_PET, 0);
  Steps(10);
  EXPECT_EQ(popup->getParent(), scene());
  user().shop_close_popups_ = true;
  Steps(10);
  EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(LevelUpTest, AHeroReachingLevelTwoOrThreeWearsItsNextCostumeBehindAPanel) {
  struct Case {
    int level;
    bool evolution_panel;
  };
  // Level 2 brings the evolution panel and level 3 the one for the highest level.
  for (const Case& c : {Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(c.level);
    Own(EQUIP_HESPIN, 0, c.level);
    engine::RefPtr<ShopLevelUpCompletePopup> popup = Open<ShopLevelUpCompletePopup>(EQUIP_HESPIN, 0);
    ASSERT_TRUE(popup->IsEvolved());
    // The costume is the level less one, 1 at level 2 and 2 at level 3, with either value of the
    // second argument.
    EXPECT_EQ(user().GetHespinCostume(0, true), c.level - 1);
    EXPECT_EQ(user().GetHespinCostume(0, false), c.level - 1);
    engine::Node* panel = c.evolution_panel ? popup->GetEvolutionPanel() : popup->GetMaxLevelPanel();
    ASSERT_TRUE(panel->isVisible());
    if (c.evolution_panel) {
      EXPECT_EQ(TextOfChild(panel, "lb_02"), "Dragon has evolved to Evolution Stage 2.");
    }
    // A bare node with the Ok tag goes straight to the handler, so it is ButtonTouch itself that
    // must refuse Ok while a panel shows.
    engine::RefPtr<engine::Node> ok(engine::Node::create());
    ok->setTag(ShopLevelUpCompletePopup::kOk);
    popup->ButtonTouch(ok.get(), engine::TouchEventType::kEnded);
    EXPECT_EQ(popup->getParent(), scene()) << "Ok waits while a panel shows";
    Press(popup.get(),
          c.evolution_panel ? ShopLevelUpCompletePopup::kEvolutionOk : ShopLevelUpCompletePopup::kMaxLevelOk);
    // The panel's own button only hides the panel; the popup closes with the Ok that follows.
    EXPECT_FALSE(panel->isVisible());
    popup->ButtonTouch(ok.get(), engine::TouchEventType::kEnded);
    EXPECT_EQ(popup->getParent(), nullptr);
  }
}

}  // namespace
}  // namespace game
