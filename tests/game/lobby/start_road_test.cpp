// The road into the lobby against a server that answers what each test says: a login that fails after an earlier
// one, and the lobby itself: its advertisement gift box, which tells of a reward only once the server has granted it,
// its animations through a trip to a shop, a banner advertisement left up by the screen before, and where the
// tutorial's pointers find its buttons.
#include <gtest/gtest.h>

#include "game/lobby/loading_layer.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_main.h"
#include "game/lobby/menu_top_bar.h"
#include "game/lobby/quit_popup.h"
#include "game/lobby/unable_popup.h"
#include "game/model/tables/text_keys.h"
#include "game/net/activity_wrapper.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "social_fixture.h"

namespace game {
namespace {

TEST_F(SocialTest, ALoginThatFailsAfterAnotherLeavesNoAccountBehind) {
  user().user_id_ = 42;
  user().gold_ = 900;
  user().level_ = 12;
  Answer("login", "", 503);
  auto* loading = LoadingLayer::create();
  scene()->addChild(loading);
  // The account SDK's login is done; the game server's comes next.
  user().login_wait_ = false;
  loading->SetState(STATE_LOGIN);
  Steps(1);
  Deliver();
  ASSERT_EQ(Commands(), std::vector<std::string>{"login"});
  EXPECT_GT(loading->GetState(), STATE_LOGIN_END);  // the loading goes on to the lobby, which tells of it
  EXPECT_LT(user().user_id_, 0);
  EXPECT_EQ(user().gold_, 0);
  EXPECT_EQ(user().level_, 1);
}

// The lobby itself on a lobby scene, with the gift box's popup stood in for by one that remembers what it was given.
class RealLobbyTest : public SocialTest {
 protected:
  RealLobbyTest() {
    scene()->retain();  // the fixture's own scene comes back when the test ends
    user().tuto_state_ = TUTO_DONE;
    user().menu_map_[MENU_MAIN] = MenuMain::CreateForMenuMap();
    user().menu_map_[MENU_MAIN]->release();
    saved_gift_box_ = GetLobbyScreens().gift_box;
    GetLobbyScreens().gift_box = [this](bool daily_limit, bool cooltime_running, int cooltime_end) {
      opened_.push_back({daily_limit, cooltime_running, cooltime_end});
      return static_cast<BasePopupLayer*>(TempReadyPopup::create(0));
    };
    lobby_ = StartLobby();
    Deliver();
  }
  ~RealLobbyTest() override {
    GetLobbyScreens().gift_box = saved_gift_box_;
    director().replaceScene(scene());
    Steps(1);
    scene()->release();
  }

  MenuMain* Lobby() { return dynamic_cast<MenuMain*>(lobby_->GetCurrentMenu()); }
  void PressGiftBox() {
    auto* button = engine::LayoutChild<engine::Widget>(Lobby()->bottom_tree(), "bt_06");
    ASSERT_NE(button, nullptr);
    Lobby()->ButtonTouch(button, engine::TouchEventType::kEnded);
    Deliver();
  }
  // The lobby hears that an advertisement of the gift box was watched to the end.
  void AdWatched() {
    Lobby()->onNativeResult(R"({"EVENT":"REWARDAD","RESULT":1,"VALUE":{"name":"kAdwatch_RandomBox","amount":1}})");
    Deliver();
  }

  struct Opened {
    bool daily_limit, cooltime_running;
    int cooltime_end;
  };
  std::vector<Opened> opened_;
  MenuScene* lobby_ = nullptr;

