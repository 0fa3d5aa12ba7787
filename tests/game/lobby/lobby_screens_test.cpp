#include <gtest/gtest.h>

#include "desktop/platform/local_account_sdk.h"
#include "game/lobby/account_reset.h"
#include "game/lobby/lobby_fixture.h"
#include "game/lobby/login_popup.h"
#include "game/lobby/menu_main.h"
#include "game/lobby/menu_top_bar.h"
#include "game/lobby/unable_popup.h"
#include "game/model/heart_manager.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/ui_helpers.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using VellixSDK2::ACCOUNT_FACEBOOK;
using VellixSDK2::ACCOUNT_GOOGLE;
using VellixSDK2::ACCOUNT_GUEST;

engine::Text* Label(engine::Node* bar, const char* path) {
  return engine::LayoutChild<engine::Text>(bar->getChildByName(MenuTopBar::kBaseName), path);
}

class TopBarTest : public LobbyTest {
 protected:
  TopBarTest() {
    BuildMenus({MENU_MAIN, MENU_SHOP_MAIN, MENU_STAGE_MODE});
    lobby_ = StartLobby();
    bar_ = lobby_->GetTopBar();
  }
  MenuScene* lobby_ = nullptr;
  MenuTopBar* bar_ = nullptr;
};

TEST_F(TopBarTest, TheRefillCountdownReadsAndRefillsAtZero) {
  HeartMananger& hearts = *HeartMananger::GetInstance();
  hearts.heart_max_ = 5;
  struct Case {
    int seconds;
    const char* shown;
  };
  for (const Case c : {Case{61, "01:01"}, Case{60, "01:00"}, Case{59, "00:59"}}) {
    hearts.heart_cnt_ = 2;
    bar_->SetTimeLabel(c.seconds);
    EXPECT_EQ(Label(bar_, "top_base_04/lb_sg_2")->getString(), c.shown);
    EXPECT_EQ(hearts.remain_sec_, c.seconds - 1);
    EXPECT_EQ(hearts.heart_cnt_, 2);
  }
  bar_->SetTimeLabel(0);
  EXPECT_EQ(Label(bar_, "top_base_04/lb_sg_2")->getString(), "00:00");
  EXPECT_EQ(hearts.heart_cnt_, 3);
  // At the cap the excess shows and the clock stands.
  hearts.heart_cnt_ = 5;
  hearts.remain_sec_ = 40;
  bar_->SetTimeLabel(40);
  EXPECT_EQ(Label(bar_, "top_base_04/lb_sg_2")->getString(), "+0");
  EXPECT_EQ(hearts.remain_sec_, 40);
}

TEST_F(TopBarTest, TicketAndExperienceTexts) {
  EXPECT_EQ(MenuTopBar::EndlessTicketText(7), "  5/5");
  EXPECT_EQ(MenuTopBar::EndlessExcessText(7), "+2");
  EXPECT_EQ(MenuTopBar::EndlessExcessText(5), "+0");
  const int span = g_user_level_data[0].exp_next;
  EXPECT_EQ(MenuTopBar::ExperiencePercent(1, span / 2), 50);
  const int level2 = g_user_level_data[0].exp_total;
  EXPECT_EQ(MenuTopBar::ExperiencePercent(2, level2), 0);
}

TEST_F(TopBarTest, TheFirstSecondShowsThePlaceholdersThenTheModel) {
  user().gold_ = 12345;
  user().level_ = 3;
  EXPECT_EQ(Label(bar_, "top_base_01/lb_gold")->getString(), "");
  EXPECT_EQ(Label(bar_, "top_base_05/lb_01")->getString(), "1");
  Seconds(1.05f);
  EXPECT_EQ(Label(bar_, "top_base_01/lb_gold")->getString(), "12,345");
  EXPECT_EQ(Label(bar_, "top_base_05/lb_01")->getString(), "3");
}

TEST_F(TopBarTest, BalancesFollowAnAnswerAtOnceNotAtTheNextTick) {
  Seconds(1.05f);
  user().gold_ += 2000;
  user().diamond_ -= 10;
  const std::string gold = itostrcomma(user().gold_), diamonds = itostrcomma(user().diamond_);
  Steps(1);
  EXPECT_EQ(Label(bar_, "top_base_01/lb_gold")->getString(), gold);
  EXPECT_EQ(Label(bar_, "top_base_02/lb_cash")->getString(), diamonds);
}

TEST_F(TopBarTest, ButtonsWaitForBothShopLocksAndTheTutorial) {
  auto coins = [this] {
    engine::Node* tree = bar_->getChildByName(MenuTopBar::kBaseName);
    auto* button = engine::LayoutChild<engine::Widget>(tree, "top_base_01/top_bt_plus_01");
    bar_->ButtonTouch(button, engine::TouchEventType::kEnded);
  };
  user().tuto_state_ = TUTO_DONE;
  run().shop_anim_lock_ = true;
  coins();
  EXPECT_EQ(user().menu_index_, MENU_MAIN);
  run().shop_anim_lock_ = false;
  user().shop_touch_lock_ = 1;
  coins();
  EXPECT_EQ(user().menu_index_, MENU_MAIN);
  user().shop_touch_lock_ = 0;
  coins();
  EXPECT_EQ(user().menu_index_, MENU_SHOP_MAIN);

  // In the fairy gift's step 9 only back goes, and it is the awaited touch.
  lobby_->PopMenu();
  lobby_->PushMenu(MENU_STAGE_MODE, 0, 0);
  user().tuto_state_ = TUTO_FAIRY_GIFT;
  user().tuto_step_ = 9;
  coins();
  EXPECT_EQ(user().menu_index_, MENU_STAGE_MODE);
  auto* back = bar_->getChildren().back()->getChildByName("bt_back");
  bar_->ButtonTouch(back, engine::TouchEventType::kEnded);
  EXPECT_TRUE(user().tuto_step_done_);
  EXPECT_EQ(user().menu_index_, MENU_MAIN);
}

