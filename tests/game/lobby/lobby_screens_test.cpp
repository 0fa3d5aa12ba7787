/*
 * Drives the lobby's top bar, tutorial gate, grid list, country popups, intro and login without a
 * person or a server, by calling the touch and result handlers directly and then stepping frames.
 * Most tests share the user, run and heart singletons: a test writes the model, acts, and reads
 * back labels, the current menu or the running scene. Fixtures built on LobbyTest register their
 * recording or local SDK before creating the screen that talks to it, and unregister it when they
 * go. The plain rule tests have no fixture and end by destroying the singletons they touched.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/platform/local_account_sdk.h"
#include "engine/base/log.h"
#include "engine/scene/transition.h"
#include "game/lobby/account_reset.h"
#include "game/lobby/base_scroll_view.h"
#include "game/lobby/card_info.h"
#include "game/lobby/intro_layer.h"
#include "game/lobby/loading_layer.h"
#include "game/lobby/lobby_fixture.h"
#include "game/lobby/lobby_singletons.h"
#include "game/lobby/login_popup.h"
#include "game/lobby/menu_main.h"
#include "game/lobby/menu_top_bar.h"
#include "game/lobby/options/country_popups.h"
#include "game/lobby/unable_popup.h"
#include "game/model/heart_manager.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/ui_helpers.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using VellixSDK2::ACCOUNT_FACEBOOK;
using VellixSDK2::ACCOUNT_GOOGLE;
using VellixSDK2::ACCOUNT_GUEST;

// Finds a text by its layout path below the bar's base node. Callers use the result at once, so
// the path must name an existing text of the top bar.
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
  // The label shows the seconds passed in, while the model is left one second lower: 61 reads
  // 01:01 and stores 60. The heart count is set again for each case to show that a running
  // countdown adds none.
  for (const Case c : {Case{61, "01:01"}, Case{60, "01:00"}, Case{59, "00:59"}}) {
    hearts.heart_cnt_ = 2;
    bar_->SetTimeLabel(c.seconds);
    EXPECT_EQ(Label(bar_, "top_base_04/lb_sg_2")->getString(), c.shown);
    EXPECT_EQ(hearts.remain_sec_, c.seconds - 1);
    EXPECT_EQ(hearts.heart_cnt_, 2);
  }
  // Two hearts are left from the last case, so reaching zero makes them three.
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
  // Tickets above the cap of five are split over two texts: seven read as a full 5/5 and an excess
  // of +2. The two leading spaces belong to the expected text.
  EXPECT_EQ(MenuTopBar::EndlessTicketText(7), "  5/5");
  EXPECT_EQ(MenuTopBar::EndlessExcessText(7), "+2");
  EXPECT_EQ(MenuTopBar::EndlessExcessText(5), "+0");
  const int span = g_user_level_data[0].exp_next;
  EXPECT_EQ(MenuTopBar::ExperiencePercent(1, span / 2), 50);
  // Experience is cumulative, so the total that completes level 1 is where level 2 begins: the bar
  // must read 0 there, not 100.
  const int level2 = g_user_level_data[0].exp_total;
  EXPECT_EQ(MenuTopBar::ExperiencePercent(2, level2), 0);
}

TEST_F(TopBarTest, TheFirstSecondShowsThePlaceholdersThenTheModel) {
  user().gold_ = 12345;
  user().level_ = 3;
  EXPECT_EQ(Label(bar_, "top_base_01/lb_gold")->getString(), "");
  EXPECT_EQ(Label(bar_, "top_base_05/lb_01")->getString(), "1");
  // Just over a second, enough for the first periodic refresh. Until then the bar keeps its
  // placeholders, an empty gold text and level 1, although the model already holds 12345 and 3.
  Seconds(1.05f);
  EXPECT_EQ(Label(bar_, "top_base_01/lb_gold")->getString(), "12,345");
  EXPECT_EQ(Label(bar_, "top_base_05/lb_01")->getString(), "3");
}

TEST_F(TopBarTest, BalancesFollowAnAnswerAtOnceNotAtTheNextTick) {
  // Gets past the placeholders first, so that what the single step below changes can only come
  // from the new balances.
  Seconds(1.05f);
  user().gold_ += 2000;
  user().diamond_ -= 10;
  // The expected texts are built from the model after the change, because the starting balances
  // are not set by this test.
  const std::string gold = itostrcomma(user().gold_), diamonds = itostrcomma(user().diamond_);
  Steps(1);
  EXPECT_EQ(Label(bar_, "top_base_01/lb_gold")->getString(), gold);
  EXPECT_EQ(Label(bar_, "top_base_02/lb_cash")->getString(), diamonds);
}

TEST_F(TopBarTest, ButtonsWaitForBothShopLocksAndTheTutorial) {
  // Presses the plus button beside the gold, which leads to the shop when nothing blocks it. The
  // same press is repeated under each lock, so the menu index alone tells whether it was let
  // through.
  auto coins = [this] {
    engine::Node* tree = bar_->getChildByName(MenuTopBar::kBaseName);
    auto* button = engine::LayoutChild<engine::Widget>(tree, "top_base_01/top_bt_plus_01");
    bar_->ButtonTouch(button, engine::TouchEventType::kEnded);
  };
  user().tuto_state_ = TUTO_DONE;
  // Each lock is tried alone with the other one open, which shows that either is enough to hold
  // the button back.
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
  // Back needs a menu to return from, so the stage menu is opened over the main one. The refused
  // coin press then leaves the stage menu in place, and back returns to the main menu.
  lobby_->PushMenu(MENU_STAGE_MODE, 0, 0);
  user().tuto_state_ = TUTO_FAIRY_GIFT;
  user().tuto_step_ = 9;
  coins();
  EXPECT_EQ(user().menu_index_, MENU_STAGE_MODE);
  // The back button is not below the base node like the other controls; it is looked up in the
  // bar's last child.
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
  // Columns are tutorial state, step, remaining delay, pressed button and verdict. In the first
  // stage's step 1 the stage map is the awaited button, yet it is refused while the delay is 1 and
  // accepted once it is 0. With the tutorial done, neither step nor delay matters: the gift box
  // goes through at step 3 with a delay of 1.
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
    // The call under test raises this flag, so it is lowered for each case; otherwise one accepted
    // press would show up in the next.
    user.tuto_step_done_ = false;
    EXPECT_EQ(MenuMain::TutorialAccepts(c.tag), c.accepted);
    // Being accepted is not the same as completing a step. At step 0 the dragon shop is let
    // through but completes nothing, and after the tutorial there is no step to complete; only an
    // accepted press in a later step sets the flag.
    const bool awaited = c.accepted && c.step != 0 && c.state != TUTO_DONE;
    EXPECT_EQ(user.tuto_step_done_, awaited);
  }
  DestroySingletons();
}

TEST(LobbyRules, CountdownTexts) {
  EXPECT_EQ(MenuMain::SaleTimeText(86400), "1 D 00:00:00");
  // 90061 seconds are one day, one hour, one minute and one second, so a unit that is dropped or
  // carried wrongly shows at once.
  EXPECT_EQ(MenuMain::SaleTimeText(90061), "1 D 01:01:01");
  EXPECT_EQ(UnablePopup::CoolTimeText(60), "01:00");
  EXPECT_EQ(UnablePopup::CoolTimeText(59), "00:59");
  // Exactly one hour still reads as sixty minutes; the text changes form only beyond it, as the
  // next case of one hour, one minute and one second shows.
  EXPECT_EQ(UnablePopup::CoolTimeText(3600), "60:00");
  EXPECT_EQ(UnablePopup::CoolTimeText(3661), "01:01");
  DestroySingletons();
}

TEST(LobbyRules, ANewLoginForgetsTheLastAccount) {
  UserManager& user = *UserManager::GetInstance();
  // Every field starts away from its cleared value, so one that the reset skips is noticed.
  user.user_id_ = 42;
  user.gold_ = 900;
  user.level_ = 12;
  user.stage_open_[0][3] = 2;
  user.SetVellixDeviceID("device-7");
  ResetAccountData();
  // A negative id means that nobody is logged in. The level returns to 1, the lowest level, and
  // not to 0.
  EXPECT_LT(user.user_id_, 0);
  EXPECT_EQ(user.gold_, 0);
  EXPECT_EQ(user.level_, 1);
  EXPECT_EQ(user.stage_open_[0][3], 0);
  // The device id belongs to the device and not to the account, so it has to survive the reset.
  EXPECT_EQ(user.GetVellixDeviceID(), "device-7");
  DestroySingletons();
}

TEST_F(LobbyTest, AGridListSelectsTheCellATapEndsOn) {
  // Seven cells, three a row, 100 by 50: rows of 0 1 2, 3 4 5, 6 from the top of a 150-high content.
  engine::RefPtr<BaseScrollView> grid(BaseScrollView::create({300, 100}, 7, 3, 3, {100, 50}));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->getInnerContainerSize(), (engine::Size{300, 150}));
  // Rectangles are measured from the bottom left of the content, so the top row has the highest y:
  // cell 0 starts at 150 - 50 = 100, and cell 5, in the second row and third column, at x 200 and
  // y 50.
  EXPECT_EQ(grid->GetCellRect(0), (engine::Rect{0, 100, 100, 50}));
  EXPECT_EQ(grid->GetCellRect(5), (engine::Rect{200, 50, 100, 50}));
  struct Case {
    engine::Vec2 at;
    int cell;
  };
  // A point at 150, 60 lies 90 below the top, so row 1, column 1, cell 3 + 1 = 4. The two misses
  // are different: 150, 20 falls where an eighth cell would be, and 350, 140 is right of the last
  // column, where plain arithmetic would give cell 3 of the next row.
  for (const Case c : {Case{{10, 140}, 0}, Case{{250, 120}, 2}, Case{{150, 60}, 4}, Case{{50, 20}, 6},
                       Case{{150, 20}, BaseScrollView::kNone}, Case{{350, 140}, BaseScrollView::kNone}}) {
    EXPECT_EQ(grid->CellAt(c.at), c.cell) << c.at.x << "," << c.at.y;
  }
  EXPECT_EQ(grid->get_selected(), BaseScrollView::kNone);
  grid->OnSelected(4);
  EXPECT_EQ(grid->get_selected(), 4);
  // A list without cells or columns must still answer for an index it does not have, with an empty
  // rectangle.
  engine::RefPtr<BaseScrollView> empty(BaseScrollView::create({300, 100}, 0, 0, 0, {100, 50}));
  EXPECT_EQ(empty->GetCellRect(3), engine::Rect{});
}

TEST(LobbyRules, ACardNamesItsIcon) {
  CardInfo card;
  EXPECT_EQ(card.id, -1);
  card.id = 42;
  // The id is padded with zeros to four digits.
  EXPECT_EQ(card.GetIconFilename(), "icon/card_icon_0042.png");
}

TEST_F(LobbyTest, AFlagAsksAndOkStoresTheCountryAndStartsAgain) {
  engine::RefPtr<CountryPopup> board(CountryPopup::create());
  scene()->addChild(board.get());
  engine::Widget* flag = nullptr;
  for (const auto& child : board->getChildren()) {
    if (!flag) flag = dynamic_cast<engine::Widget*>(child->getChildByName("flag_07"));
  }
  ASSERT_NE(flag, nullptr);
  board->ButtonTouch(flag, engine::TouchEventType::kEnded);
  // Looks for the question among the board's children again after each touch, since every press on
  // a flag opens a new one; null means that none is open.
  auto asked = [&board] {
    ContrySelectPopup* question = nullptr;
    for (const auto& child : board->getChildren()) {
      if (auto* found = dynamic_cast<ContrySelectPopup*>(child.get())) question = found;
    }
    return question;
  };
  ContrySelectPopup* question = asked();
  ASSERT_NE(question, nullptr);
  // The flag's number is passed on to the question: flag_07 asks about country 7.
  EXPECT_EQ(question->country(), 7);
  auto button = [](ContrySelectPopup* popup, const char* name) {
    for (const auto& child : popup->getChildren()) {
      if (engine::Node* found = child->getChildByName(name)) return found;
    }
    // The cast gives both returns of the lambda the same type, which its deduced return type
    // requires; a bare nullptr would not compile.
    return static_cast<engine::Node*>(nullptr);
  };
  // The second button only closes the question, so the flag has to be pressed again before the
  // first button can confirm.
  question->ButtonTouch(button(question, "bt_02"), engine::TouchEventType::kEnded);
  EXPECT_EQ(question->getParent(), nullptr);

  board->ButtonTouch(flag, engine::TouchEventType::kEnded);
  question = asked();
  ASSERT_NE(question, nullptr);
  question->ButtonTouch(button(question, "bt_01"), engine::TouchEventType::kEnded);
  EXPECT_EQ(languageSingleton::GetInstance()->country_num(), 7);
  // The restart shows one frame later as a transition to another scene.
  Steps(1);
  EXPECT_NE(dynamic_cast<engine::TransitionScene*>(director().getRunningScene()), nullptr);
}

// The intro scene against an account SDK that only records what it is asked.
class IntroTest : public LobbyTest {
 protected:
  // The SDK has to be registered before the intro is created, because the intro sends its
  // initialize request on starting and the first test counts it.
  IntroTest() {
    RegisterPlatformClass(VellixSDK2::VellixSDKWrapper::kBridgeClass, &sdk_);
    intro_ = IntroLayer::create();
    scene()->addChild(intro_);
    Steps(1);
  }
  // Runs before the members are destroyed, so the registry lets go of the SDK while it still
  // exists.
  ~IntroTest() override { RegisterPlatformClass(VellixSDK2::VellixSDKWrapper::kBridgeClass, nullptr); }

  // The type of the message box on the intro that reads `text`, or -1.
  int BoxReading(const std::string& text) const {
    for (const auto& child : intro_->getChildren()) {
      auto* box = dynamic_cast<MessageBoxPopup*>(child.get());
      if (!box) continue;
      bool reads = false;
      // The text may sit at any depth of the box, so its whole tree is walked; one matching label
      // is enough.
      box->walkInDrawOrder([&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Text*>(node)) reads = reads || label->getString() == text;
      });
      if (reads) return box->GetType();
    }
    return -1;
  }

  RecordingSdk sdk_;
  IntroLayer* intro_ = nullptr;
};

TEST_F(IntroTest, EveryAnswerOfTheStartUpRoadLeadsOnOrEndsWithAQuitBox) {
  EXPECT_EQ(sdk_.Count("reqInitialize"), 1);
  struct Case {
    int request, proc, req;
    const char* asks;  // the SDK request or activity event sent next, or ""
    const char* box;   // the text of the quit box shown, or ""
  };
  const Case cases[] = {
      {VellixSDK2::REQ_ID_INITIALIZE, 1, 1, "INITZELVAN", ""},
      {VellixSDK2::REQ_ID_INITIALIZE, 1, -1, "", "Vellix SDK init fail."},
      {VellixSDK2::REQ_ID_SHOW_TERMS, 1, 0, "reqShowOpeningNotice", ""},
      {VellixSDK2::REQ_ID_SHOW_TERMS, -3, 0, "gaSetEvent", "You choosed close button. bye~"},
      {VellixSDK2::REQ_ID_SHOW_TERMS, -1, 0, "", "unknow error."},
      {VellixSDK2::REQ_ID_SHOW_OPENING_NOTICE, -2, -1, "", "unknow error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.request << " " << c.proc << "/" << c.req);
    // Both records are emptied for each case, so the counts below belong to this answer alone.
    sdk_.calls.clear();
    activity.events.clear();
    intro_->onVellixSDKResult(c.request, c.proc, c.req, 0, "", nullptr);
    if (*c.asks) {
      // A follow-up goes either to the account SDK or to the activity. Adding the two counts
      // accepts either route and still fails when the request is missing or sent twice.
      EXPECT_EQ(sdk_.Count(c.asks) + activity.Count(c.asks), 1);
    }
    if (*c.box) {
      EXPECT_EQ(BoxReading(c.box), MSGBOX_QUIT);
    }
    EXPECT_FALSE(intro_->HasSpinner());
  }
  // The terms are asked for on every start of the platform, and only then.
  sdk_.calls.clear();
  // A failed platform start and a message that cannot be parsed are both passed over without a
  // request for the terms.
  intro_->onNativeResult(R"({"EVENT":"INITPLATFORM","RESULT":0})");
  intro_->onNativeResult("not json");
  EXPECT_EQ(sdk_.Count("reqShowTerms"), 0);
  // Two successful starts ask twice: the intro does not remember that it has asked before.
  intro_->onNativeResult(R"({"EVENT":"INITPLATFORM","RESULT":1})");
  intro_->onNativeResult(R"({"EVENT":"INITPLATFORM","RESULT":1})");
  EXPECT_EQ(sdk_.Count("reqShowTerms"), 2);
}

TEST_F(IntroTest, TheOpeningNoticeLetsThroughToTheLoadingSceneAFrameLater) {
  // The third argument decides here: -2 with -9 goes on to the loading scene, while -2 with -1
  // ends in the error box of the table above.
  intro_->onVellixSDKResult(VellixSDK2::REQ_ID_SHOW_OPENING_NOTICE, -2, -9, 0, "", nullptr);
  // The scene must not change inside the callback itself; the intro is still running until a frame
  // has passed.
  EXPECT_EQ(director().getRunningScene(), scene());
  Steps(2);
  auto* fade = dynamic_cast<engine::TransitionScene*>(director().getRunningScene());
  ASSERT_NE(fade, nullptr);
  // While the fade runs, the transition is the running scene, so the loading layer is looked for
  // in the scene that is coming in.
  ASSERT_FALSE(fade->getInScene()->getChildren().empty());
  EXPECT_NE(dynamic_cast<LoadingLayer*>(fade->getInScene()->getChildren().front().get()), nullptr);
}

TEST_F(IntroTest, AnOpeningNoticeThatSaysSoEndsTheGame) {
  intro_->onVellixSDKResult(VellixSDK2::REQ_ID_SHOW_OPENING_NOTICE, 1, 1, 0, "", nullptr);
  Steps(1);
  EXPECT_TRUE(director().hasEnded());
}

// The login popup against the desktop's local accounts.
class LoginTest : public LobbyTest {
 protected:
  LoginTest() : sdk_(folder_.path()) { RegisterPlatformClass(VellixSDK2::VellixSDKWrapper::kBridgeClass, &sdk_); }
  ~LoginTest() override { RegisterPlatformClass(VellixSDK2::VellixSDKWrapper::kBridgeClass, nullptr); }

  // Logs in with whatever the popup picks; the account type it ended on.
  int LoginWith() {
    // The flag is raised by hand and only a finished login lowers it, so a popup that waits
    // forever fails the check after five frames instead of blocking the test.
    user().login_wait_ = true;
    scene()->addChild(LoginPopup::create());
    Steps(5);
    EXPECT_FALSE(user().login_wait_);
    const auto login = VellixSDK2::VellixSDKWrapper::getInstance()->getCurrLoginInfo();
    // Gives 0 when the SDK holds no current login.
    return login ? login->m_nAccountType : 0;
  }

  // The order of these two members matters: the SDK is built from the folder's path, and it is
  // destroyed before the folder is removed.
  test::TempDir folder_;
  desktop::LocalAccountSdk sdk_;
};

TEST_F(LoginTest, NothingSavedLogsInWithGoogle) { EXPECT_EQ(LoginWith(), ACCOUNT_GOOGLE); }

TEST_F(LoginTest, ASavedFacebookLoginFirstIsTakenEvenWithGoogleSaved) {
  // Both accounts are prepared, so the result shows which one the popup prefers and not merely
  // which one it finds.
  sdk_.PrepareLogin(ACCOUNT_GOOGLE);
  sdk_.PrepareLogin(ACCOUNT_FACEBOOK);
  EXPECT_EQ(LoginWith(), ACCOUNT_FACEBOOK);
}

TEST_F(LoginTest, ASavedGuestLoginLeadsToAGoogleLoginNotAHang) {
  // The guest login is prepared but not reused: the popup moves on to Google, and LoginWith also
  // checks that the wait has ended.
  sdk_.PrepareLogin(ACCOUNT_GUEST);
  EXPECT_EQ(LoginWith(), ACCOUNT_GOOGLE);
}

TEST_F(LoginTest, TheLobbyAsksForTheCrossPromotionKeyWithoutLoggingIt) {
  // Verbose logging is on so that the detailed lines are searched for the key as well. It is
  // switched off again before the first check that can leave the test early.
  engine::SetLogVerbose(true);
  testing::internal::CaptureStderr();
  MenuScene::create();
  const std::string log = testing::internal::GetCapturedStderr();
  engine::SetLogVerbose(false);
  // An empty key would be found at the start of any log and fail the next check for the wrong
  // reason.
  ASSERT_FALSE(user().event_code_key_.empty());
  EXPECT_EQ(log.find(user().event_code_key_), std::string::npos) << log;
  // Shows that the log was really captured and that the key's arrival is noted in it; without this
  // line, a silent log would pass too.
  EXPECT_NE(log.find("event key present"), std::string::npos);
}

}  // namespace
}  // namespace game