 private:
  std::function<BasePopupLayer*(bool, bool, int)> saved_gift_box_;
};

TEST_F(RealLobbyTest, OpensOnlyOnAnAnswerWithoutError) {
  Answer("is-adwatch-limit", R"({"errcode":0,"is-daily-limit":false,"is-cooltime":true,"cooltime":1900000000})");
  PressGiftBox();
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_FALSE(opened_[0].daily_limit);
  EXPECT_TRUE(opened_[0].cooltime_running);
  EXPECT_EQ(opened_[0].cooltime_end, 1900000000);
  EXPECT_EQ(user().adwatch_type_, kAdwatch_RandomBox);

  struct Case {
    const char* answer;
    const char* told;
  };
  for (const Case c : {Case{R"({"errcode":901})", "ERR_ADWATCH_INVALID_REWARD_TYPE"},
                       Case{R"({"errcode":3})", GetString(text::kFreeRefillIsNotAvailable)}}) {
    SCOPED_TRACE(c.answer);
    Answer("is-adwatch-limit", c.answer);
    PressGiftBox();
    EXPECT_EQ(opened_.size(), 1u);
    bool told = false;
    for (const auto& child : Lobby()->getChildren()) {
      if (dynamic_cast<UnablePopup*>(child.get())) told = told || Shows(child.get(), c.told);
    }
    EXPECT_TRUE(told);
    for (const auto& child : std::vector<engine::RefPtr<engine::Node>>(Lobby()->getChildren())) {
      if (dynamic_cast<UnablePopup*>(child.get())) child->removeFromParent();
    }
  }
}

TEST_F(RealLobbyTest, TellsOfTheRandomBoxOnlyOnceTheServerGrantedIt) {
  Answer("adwatch", R"({"errcode":7})");
  AdWatched();
  EXPECT_TRUE(Shows(lobby_, GetString(text::kFreeRefillHasFailedPlease)));
  EXPECT_FALSE(Shows(lobby_, GetString(text::kFreeRefillSuccessfulYouGot546)));
  for (const auto& child : std::vector<engine::RefPtr<engine::Node>>(lobby_->getChildren())) {
    if (child->getTag() == kMessageBoxTag) child->removeFromParent();
  }
  Steps(1);
  ASSERT_FALSE(Shows(lobby_, GetString(text::kFreeRefillHasFailedPlease)));

  Answer("adwatch", R"({"errcode":0})");
  AdWatched();
  EXPECT_TRUE(Shows(lobby_, GetString(text::kFreeRefillSuccessfulYouGot546)));
  EXPECT_EQ(Commands().back(), "adwatch");
}

TEST_F(RealLobbyTest, SaysSoWhenTheAdvertisementCannotShow) {
  // The activity's failure carries no "RESULT"; it must still reach the player.
  Lobby()->onNativeResult(R"({"EVENT":"ADVIDEO","VALUE":"SHOWFAIL"})");
  Deliver();
  // The lobby's box has a title and an empty second part.
  EXPECT_TRUE(Shows(lobby_, std::string(GetString(text::kFreeRefillIsNotAvailable)) + ":"));
  EXPECT_TRUE(Commands().empty() || Commands().back() != "adwatch");
}

TEST_F(RealLobbyTest, TheLobbyKeepsItsAnimationsThroughATripToAShop) {
  user().menu_map_[MENU_SHOP_DRAGON] = CountingMenu::create();
  ASSERT_GT(Lobby()->bottom_tree()->getNumberOfRunningActions(), 0u);
  auto* dragons = engine::LayoutChild<engine::Widget>(Lobby()->bottom_tree(), "bottom_bt_01");
  Lobby()->ButtonTouch(dragons, engine::TouchEventType::kEnded);
  ASSERT_EQ(user().menu_index_, MENU_SHOP_DRAGON);
  lobby_->PopMenu();
  Steps(2);
  ASSERT_EQ(user().menu_index_, MENU_MAIN);
  EXPECT_GT(Lobby()->bottom_tree()->getNumberOfRunningActions(), 0u);
  EXPECT_GT(Lobby()->main_tree()->getNumberOfRunningActions(), 0u);
}

TEST_F(RealLobbyTest, TheTutorialsPointersLandOnTheLobbysButtons) {
  auto centre = [](engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  };
  EXPECT_EQ(centre(engine::LayoutChild(Lobby()->main_tree(), "bt_04")), (engine::Vec2{1150, 400}));  // the map
  EXPECT_EQ(centre(engine::LayoutChild(Lobby()->main_tree(), "bt_02")), (engine::Vec2{300, 500}));   // endless
  engine::Node* back = nullptr;
  for (const auto& child : lobby_->GetTopBar()->getChildren()) {
    if (!back) back = child->getChildByName("bt_back");
  }
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(centre(back), (engine::Vec2{1216, 684}));
}

TEST_F(RealLobbyTest, TheLobbyTakesDownABannerLeftUp) {
  EXPECT_EQ(activity.Count("\"OFF\""), 0);
  NativeWrapper::ZelvanWrapper::getInstance()->sendEvent("ADMOBBANNER", "ON");
  StartLobby();
  EXPECT_EQ(activity.Count("\"OFF\""), 1);
  EXPECT_FALSE(NativeWrapper::ZelvanWrapper::getInstance()->IsBannerShowing());
}

}  // namespace
}  // namespace game
