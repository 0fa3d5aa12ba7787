// The code-entry popups against the local server and its coupon file: only a redeemed code pays, and every other
// answer says why in the game's own words.
#include <gtest/gtest.h>

#include "engine/ui/layout_reader.h"
#include "game/lobby/options/code_entry_popups.h"
#include "game/lobby/unable_popup.h"
#include "game/model/tables/text_keys.h"
#include "game/shop/shop_buy_complete_popup.h"
#include "game/ui/get_string.h"
#include "options_fixture.h"

namespace game {
namespace {

// Both rows pay goods type 2, which the tests read back as gold: 500 for the short code, 700 for
// the one with sixteen letters, which fills the card popup's four boxes with four each.
constexpr const char* kCoupons =
    "code,kind,group,expires,goods_type,amount,item\n"
    "WELCOME,coupon,,0,2,500,0\n"
    "ABCDEFGHIJKLMNOP,card,,0,2,700,0\n";

class CodeEntryTest : public OptionsTest {
 protected:
  // The order matters: the login needs a running server, and the hub shows the event code of the
  // user who is logged in.
  CodeEntryTest() {
    StartServer(kCoupons);
    Login();
    hub_ = MenuOccult::create();
    scene()->addChild(hub_.get(), kPopupOnSceneZ);
    Deliver();
  }
  // The text of the newest notice on the scene, or empty.
  std::string Notice() {
    std::string shown;
    std::vector<engine::RefPtr<engine::Node>> notices;
    for (const auto& child : scene()->getChildren()) {
      if (auto* notice = dynamic_cast<UnablePopup*>(child.get())) {
        if (auto* label = engine::LayoutChild<engine::Text>(notice->getChildren().front().get(), "lb_01")) {
          shown = label->getString();
        }
        // Kept in a list and removed after the loop, because removing a child here would change
        // the list being walked.
        notices.emplace_back(notice);
      }
    }
    // Reading a notice also takes it down, so the next case cannot mistake it for its own.
    for (auto& notice : notices) notice->removeFromParent();
    return shown;
  }
  // Like Notice(), this clears what it finds: the second card case expects no reward right after
  // the first has shown one.
  bool RewardShown() {
    std::vector<engine::RefPtr<engine::Node>> shown;
    for (const auto& child : scene()->getChildren()) {
      if (dynamic_cast<ShopBuyCompletePopup*>(child.get())) shown.emplace_back(child.get());
    }
    for (auto& popup : shown) popup->removeFromParent();
    return !shown.empty();
  }

  // The entry popups are children of the hub, unlike the notices and rewards, which sit on the
  // scene. The hub keeps ownership of the pointer returned.
  template <class T>
  T* Opened() {
    for (const auto& child : hub_->getChildren()) {
      if (auto* popup = dynamic_cast<T*>(child.get())) return popup;
    }
    return nullptr;
  }

  engine::RefPtr<MenuOccult> hub_;
};

TEST_F(CodeEntryTest, TheHubShowsThePlayersOwnEventCode) {
  EXPECT_EQ(user().event_code_.substr(0, 2), "TV");
  EXPECT_TRUE(Shows(hub_.get(), user().event_code_));
}

// The cases run in order on one popup and one account, and they depend on it: the second is
// refused because the first has already redeemed the same code.
TEST_F(CodeEntryTest, CardCouponAnswers) {
  Press(hub_.get(), MenuOccult::kCardCoupon);
  auto* card = Opened<MenuOccult_DragonCordPopup>();
  ASSERT_NE(card, nullptr);
  const struct {
    const char* override_body;  // null: the server's own answer
    const char* parts[4];
    // The total since before the first case, not the gain of this one. The first pays 700 and the
    // other four pay nothing, so it stays 700.
    int gold_gained;
    bool reward;
    int notice;  // a text id, or -1 for none
  } cases[] = {
      {nullptr, {"ABCD", "EFGH", "IJKL", "MNOP"}, 700, true, -1},
      {nullptr, {"ABCD", "EFGH", "IJKL", "MNOP"}, 700, false, text::kThisCouponCodeHasAlready},
      {nullptr, {"ABCD", "EFGH", "", ""}, 700, false, text::kCouponNumberMustBe16},
      // A code the game does not know is a refusal, not a redeemed coupon.
      {R"({"errcode":999,"goods":[[2,99999]]})",
       {"ZZZZ", "ZZZZ", "ZZZZ", "ZZZZ"},
       700,
       false,
       text::kUnknownErrorTheresNoError},
      // Redeemed, with nothing to show: told so, nothing read past the empty list.
      {R"({"errcode":0,"rewards":[]})", {"YYYY", "YYYY", "YYYY", "YYYY"}, 700, false, text::kItemHasBeenIssued},
  };
  const int gold = user().gold_;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parts[0]);
    // An override stays in force for the rest of the test, so the cases that need the server's own
    // answer come first.
    if (c.override_body) Override("loftmere-card-coupon", c.override_body);
    // Type() empties a box before it writes, so the two blank parts of the third case really leave
    // 8 characters instead of the 16 of the case before.
    for (int part = 0; part < 4; ++part) Type(card->box(part), c.parts[part]);
    Press(card, MenuOccult_DragonCordPopup::kSend);
    Deliver();
    // The refusal with code 999 still lists 99999 of goods type 2. If the popup paid before it
    // looked at the code, this would show 100699.
    EXPECT_EQ(user().gold_ - gold, c.gold_gained);
    EXPECT_EQ(RewardShown(), c.reward);
    EXPECT_EQ(Notice(), c.notice < 0 ? "" : GetString(c.notice));
  }
}

TEST_F(CodeEntryTest, CouponAnswers) {
  Press(hub_.get(), MenuOccult::kCoupon);
  auto* coupon = Opened<MenuOccult_PreOrderPopup>();
  ASSERT_NE(coupon, nullptr);
  const struct {
    const char* override_body;
    const char* code;
    int gold_gained;
    // A redeemed code has a text here too: this popup reports success by a notice, where the card
    // popup with a reward to show gives no notice.
    int notice;
  } cases[] = {
      {nullptr, "WELCOME", 500, text::kItemHasBeenIssued},
      {nullptr, "WELCOME", 500, text::kThatCouponNumberWasAlready},
      {nullptr, "NOSUCHCODE", 500, text::kInvalidCouponNumber},
      {R"({"errcode":999,"goods":[[2,99999]]})", "ANY", 500, text::kUnknownErrorTheresNoError},
  };
  const int gold = user().gold_;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    if (c.override_body) Override("coupon", c.override_body);
    Type(coupon->box(), c.code);
    Press(coupon, MenuOccult_PreOrderPopup::kSend);
    Deliver();
    // A running total again: 500 from the first case, then unchanged through a used code, an
    // unknown one and a refusal that lists goods.
    EXPECT_EQ(user().gold_ - gold, c.gold_gained);
    EXPECT_EQ(Notice(), GetString(c.notice));
  }
}

}  // namespace
}  // namespace game
