// The hero, pet and weapon shops and the catalogue: what the info panel offers by the item's state, the checks
// before a purchase, the result and equip that follow only an applied purchase, the level-up sequence, the snapping
// card row, the weapon comparison, and who answers the catalogue's lottery shortcut.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/scroll_view.h"
#include "game/lobby/unable_popup.h"
#include "game/model/game_manager.h"
#include "game/shop/catalog_popups.h"
#include "game/shop/level_up_popups.h"
#include "game/shop/lottery_popup.h"
#include "game/shop/menu_shop_dragon.h"
#include "game/shop/menu_shop_gear.h"
#include "game/shop/shop_buy_complete_popup.h"
#include "game/shop/shop_buy_popup.h"
#include "game/shop/shop_not_enough_popup.h"
#include "shop_fixture.h"

namespace game {
namespace {

// Shows one shop menu at a time in a scene, gives the player items through the user model, and
// checks the buttons, popups and requests that follow. Touches mostly go straight to a menu's
// ButtonTouch by tag, and requests get their answers when Deliver is called. Results travel
// through flags in user() and run(), such as shop_reward_ready_ and equip_levelup_state_, which a
// menu picks up in a later frame. That is why tests step several frames after setting one before
// they look for a popup.
class EquipmentShopTest : public ShopTest {
 protected:
  void Own(EquipmentType type, int index, int level = 1) {
    // The server id is made from type and index, so a test can work out which id a request should
    // carry. State and level have to be given the same id.
    user().SetEquipmentState(type, index, 900 + 100 * type + index, EQUIP_STATE_OWNED);
    user().SetEquipmentLevel(type, index, 900 + 100 * type + index, level);
  }
  template <class Menu>
  engine::RefPtr<Menu> Show(Menu* made) {
    engine::RefPtr<Menu> menu(made);
    EXPECT_TRUE(menu);
    // A failed EXPECT does not stop the function, and ASSERT cannot be used where a value is
    // returned, so a null menu leaves here before it is used.
    if (!menu) return menu;
    // The RefPtr holds the menu by now, so the reference that came with the new object is given
    // up. After this the RefPtr and the scene own it.
    menu->release();
    scene()->addChild(menu.get());
    Steps(2);
    return menu;
  }
  // The sender is a bare node with a tag, so the position and visibility of the real button play
  // no part. What is tested is the handler's own decision.
  static void Touch(EquipmentShop* menu, int tag) {
    engine::RefPtr<engine::Node> sender(engine::Node::create());
    sender->setTag(tag);
    menu->ButtonTouch(sender.get(), engine::TouchEventType::kEnded);
  }
  // A path that finds no node counts as not visible. Only the node's own flag is read, not those
  // of its parents.
  static bool Visible(engine::Node* tree, const char* path) {
    auto* node = engine::LayoutChild<engine::Node>(tree, path);
    return node && node->isVisible();
  }
  int Count(const std::string& cmd) {
    int n = 0;
    for (const std::string& each : Commands()) n += each == cmd;
    return n;
  }
};

TEST_F(EquipmentShopTest, AHeroOffersWhatItsStateAllows) {
  Own(EQUIP_HESPIN, 0, 3);
  // Without stars hero 2 stays locked, so its panel offers the unlock button and not the purchase.
  user().star_ = 0;
  auto menu = Show(MenuShopDragon::create());
  struct Case {
    int hero;
    bool unlock, buy, equip, level_up;
  };
  const Case cases[] = {
      {0, false, false, true, false},   // owned at level 3: no level-up
      {1, false, false, false, false},  // given by the stage 1-11 lesson: never for diamonds
      {2, true, false, false, false},   // locked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    menu->FocusDragon(c.hero, true);
    engine::Node* info = menu->GetInfo();
    EXPECT_EQ(Visible(info, "bt_03"), c.unlock);
    EXPECT_EQ(Visible(info, "bt_04"), c.buy);
    EXPECT_EQ(Visible(info, "bt_02"), c.equip);
    EXPECT_EQ(Visible(info, "level_01/bt"), c.level_up);
  }
  // The panel still shows hero 2 from the last case, so this is its price for unlocking, the same
  // 40 diamonds that are just enough in the next test.
  EXPECT_EQ(TextOfChild(menu->GetInfo(), "bt_03/lb_02"), "40");
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(EquipmentShopTest, AHeroPurchaseChecksFundsAndTheGradeBelowBeforeItsPopup) {
  struct Case {
    int hero;
    bool own_grade_below;
    int diamonds, gold;
    const char* expect;  // "buy", "short", "refused"
    bool for_diamonds;
  };
  // Hero 2 can be had for 40 diamonds but not for 39. Hero 4 is refused without the grade below,
  // even with a million coins; once that grade is owned, the coins decide.
  const Case cases[] = {
      {2, false, 40, 0, "buy", true},      {2, false, 39, 0, "short", true}, {4, false, 0, 1000000, "refused", false},
      {4, true, 0, 1000000, "buy", false}, {4, true, 0, 10, "short", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hero << " " << c.expect << " " << c.gold);
    // The model keeps what an earlier case owned, so all heroes are locked again before each one.
    for (int i = 0; i < kHespinCount; ++i) user().SetEquipmentState(EQUIP_HESPIN, i, 0, EQUIP_STATE_LOCKED);
    user().star_ = c.hero == 4 ? 40 : 0;  // hero 4 sells for coins from 40 stars on, hero 2 from 15
    if (c.own_grade_below) Own(EQUIP_HESPIN, 0);
    user().diamond_ = c.diamonds;
    user().gold_ = c.gold;
    auto menu = Show(MenuShopDragon::create());
    menu->FocusDragon(c.hero, true);
    Touch(menu.get(), MenuShopDragon::kBuy);
    const std::string expect = c.expect;
    // Each of the three popups is checked for presence and for absence, so a case passes only when
    // the expected one stands alone.
    EXPECT_EQ(Find<ShopBuyPopup>() != nullptr, expect == "buy");
    EXPECT_EQ(Find<ShopNotEnoughPopup>() != nullptr, expect == "short");
    EXPECT_EQ(Find<UnablePopup>() != nullptr, expect == "refused");
    if (expect == "buy") {
      // The lookup takes a number that counts from one, while heroes are indexed from zero, so
      // hero 2 is passed as 3.
      EXPECT_EQ(Find<ShopBuyPopup>()->GetShopId(), MenuShopDragon::GetTouchIdByShopId(c.hero + 1));
      EXPECT_EQ(user().shop_is_price_diamond_, c.for_diamonds);
    }
    if (expect == "short") {
      EXPECT_EQ(Find<ShopNotEnoughPopup>()->GetType(), c.for_diamonds ? NOT_ENOUGH_DIAMOND : NOT_ENOUGH_COIN);
    }
    // The three pointers have different types and share only the node base. Removing what was
    // opened keeps the next case from finding this one's popup.
    for (auto* popup :
         {static_cast<engine::Node*>(Find<ShopBuyPopup>()), static_cast<engine::Node*>(Find<ShopNotEnoughPopup>()),
          static_cast<engine::Node*>(Find<UnablePopup>())}) {
      if (popup) popup->removeFromParent();
    }
    menu->removeFromParent();
  }
  // Opening the confirmation sends nothing, since the request waits for the popup's own button.
  EXPECT_EQ(Count("buy"), 0);
}

TEST_F(EquipmentShopTest, ABoughtHeroIsShownAndEquippedOnlyWhenThePurchaseWasApplied) {
  Own(EQUIP_HESPIN, 0);
  auto menu = Show(MenuShopDragon::create());
  Deliver();
  // Taken after the delivery, so an equip request sent while the shop opened is not counted as the
  // purchase's.
  const int equips = Count("equip");
  // A result flag whose hero the model does not hold shows nothing and equips nothing.
  user().shop_buy_id = MenuShopDragon::GetTouchIdByShopId(3);
  user().shop_reward_ready_ = true;
  Steps(7);
  EXPECT_EQ(Find<ShopBuyCompletePopup>(), nullptr);
  // The id is used up although nothing was shown, so the same result cannot be taken up again
  // later.
  EXPECT_EQ(user().shop_buy_id, -1);

  // The same id and flag are set once more. The hero now being in the model is the difference that
  // lets the result and the equip follow.
  Own(EQUIP_HESPIN, 2);
  user().shop_buy_id = MenuShopDragon::GetTouchIdByShopId(3);
  user().shop_reward_ready_ = true;
  Steps(7);
  EXPECT_NE(Find<ShopBuyCompletePopup>(), nullptr);
  EXPECT_EQ(user().equip_hespin_, 2);
  Deliver();
  ASSERT_EQ(Count("equip"), equips + 1);
  // Hero 2 was given the id 900 + 100 * 0 + 2 = 902, so the request names the hero just bought.
  EXPECT_EQ(Requests().back()["sid"].GetInt(), 902);
  EXPECT_FALSE(user().shop_reward_ready_);
  EXPECT_EQ(user().shop_buy_kind_, -1);
}

TEST_F(EquipmentShopTest, ARefusedEquipPutsTheEquippedItemBack) {
  Own(EQUIP_HESPIN, 0);
  Own(EQUIP_HESPIN, 2);
  Own(EQUIP_PET, 0);
  Own(EQUIP_PET, 5);
  // This answer serves each equip request of the test, for heroes and pets alike.
  Answer("equip", R"({"errcode":7000,"errmsg":"You do not own that."})");
  auto heroes = Show(MenuShopDragon::create());
  Deliver();
  heroes->FocusDragon(2, true);
  Touch(heroes.get(), MenuShopDragon::kEquip);
  // The choice is applied at once, before the server has answered. The refusal then has to bring
  // back hero 0.
  EXPECT_EQ(user().equip_hespin_, 2);
  Deliver();
  EXPECT_EQ(user().equip_hespin_, 0);
  heroes->removeFromParent();

  auto pets = Show(MenuShopGear::CreatePetShop());
  Touch(pets.get(), EquipmentShop::kCardTagBase + 5);
  Touch(pets.get(), MenuShopGear::kEquip);
  Deliver();
  EXPECT_EQ(user().equip_pet_, 0);
}

TEST_F(EquipmentShopTest, TheLevelUpFlashHoldsTouchesThenOpensTheResult) {
  Own(EQUIP_PET, 0, 4);
  auto menu = Show(MenuShopGear::CreatePetShop());
  // The value 2 asks the menu for the flash. The menu sets it to 1 while the flash runs and to 0
  // once the result is open.
  user().equip_levelup_state_ = 2;
  Steps(7);
  EXPECT_EQ(user().equip_levelup_state_, 1);
  EXPECT_TRUE(run().shop_anim_lock_);
  Touch(menu.get(), MenuShopGear::kLevelUp);
  EXPECT_EQ(Find<ShopLevelUpPop>(), nullptr) << "touches wait for the flash";
  // The result must not be open after this wait, but must be half a second later, so its opening
  // is pinned between the two.
  Seconds(1.2f);
  EXPECT_EQ(Find<ShopLevelUpCompletePopup>(), nullptr);
  Seconds(0.5f);
  EXPECT_NE(Find<ShopLevelUpCompletePopup>(), nullptr);
  EXPECT_FALSE(run().shop_anim_lock_);
  EXPECT_EQ(user().equip_levelup_state_, 0);
}

TEST_F(EquipmentShopTest, APetOrWeaponNotOwnedShowsTheLotteryHintAndNoButtons) {
  Own(EQUIP_PET, 0, 10);
  auto menu = Show(MenuShopGear::CreatePetShop());
  engine::Node* info = menu->GetInfo();
  Touch(menu.get(), EquipmentShop::kCardTagBase + 1);
  EXPECT_EQ(TextOfChild(info, "level_01/level"), "LV.0/10");
  EXPECT_EQ(TextOfChild(info, "lb_08"), "You don't have it.\nGet it through Fairy Gacha.");
  EXPECT_FALSE(Visible(info, "bt_02"));
  EXPECT_FALSE(Visible(info, "level_01/bt"));
  // Pet 0 is owned at the highest level, so it can still be equipped but offers no level-up.
  Touch(menu.get(), EquipmentShop::kCardTagBase + 0);
  EXPECT_EQ(TextOfChild(info, "level_01/level"), "LV.10/10");
  EXPECT_TRUE(Visible(info, "bt_02"));
  EXPECT_FALSE(Visible(info, "level_01/bt"));
  // The right arrow is gone for the last three pets, the left one for the first four.
  menu->FocusItem(30, true);
  // With 33 pets the last three have the indices 30 to 32, so 30 is the first without a right
  // arrow. Below, 3 is the last of the first four without a left one. Both checks stand on the
  // edge of the rule.
  EXPECT_FALSE(Visible(menu->GetArrows(), "arrow_02"));
  menu->FocusItem(3, true);
  EXPECT_FALSE(Visible(menu->GetArrows(), "arrow_01"));
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(EquipmentShopTest, TheWeaponComparisonShowsTheGainOrTheLoss) {
  Own(EQUIP_HESPIN, 0);
  for (int w = 0; w < kWeaponCount; ++w) Own(EQUIP_WEAPON, w);
  auto menu = Show(MenuShopGear::CreateWeaponShop());
  engine::Node* info = menu->GetInfo();
  // Read before another card is touched, as the power with the equipped weapon that the others are
  // compared with.
  const int current = user().GetEquipHespinPower();
  Touch(menu.get(), EquipmentShop::kCardTagBase + 0);
  EXPECT_FALSE(Visible(info, "base03")) << "the equipped weapon compares with nothing";
  for (int w = 1; w < kWeaponCount; ++w) {
    SCOPED_TRACE(w);
    Touch(menu.get(), EquipmentShop::kCardTagBase + w);
    const int power = user().GetFocusHespinWeaponMaxPower(user().equip_hespin_, w);
    EXPECT_TRUE(Visible(info, "base03"));
    EXPECT_EQ(Visible(info, "base03/lb_03"), current < power);
    // Equal power counts with the losses, so exactly one of the two labels shows for each weapon.
    EXPECT_EQ(Visible(info, "base03/lb_02"), current >= power);
  }
}

TEST_F(EquipmentShopTest, TheHeroesThatPreferAWeaponsGroupStandCentredInARow) {
  Own(EQUIP_WEAPON, 0);
  Own(EQUIP_WEAPON, 1);
  Own(EQUIP_WEAPON, 2);
  auto menu = Show(MenuShopGear::CreateWeaponShop());
  for (int weapon : {0, 1, 2}) {
    SCOPED_TRACE(weapon);
    Touch(menu.get(), EquipmentShop::kCardTagBase + weapon);
    // The expected number is counted from the game's own tables, so the test follows the data when
    // a hero's weapon groups change.
    size_t preferring = 0;
    for (const auto& hero : g_hespin_data) {
      for (int group : hero.weapon_groups) preferring += group == g_weapon_data[weapon].group;
    }
    ASSERT_EQ(menu->GetPreferredHeroes().size(), preferring);
    std::vector<float> xs;
    for (const auto& child : menu->GetPreferHolder()->getChildren()) {
      // The holder may have other children, and only the skeletons stand for heroes.
      if (dynamic_cast<engine::SkeletonAnimation*>(child.get())) xs.push_back(child->getPositionX());
    }
    ASSERT_EQ(xs.size(), preferring);
    // 68 apart, centred on x 374: three would stand at 306, 374 and 442.
    for (size_t k = 0; k < xs.size(); ++k) {
      // Half the row's width is taken off the centre and each hero adds 68. Two heroes stand at
      // 374 - 34 = 340 and at 408, and a single one stands on 374 itself.
      EXPECT_FLOAT_EQ(xs[k], 374 - 34.0f * static_cast<float>(xs.size() - 1) + 68.0f * static_cast<float>(k));
    }
  }
}

TEST_F(EquipmentShopTest, EquippingShowsNoLeftoverRewardAsAPurchase) {
  Own(EQUIP_PET, 0);
  Own(EQUIP_PET, 4);
  auto menu = Show(MenuShopGear::CreatePetShop());
  user().shop_buy_id = 46;  // left by an earlier draw
  // Pet ids count from one, so id 5 is the pet at index 4, the very one equipped below. A menu
  // that took the leftover for a new purchase would have a matching reward to show.
  user().PushRewardData(GOODS_PET, 1, 5, 0);
  Touch(menu.get(), EquipmentShop::kCardTagBase + 4);
  Touch(menu.get(), MenuShopGear::kEquip);
  Deliver();
  Steps(7);
  EXPECT_EQ(Find<ShopBuyCompletePopup>(), nullptr);
  EXPECT_EQ(user().equip_pet_, 4);
}

TEST_F(EquipmentShopTest, ReleasingADragSnapsTheNearestCardOnceTheRowRests) {
  Own(EQUIP_PET, 0);
  auto menu = Show(MenuShopGear::CreatePetShop());
  engine::ScrollView* list = menu->GetCardList();
  director().QueueTouchBegan({900, 100});
  Steps(1);
  // Twenty moves of 20 points, one in each frame, give the list a steady drag to the left and not
  // a single jump.
  for (float x = 880; x >= 500; x -= 20) {
    director().QueueTouchMoved({x, 100});
    Steps(1);
  }
  director().QueueTouchEnded({500, 100});
  // Leaves time for the row to come to rest and for the nearest card to be drawn to the middle.
  Seconds(0.6f);
  const int nearest = menu->FindScrollItem();
  ASSERT_GE(nearest, 0);
  const float inner_x = list->getInnerContainer()->getPositionX();
  const float card_x = list->getChildByName(fmt::format("p_img_{:02d}", nearest + 1))->getPositionX();
  // The card's x is given inside the container, and the container's x inside the list, so the
  // three are added to get its place on the screen.
  EXPECT_NEAR(list->getPositionX() + inner_x + card_x, EquipmentShop::kMiddleX, 0.5f);
  EXPECT_EQ(menu->GetFocused(), nearest);
  EXPECT_GT(nearest, 0) << "the drag moved the row";
}

TEST_F(EquipmentShopTest, TheCatalogueCountsOwnedEntriesPerTab) {
  // This hero is at level 3 but adds only one to the count, which is why two owned heroes give 2
  // on the first tab.
  Own(EQUIP_HESPIN, 0, 3);
  Own(EQUIP_HESPIN, 5);
  Own(EQUIP_PET, 1);
  for (int w = 0; w < 3; ++w) Own(EQUIP_WEAPON, w);
  // The sheets that the loading scene loads beside the hero icons.
  for (const char* sheet : {"icon_fairy_plist.plist", "icon_weapon_plist.plist"}) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  }
  engine::RefPtr<ShopCatalogPopup> book(ShopCatalogPopup::create(0));
  scene()->addChild(book.get());
  const std::pair<int, const char*> cases[] = {{0, "2 / 72 "}, {1, "1 / 33 "}, {2, "3 / 32 "}};
  for (const auto& [tab, count] : cases) {
    book->ChangeTab(tab);
    EXPECT_EQ(book->GetCountText(), count);
  }
  // The loop ended on the weapon tab, so the hero tab is brought back before its entries are
  // looked up.
  book->ChangeTab(0);
  // Only the first form of an owned hero lights, whatever its level.
  EXPECT_EQ(book->Entry(ShopCatalogPopup::kHeroTag + 0)->getColor(), (engine::Color3B{255, 255, 255}));
  EXPECT_EQ(book->Entry(ShopCatalogPopup::kHeroTag + 2)->getColor(), (engine::Color3B{100, 100, 100}));
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(EquipmentShopTest, TheCataloguesLotteryShortcutIsAnsweredByTheRightShop) {
  Own(EQUIP_PET, 0);
  auto pets = Show(MenuShopGear::CreatePetShop());
  engine::RefPtr<ShopCatalogPopup> book(ShopCatalogPopup::create(1));
  scene()->addChild(book.get(), kPopupOnSceneZ);
  // This pet is not owned, and its detail view holds the lottery button that is pressed next.
  book->SetSelectInfo(ShopCatalogPopup::kPetTag + 3);
  ShopTest::Press(book->GetDetail(), ShopCatalogPopup::kLottery);
  ASSERT_NE(Find<LotteryPopup>(), nullptr);
  EXPECT_EQ(Find<LotteryPopup>()->GetKind(), LOTTERY_FAIRY);
  EXPECT_FALSE(run().shop_open_lottery_) << "the pet lottery is open already";

  // A request for the armour lottery waits for the weapon shop: the pet shop leaves it.
  run().shop_open_lottery_ = true;
  // Gives the pet shop several frames in which it could take the request, so that finding it still
  // set means something.
  Steps(7);
  EXPECT_TRUE(run().shop_open_lottery_);
  // Removed so that the search below can only find the lottery opened by the weapon shop.
  Find<LotteryPopup>()->removeFromParent();
  pets->removeFromParent();
  auto weapons = Show(MenuShopGear::CreateWeaponShop());
  Steps(7);
  EXPECT_FALSE(run().shop_open_lottery_);
  ASSERT_NE(Find<LotteryPopup>(), nullptr);
  EXPECT_EQ(Find<LotteryPopup>()->GetKind(), LOTTERY_ARMOR);
}

}  // namespace
}  // namespace game
