// A lesson's touch that sends a request completes its step only when the request goes through: a refused or lost
// answer leaves the step open, and the same touch works again.
#include <gtest/gtest.h>

#include "game/lobby/unable_popup.h"
#include "game/shop/shop_buy_popup.h"
#include "game/stages/menu_ready.h"
#include "shop_fixture.h"

namespace game {
namespace {

constexpr int kReadyStart = 2;
constexpr int kBuyConfirm = 1;

class LessonRequestTest : public ShopTest {
 protected:
  LessonRequestTest() {
    run().game_mode_ = GAME_MODE_STAGE;
    run().cur_stage_.chapter = 1;
  }
  // Taps the start button that shows (the menu has two, one for each row of buttons).
  void PressStart(MenuReady* ready) {
    engine::Widget* shown = nullptr;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
      if (!node->isVisible()) return;
      if (auto* widget = dynamic_cast<engine::Widget*>(node); widget && node->getTag() == kReadyStart) shown = widget;
      for (engine::Node* child : node->getChildren()) walk(child);
    };
    walk(ready);
    ASSERT_NE(shown, nullptr);
    ready->ButtonTouch(shown, engine::TouchEventType::kEnded);
    Steps(1);
  }
};

TEST_F(LessonRequestTest, AFailedStartLeavesTheLessonStepOpenForAnotherTry) {
  struct Case {
    int state, step, stage;
  };
  // The start of stage 1-1, 1-2, 1-3, 1-5 and the gift lessons' starts.
  const Case cases[] = {{0, 6, 1}, {1, 4, 2}, {2, 6, 3}, {4, 5, 5}, {6, 12, 6}, {8, 18, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " step " << c.step);
    user().tuto_state_ = c.state;
    user().tuto_step_ = c.step;
    user().tuto_step_delay_ = 0;
    user().tuto_step_done_ = false;
    run().cur_stage_.stage = c.stage;
    engine::RefPtr<MenuReady> ready(MenuReady::createForMenuMap(MenuReady::GameReadyMode{0}));
    ASSERT_TRUE(ready);
    ready->release();  // the reference that the menu map would keep
    scene()->addChild(ready.get());
    Steps(1);

    Answer("is-adwatch-limit", R"({"errcode":901})");
    PressStart(ready.get());
    Deliver();
    EXPECT_FALSE(user().tuto_step_done_);
    EXPECT_FALSE(ready->StartPending());
    // The player closes the refusal.
    std::vector<engine::RefPtr<engine::Node>> refusals;
    for (const auto& child : ready->getChildren())
      if (dynamic_cast<UnablePopup*>(child.get())) refusals.emplace_back(child.get());
    ASSERT_EQ(refusals.size(), 1u);
    refusals.front()->removeFromParent();

    Answer("is-adwatch-limit", R"({"errcode":0,"is-daily-limit":false,"is-cooltime":false})");
    PressStart(ready.get());
    Deliver();
    EXPECT_TRUE(user().tuto_step_done_);
    ready->removeFromParent();
  }
}

TEST_F(LessonRequestTest, AFailedGiftPurchaseLeavesTheLessonStepOpenForAnotherTry) {
  user().tuto_state_ = TUTO_DRAGON_GIFT;
  user().tuto_step_ = 5;
  user().tuto_step_delay_ = 0;
  engine::RefPtr<ShopBuyPopup> popup(ShopBuyPopup::create(BUY_KIND_DRAGON, 37));
  ASSERT_TRUE(popup);
  scene()->addChild(popup.get(), kPopupOnSceneZ, kPopupTag);
  Steps(1);

  Answer("tutorial-reward", R"({"errcode":7000,"errmsg":"try again"})");
  Press(popup.get(), kBuyConfirm);
  Seconds(1.2f);
  Deliver();
  EXPECT_FALSE(user().tuto_step_done_);
  EXPECT_EQ(popup->getParent(), scene());

  Answer("tutorial-reward", R"({"errcode":0,"rewards":[[10,2,0,0]]})");
  Press(popup.get(), kBuyConfirm);
  Seconds(1.2f);
  Deliver();
  EXPECT_TRUE(user().tuto_step_done_);
  EXPECT_EQ(Commands().back(), "tutorial-reward");
}

}  // namespace
}  // namespace game