TEST(LobbyRules, TheLobbyTutorialLetsOnlyTheAwaitedButton) {
  struct Case {
    int state, step;
    float delay;
    int tag;
    bool accepted;
  };
  const Case cases[] = {
      {TUTO_STAGE_1, 0, 1, MenuMain::kDragonShop, true},   {TUTO_STAGE_1, 1, 0, MenuMain::kDragonShop, false},
      {TUTO_STAGE_1, 1, 1, MenuMain::kStageMap, false},    {TUTO_STAGE_1, 1, 0, MenuMain::kStageMap, true},
      {TUTO_STAGE_3, 0, 0, MenuMain::kEndless, false},     {TUTO_STAGE_3, 4, 0, MenuMain::kStageMap, true},
      {TUTO_ENDLESS_MODE, 2, 0, MenuMain::kEndless, true}, {TUTO_ENDLESS_MODE, 1, 0, MenuMain::kEndless, false},
      {TUTO_NIGHT_MODE, 2, 0, MenuMain::kStageMap, true},  {TUTO_DONE, 3, 1, MenuMain::kGiftBox, true},
  };
  UserManager& user = *UserManager::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << "/" << c.step << " tag " << c.tag);
    user.tuto_state_ = c.state;
    user.tuto_step_ = c.step;
    user.tuto_step_delay_ = c.delay;
    user.tuto_step_done_ = false;
    EXPECT_EQ(MenuMain::TutorialAccepts(c.tag), c.accepted);
    const bool awaited = c.accepted && c.step != 0 && c.state != TUTO_DONE;
    EXPECT_EQ(user.tuto_step_done_, awaited);
  }
  DestroySingletons();
}

TEST(LobbyRules, CountdownTexts) {
  EXPECT_EQ(MenuMain::SaleTimeText(86400), "1 D 00:00:00");
  EXPECT_EQ(MenuMain::SaleTimeText(90061), "1 D 01:01:01");
  EXPECT_EQ(UnablePopup::CoolTimeText(60), "01:00");
  EXPECT_EQ(UnablePopup::CoolTimeText(59), "00:59");
  EXPECT_EQ(UnablePopup::CoolTimeText(3600), "60:00");
  EXPECT_EQ(UnablePopup::CoolTimeText(3661), "01:01");
  DestroySingletons();
}

TEST(LobbyRules, ANewLoginForgetsTheLastAccount) {
  UserManager& user = *UserManager::GetInstance();
  user.user_id_ = 42;
  user.gold_ = 900;
  user.level_ = 12;
  user.stage_open_[0][3] = 2;
  user.SetVellixDeviceID("device-7");
  ResetAccountData();
  EXPECT_LT(user.user_id_, 0);
  EXPECT_EQ(user.gold_, 0);
  EXPECT_EQ(user.level_, 1);
  EXPECT_EQ(user.stage_open_[0][3], 0);
  EXPECT_EQ(user.GetVellixDeviceID(), "device-7");
  DestroySingletons();
}

// The login popup against the desktop's local accounts.
class LoginTest : public LobbyTest {
 protected:
  LoginTest() : sdk_(folder_.path()) { RegisterPlatformClass(VellixSDK2::VellixSDKWrapper::kBridgeClass, &sdk_); }
  ~LoginTest() override { RegisterPlatformClass(VellixSDK2::VellixSDKWrapper::kBridgeClass, nullptr); }

  // Logs in with whatever the popup picks; the account type it ended on.
  int LoginWith() {
    user().login_wait_ = true;
    scene()->addChild(LoginPopup::create());
    Steps(5);
    EXPECT_FALSE(user().login_wait_);
    const auto login = VellixSDK2::VellixSDKWrapper::getInstance()->getCurrLoginInfo();
    return login ? login->m_nAccountType : 0;
  }

  test::TempDir folder_;
  desktop::LocalAccountSdk sdk_;
};

TEST_F(LoginTest, NothingSavedLogsInWithGoogle) { EXPECT_EQ(LoginWith(), ACCOUNT_GOOGLE); }

TEST_F(LoginTest, ASavedFacebookLoginFirstIsTakenEvenWithGoogleSaved) {
  sdk_.PrepareLogin(ACCOUNT_GOOGLE);
  sdk_.PrepareLogin(ACCOUNT_FACEBOOK);
  EXPECT_EQ(LoginWith(), ACCOUNT_FACEBOOK);
}

TEST_F(LoginTest, ASavedGuestLoginLeadsToAGoogleLoginNotAHang) {
  sdk_.PrepareLogin(ACCOUNT_GUEST);
  EXPECT_EQ(LoginWith(), ACCOUNT_GOOGLE);
}

}  // namespace
}  // namespace game
