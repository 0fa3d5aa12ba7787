// The gift box, the friends list, the achievement list and the login calendar, against a server that answers what
// each test says: their main paths, what a refusal leaves behind, and where their scroll thumbs stand.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

#include "engine/base/clock.h"
#include "game/lobby/social/achievement_popup.h"
#include "game/lobby/social/attendance_popup.h"
#include "game/lobby/social/friends_popup.h"
#include "game/lobby/social/mail_popup.h"
#include "game/lobby/unable_popup.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/text_keys.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"
#include "social_fixture.h"

namespace game {
namespace {

// Goods types as they stand in a mail's attachment, where the type comes first, then the count and
// the id.
constexpr int kGoodsGold = 2, kGoodsHespin = 200, kGoodsPet = 201;

Json::Value Ids(int id) {
  // Requests carry ids as a JSON array even for a single one, so Ids(40) builds [40] to compare
  // with the whole field.
  Json::Value ids(Json::arrayValue);
  ids.append(id);
  return ids;
}

// --- The gift box

class MailTest : public SocialTest {
 protected:
  // The answer to "mails" with one mail per attachment given: a gold gift of `amount`.
  static std::string MailsAnswer(int mails, int amount = 500) {
    // The answer is built by position: each mail is an array of nine cells, and the order of the
    // cells carries their meaning. MailsAnswer(2) gives mails 40 and 41, each with 500 gold.
    Json::Value answer;
    answer["errcode"] = 0;
    answer["mails"] = Json::Value(Json::arrayValue);
    // Three days ahead of the wall clock, so the mails are still valid whenever the test runs.
    const auto expiry = static_cast<Json::Int64>(engine::WallClockSeconds() + 3 * 86400);
    for (int m = 0; m < mails; ++m) {
      Json::Value row(Json::arrayValue);
      for (const Json::Value& cell : std::initializer_list<Json::Value>{
               m + 40, "pal", "", "A gift from your friend.", 0, expiry, Json::Value(Json::arrayValue), 0, 0}) {
        row.append(cell);
      }
      // Cell 6 is the attachment list, left empty above and filled here with one flat triple of
      // type, count and id: 2, 500, 0 by default.
      for (int v : {kGoodsGold, amount, 0}) row[6].append(v);
      answer["mails"].append(row);
    }
    return Json::FastWriter().write(answer);
  }
  engine::RefPtr<MailPopup> Open(int mails) {
    // The answer has to be in place before the popup is on the scene, because opening it is what
    // sends "mails". The step lets that request go out and Deliver waits until its answer has been
    // handled.
    Answer("mails", MailsAnswer(mails));
    engine::RefPtr<MailPopup> popup = MailPopup::create();
    MenuScene::AddPopupLayer(popup.get(), 0);
    Steps(1);
    Deliver();
    return popup;
  }
  static std::string CountText(MailPopup& popup) {
    return engine::LayoutChild<engine::Text>(&popup, "Base_hespin_mail/lb")->getString();
  }
};

TEST_F(MailTest, OpeningAskedOnceAndTheCountAndEmptyPanelFollowTheTab) {
  engine::RefPtr<MailPopup> popup = Open(2);
  EXPECT_EQ(Commands(), std::vector<std::string>{"mails"});
  EXPECT_EQ(Requests()[0]["mail-type"].asInt(), 0);
  EXPECT_EQ(CountText(*popup), "2 mails");
  EXPECT_FALSE(engine::LayoutChild(popup.get(), "Base_hespin_mail/mail_none")->isVisible());
  Shot("mail_rewards");

  // Pressing the tab already shown must not ask again, so the number of commands stays at one.
  Press(popup.get(), MailPopup::kTabRewards);  // the tab shown
  Deliver();
  EXPECT_EQ(Commands().size(), 1u);

  // Set before the tab changes, as the change sends the request. The gifts tab asks with mail-type
  // 1, where the rewards tab asked with 0.
  Answer("mails", MailsAnswer(0));
  Press(popup.get(), MailPopup::kTabGifts);
  Deliver();
  ASSERT_EQ(Commands().size(), 2u);
  EXPECT_EQ(Requests()[1]["mail-type"].asInt(), 1);
  EXPECT_EQ(CountText(*popup), "0 mails");
  EXPECT_TRUE(Shows(popup.get(), GetString(text::kYouDidntGetAnyGift)));
}

TEST_F(MailTest, ReceivingShowsWhatTheMailHeldAndRemovingOpensItSilently) {
  engine::RefPtr<MailPopup> popup = Open(2);
  // A receive button's tag is the mail's index in the list, so 0 opens the first mail, whose id is
  // 40.
  Press(popup->mail_list_view(), 0);  // receive the first
  Deliver();
  ASSERT_EQ(OnScene<MailReceivePopup>().size(), 1u);
  EXPECT_TRUE(Shows(OnScene<MailReceivePopup>()[0].get(), "You got reward!"));
  EXPECT_TRUE(Shows(OnScene<MailReceivePopup>()[0].get(), "500"));
  EXPECT_EQ(CountText(*popup), "1 mails");
  // Taken away so that the later check for no receive popup speaks of the removal alone.
  OnScene<MailReceivePopup>()[0]->removeFromParent();

  // Remove buttons use the same index above kMailRemoveTagBase. The second mail is still found at
  // 1 after the first has gone: the remaining rows keep their indexes, and the request below
  // carries id 41.
  Press(popup->mail_list_view(), 1 + kMailRemoveTagBase);
  EXPECT_TRUE(popup->remove_confirm()->isVisible());
  Press(popup->remove_confirm(), MailPopup::kRemoveOk);
  Deliver();
  const std::vector<Json::Value> sent = Requests();
  // The listing, the receipt and the removal, in that order.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1]["mail-ids"], Ids(40));
  EXPECT_EQ(sent[2]["mail-ids"], Ids(41));
  EXPECT_EQ(sent[2]["cmd"], sent[1]["cmd"]);  // removing opens the mail as receiving does
  EXPECT_TRUE(OnScene<MailReceivePopup>().empty());
  EXPECT_EQ(CountText(*popup), "0 mails");
}

TEST_F(MailTest, AFailedOpeningKeepsTheMailAndClaimsNothing) {
  struct Failure {
    const char* what;
    const char* body;
    int status;
  };
  // Three ways to fail: a refusal with a message for the player, another error code, and an HTTP
  // failure with no body. Each must leave the mail in the player's map and show no reward.
  for (const Failure& failure :
       {Failure{"refusal", R"({"errcode":111,"errmsg":"That mail is gone."})", 200},
        Failure{"server error", R"({"errcode":7,"errmsg":"broken"})", 200}, Failure{"failed exchange", "", 500}}) {
    SCOPED_TRACE(failure.what);
    engine::RefPtr<MailPopup> popup = Open(1);
    Answer("mail-open", failure.body, failure.status);
    Press(popup->mail_list_view(), 0);
    Deliver();
    EXPECT_EQ(user().GetMailMap().size(), 1u);
    EXPECT_TRUE(OnScene<MailReceivePopup>().empty());
    EXPECT_FALSE(Shows(scene(), "You got reward!"));
    EXPECT_EQ(CountText(*popup), "1 mails");
    // Clears the popup and any notice, so the next failure is judged on an empty scene.
    scene()->removeAllChildren();
    Steps(1);
  }
}

TEST_F(MailTest, AnAttachmentIsNamedByItsIdNotItsCount) {
  // Counts and ids that name different records, so that a mix-up shows.
  const int pet_id = g_pet_data[4].id, other_pet = g_pet_data[2].id;
  struct Case {
    int type, count, id;
    std::string name;
  };
  // The hero case works the same way: count 2 and id 5 are both plausible ids, and the name
  // expected is that of record 4 in the table, the one with id 5.
  for (const Case& c : {Case{kGoodsPet, other_pet, pet_id, std::string(TextOf(g_pet_data[4].name_text))},
                        Case{kGoodsHespin, 2, 5, std::string(TextOf(g_hespin_data[4].name_text))}}) {
    SCOPED_TRACE(c.type);
    // The popup is built straight from a mail record, so no server answer takes part.
    _stMailData mail;
    mail.goods_type[0] = c.type;
    mail.goods_cnt[0] = c.count;
    mail.goods_id[0] = c.id;
    engine::RefPtr<MailReceivePopup> popup = MailReceivePopup::create(mail);
    ASSERT_NE(popup, nullptr);
    engine::Node* slot = nullptr;
    // The slot is searched for below each child of the popup, and the first match is kept.
    for (const auto& child : popup->getChildren()) {
      if (!slot) slot = child->findByPath("icon_a1");
    }
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_EQ(engine::LayoutChild<engine::Text>(slot, "lb")->getString(), c.name);
    EXPECT_EQ(engine::LayoutChild<engine::Text>(slot, "lb_n")->getString(), std::to_string(c.count));
  }
}

// --- Achievements

class AchievementTest : public SocialTest {
 protected:
  AchievementTest() {
    user().InitAchievementData();
    // The first step of the first type done and waiting for its reward, a type whose progress the server counts
    // and does not report; every other type started.
    first_ = g_achieve_data[0];
    // Walks a copy of the list, since pushing achievement data may change the player's own list
    // during the loop.
    for (const auto& view : std::vector<_AchievementData>(user().achieve_view_list_)) {
      if (view.type != first_.type) user().PushAchievementData(view.type, 0);
    }
    // Marks the step as done but not yet paid, the state in which its button can be pressed.
    user().PushAchievementComplete(first_.id, ACHIEVE_DONE);
  }
  engine::RefPtr<AchievementPopup> Open() {
    engine::RefPtr<AchievementPopup> popup = AchievementPopup::create();
    popup->RefreshList();
    MenuScene::AddPopupLayer(popup.get(), 0);
    Steps(2);
    return popup;
  }
  // The row showing the first type's step.
  static int ReadyRow(const AchievementPopup& popup) {
    // Rows are matched by achievement id and not by position, because the list puts steps that
    // wait for a reward first. Returns -1 when the step is not shown, which is how a test sees
    // that its row has moved on.
    for (const auto& [row, id] : popup.row_achievements()) {
      if (id == g_achieve_data[0].id) return row;
    }
    return -1;
  }

  _stAchieveData first_;
};

TEST_F(AchievementTest, AFinishedStepIsPaidOnceTheServerHasPaidIt) {
  engine::RefPtr<AchievementPopup> popup = Open();
  const int row = ReadyRow(*popup);
  ASSERT_EQ(row, 0) << "a step waiting for its reward comes first";
  EXPECT_TRUE(popup->rows()[0].button->isEnabled());
  // A finished step shows its target as its progress too: a target of 10 would read "10/10
  // (100%)".
  EXPECT_EQ(popup->rows()[0].labels[3]->getString(), fmt::format("{0}/{0} (100%)", first_.target));
  EXPECT_FALSE(popup->rows()[1].button->isEnabled()) << "a step in progress cannot be received";
  Shot("achievement_list");

  // The doubled braces are fmt's escape for single ones; only the lone pair takes the id. The
  // answer lists the step the server has paid, and the popup acts on that.
  Answer("receive-achievement-rewards", fmt::format(R"({{"errcode":0,"complete-achievements":[[{},1]]}})", first_.id));
  // Row buttons are tagged kRowButtons plus the row, so the tag follows the row and not the
  // achievement.
  Press(popup.get(), AchievementPopup::kRowButtons + row);
  Deliver();
  const std::vector<Json::Value> sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["ids"], Ids(first_.id));
  ASSERT_EQ(OnScene<AchieveReceivePopup>().size(), 1u);
  engine::Node* paid = OnScene<AchieveReceivePopup>()[0].get();
  EXPECT_TRUE(Shows(paid, GetString(text::kYouGotAchievementReward)));
  EXPECT_TRUE(Shows(paid, std::string(TextOf(first_.name_text))));
  EXPECT_TRUE(Shows(paid, itostrcomma(first_.reward_amount)));
  EXPECT_EQ(user().GetCompleteAchieveState(first_.id), ACHIEVE_RECEIVED);
  // The target of the pending receipt is back at -1, so nothing is left waiting once the answer
  // has been handled.
  EXPECT_EQ(user().achieve_reward_target_, -1);
  Shot("achievement_received");

  // The row moves on to the type's next step, in progress: the step received cannot be asked for again.
  const _stAchieveData& second = g_achieve_data[1];
  ASSERT_EQ(second.type, first_.type);
  ASSERT_EQ(second.step, 2);
  int moved = -1;
  for (const auto& [row_index, id] : popup->row_achievements()) {
    if (id == second.id) moved = row_index;
  }
  ASSERT_GE(moved, 0) << "the second step is shown";
  EXPECT_EQ(ReadyRow(*popup), -1);
  EXPECT_FALSE(popup->rows()[moved].button->isEnabled());
  // Progress carries over from the first step, and the percentage is a whole-number division: with
  // targets of 10 and 30 the row would read "10/30 (33%)".
  EXPECT_EQ(popup->rows()[moved].labels[3]->getString(),
            fmt::format("{}/{} ({}%)", first_.target, second.target, first_.target * 100 / second.target));

  paid->removeFromParent();
  // Now that the step is received, it has to appear under its name in the list of completed ones.
  Press(popup.get(), AchievementPopup::kCompleted);
  ASSERT_EQ(OnScene<AchievementCompletedPopup>().size(), 1u);
  EXPECT_TRUE(Shows(OnScene<AchievementCompletedPopup>()[0].get(), std::string(TextOf(first_.name_text))));
  Shot("achievement_completed");
}

TEST_F(AchievementTest, ARefusedReceiptLeavesTheStepToBeReceivedAgain) {
  engine::RefPtr<AchievementPopup> popup = Open();
  // Code 111 is a refusal whose errmsg is shown to the player. The step must stay done and unpaid,
  // with its button enabled, so that the player can ask again.
  Answer("receive-achievement-rewards", R"({"errcode":111,"errmsg":"Not yet."})");
  Press(popup.get(), AchievementPopup::kRowButtons + ReadyRow(*popup));
  Deliver();
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_TRUE(OnScene<AchieveReceivePopup>().empty());
  EXPECT_EQ(user().GetCompleteAchieveState(first_.id), ACHIEVE_DONE);
  EXPECT_EQ(ReadyRow(*popup), 0);
  EXPECT_TRUE(popup->rows()[0].button->isEnabled());
  ASSERT_EQ(OnScene<UnablePopup>().size(), 1u);
  EXPECT_TRUE(Shows(OnScene<UnablePopup>()[0].get(), "Not yet."));
}

TEST_F(AchievementTest, ARowScrolledOutOfTheBandIsNotActedOn) {
  engine::RefPtr<AchievementPopup> popup = Open();
  engine::ScrollView* list = popup->list_view();
  // The first row stands at the top; scrolled to the end of the list it lies far above the band.
  list->setContentOffset({0, 0});
  // Row position plus offset gives the place in the view. This confirms that the row really is
  // above the band before the touch is tried.
  ASSERT_GT(popup->rows()[0].root->getPositionY() + list->getContentOffset().y, AchievementPopup::kVisibleHigh);
  // Called directly, since a tap at the row's place would fall outside the view. The popup itself
  // has to ignore the touch.
  popup->ButtonTouch(popup->rows()[0].button.get(), engine::TouchEventType::kEnded);
  // Gives a wrongly sent request time to arrive, so an empty list of commands means something.
  Deliver();
  EXPECT_TRUE(Commands().empty());
}

// --- The scroll thumbs

// Where a list's thumb stands with the list at its top, half way and at its end: always on its track.
TEST_F(AchievementTest, ScrollThumbsStayOnTheirTracks) {
  engine::RefPtr<AchievementPopup> achievements = Open();
  // Enough received steps for the completed list to scroll.
  for (int k = 1; k < 12; ++k) user().PushAchievementComplete(g_achieve_data[k].id, ACHIEVE_RECEIVED);
  // Rebuilds the player's view lists from the steps just pushed, before the completed popup is
  // created from them.
  user().UpdatAchievementViewLists();
  engine::RefPtr<AchievementCompletedPopup> completed = AchievementCompletedPopup::create();
  scene()->addChild(completed.get());
  engine::RefPtr<FriendsPopup> friends = FriendsPopup::create();
  scene()->addChild(friends.get());
  // Fills the list from the player's friends at once, without waiting for a server answer.
  friends->CreateList();

  // The three popups share no type here, so each row carries its list, its thumb, its track and a
  // call to its own UpdateScrollBar.
  struct Screen {
    const char* name;
    engine::ScrollView* list;
    engine::Node* thumb;
    float bottom, travel;
    std::function<void()> update;
  };
  const std::vector<Screen> screens = {
      {"achievements", achievements->list_view(), achievements->scroll_thumb(), AchievementPopup::kThumbBottom,
       AchievementPopup::kThumbTravel, [&] { achievements->UpdateScrollBar(0); }},
      {"completed", completed->list_view(),
       engine::LayoutChild(completed.get(), "Base_hespin_mission_complated/scroll_02"),
       AchievementCompletedPopup::kThumbBottom, AchievementCompletedPopup::kThumbTravel,
       [&] { completed->UpdateScrollBar(0); }},
      {"friends", friends->list_view(), friends->scroll_thumb(), FriendsPopup::kThumbBottom, FriendsPopup::kThumbTravel,
       [&] { friends->UpdateScrollBar(0); }},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    ASSERT_NE(screen.list, nullptr);
    ASSERT_NE(screen.thumb, nullptr);
    // The lowest offset is negative and shows the top of the list, so the thumb belongs at the
    // upper end of its track there. The guard below makes sure there is enough to scroll for the
    // three positions to differ.
    const float lowest = screen.list->minContainerOffset().y;
    ASSERT_LT(lowest, -100) << "the list must be taller than its view";
    // Pairs an offset with the thumb's expected height; 0 for the height marks the half-way case,
    // which is computed below with a wider tolerance. With a bottom of 100 and a travel of 400,
    // the thumb would stand at 500, 300 and 100.
    for (auto [offset, y] : {std::pair{lowest, screen.bottom + screen.travel}, std::pair{lowest / 2, 0.0f},
                             std::pair{0.0f, screen.bottom}}) {
      screen.list->setContentOffset({0, offset});
      // No frame runs between moving the list and reading the thumb, so the update is called by
      // hand.
      screen.update();
      const float thumb = screen.thumb->getPositionY();
      if (y == 0) {
        EXPECT_NEAR(thumb, screen.bottom + screen.travel / 2, 1) << "half way";
      } else {
        EXPECT_NEAR(thumb, y, 0.01) << "offset " << offset;
      }
    }
  }
}

// --- Friends

class FriendsTest : public SocialTest {
 protected:
  engine::RefPtr<FriendsPopup> Open() {
    // The server names no friends, and the gift interval of 86400 seconds is a day.
    Answer("friends", R"({"errcode":0,"friends":[],"friend-gift-breaktime":86400})");
    engine::RefPtr<FriendsPopup> popup = FriendsPopup::create();
    MenuScene::AddPopupLayer(popup.get(), 0);
    Steps(1);
    Deliver();
    return popup;
  }
};

TEST_F(FriendsTest, AGiftIsTimedOnlyWhenTheServerTookIt) {
  engine::RefPtr<FriendsPopup> popup = Open();
  ASSERT_FALSE(popup->rows().empty());
  user().friend_list_[0].last_gift_time = 0;  // the first friend's last gift is long past
  // The row is not redrawn by changing the record, so it is refreshed by hand before its text is
  // read.
  popup->UpdateCellInfo(0);
  EXPECT_EQ(popup->wait_text(0), "보내기 가능");
  EXPECT_TRUE(popup->rows().at(0).gift_ready->isVisible());
  Shot("friends");
  // The time is kept so that the two answers can be told apart: after the refusal it must be
  // equal, after the success greater.
  const int before = user().friend_list_[0].last_gift_time;

  // The list is the model's placeholder friends, whom the server does not know: it says so, and the clock stays.
  Answer("send-friend-gift", R"({"errcode":111,"errmsg":"There is no such friend."})");
  Press(popup.get(), FriendsPopup::kGiftButtons);
  Deliver();
  ASSERT_EQ(Commands().size(), 2u);
  // The request names the friend by the id in the list, not by the row.
  EXPECT_EQ(Requests()[1]["friend-fb-id"].asString(), user().friend_list_[0].id);
  EXPECT_EQ(user().friend_list_[0].last_gift_time, before);
  EXPECT_EQ(popup->wait_text(0), "보내기 가능");
  ASSERT_EQ(OnScene<UnablePopup>().size(), 1u);
  EXPECT_TRUE(Shows(OnScene<UnablePopup>()[0].get(), "There is no such friend."));
  Shot("friends_refused");
  // OnScene returns held copies, so removing the notices does not disturb the loop.
  for (const auto& notice : OnScene<UnablePopup>()) notice->removeFromParent();

  Answer("send-friend-gift", R"({"errcode":0,"send-friend-gift":1})");
  Press(popup.get(), FriendsPopup::kGiftButtons);
  Deliver();
  EXPECT_GT(user().friend_list_[0].last_gift_time, before);
  // A countdown is running, so its value changes with the clock; only the length of eight
  // characters is compared.
  EXPECT_EQ(popup->wait_text(0).size(), std::string("00:00:00").size()) << popup->wait_text(0);
  EXPECT_FALSE(popup->rows().at(0).gift_ready->isVisible());
}

// The Facebook button asks the SDK to connect a Facebook account: the SDK's account type, not the button's tag.
TEST_F(FriendsTest, FacebookAsksTheSdkForAFacebookAccount) {
  RecordingSdk sdk;
  // Registered before the popup opens, so that its calls to the platform go to the recorder.
  RegisterPlatformClass(VellixSDK2::VellixSDKWrapper::kBridgeClass, &sdk);
  engine::RefPtr<FriendsPopup> popup = Open();
  // Opening may already have called the SDK; from here on the record holds what the button causes.
  sdk.calls.clear();
  Press(popup.get(), FriendsPopup::kFacebook);
  // The recorder is a local variable, so it is unregistered before the asserts, which may leave
  // the test early and would otherwise leave a dangling pointer registered.
  RegisterPlatformClass(VellixSDK2::VellixSDKWrapper::kBridgeClass, nullptr);
  std::vector<Json::Value> connects;
  for (const std::string& call : sdk.calls) {
    Json::Value message;
    // Each call is a JSON message. Others may follow the press, so only reqConnectSocial is
    // counted.
    if (Json::Reader().parse(call, message) && message["func"] == "reqConnectSocial") connects.push_back(message);
  }
  ASSERT_EQ(connects.size(), 1u);
  EXPECT_EQ(connects[0]["params"]["type"].asInt(), VellixSDK2::ACCOUNT_FACEBOOK);
}

// --- The login calendar

class AttendanceTest : public SocialTest {
 protected:
  engine::RefPtr<AttendancePopup> Open(int days, const _stRewardData* reward) {
    // The number of days is set before the popup is created, because the calendar is built from
    // it. A null reward means that nothing is paid on this opening.
    user().attendance_day_ = days;
    engine::RefPtr<AttendancePopup> popup = AttendancePopup::create(reward);
    scene()->addChild(popup.get());
    Steps(1);
    return popup;
  }
  // The days that carry a stamp: a cell with more children than the layout gives it.
  int Stamps(const AttendancePopup& popup) {
    int stamps = 0;
    for (int day = 1; day <= AttendancePopup::kDays; ++day) {
      // The comparison counts as 1 or 0, so the sum is the number of cells that have gained a
      // child over the plain layout.
      stamps += popup.day_cell(day)->getChildrenCount() > plain_cell_[day - 1];
    }
    return stamps;
  }
  void SetUp() override {
    // A calendar that never showed has no stamps.
    engine::RefPtr<AttendancePopup> plain = AttendancePopup::create(nullptr);
    for (int day = 1; day <= AttendancePopup::kDays; ++day) {
      ASSERT_NE(plain->day_cell(day), nullptr) << day;
      plain_cell_[day - 1] = plain->day_cell(day)->getChildrenCount();
    }
  }
  // Children of each unstamped cell, with day 1 at index 0.
  size_t plain_cell_[AttendancePopup::kDays] = {};
};

TEST_F(AttendanceTest, TodaysStampLandsBeforeTheRewardAndTheCalendarWaitsForIt) {
  {
    engine::RefPtr<AttendancePopup> none = Open(0, nullptr);
    EXPECT_EQ(Stamps(*none), 0);
    none->removeFromParent();
  }
  const _stRewardData reward{kGoodsGold, 1000, 0, 4};
  struct Case {
    int days, stamps;
    float delay;
  };
  // Day 3 stamps three cells and waits kTodayDelay. Day 30 is past the end of the calendar: the
  // stamps stop at 25 and the wait is kFullDelay, while the reward text still names day 30.
  for (const Case& c : {Case{3, 3, AttendancePopup::kTodayDelay}, Case{30, 25, AttendancePopup::kFullDelay}}) {
    SCOPED_TRACE(c.days);
    engine::RefPtr<AttendancePopup> popup = Open(c.days, &reward);
    EXPECT_EQ(Stamps(*popup), c.stamps);
    if (c.days == 3) {
      Seconds(0.5f);
      Shot("attendance_stamp");
    }
    // Closing is refused until the reward has shown.
    popup->ButtonTouch(ButtonTagged(popup.get(), AttendancePopup::kClose), engine::TouchEventType::kEnded);
    // Still on the scene, so the close was refused; a close that went through here would take the
    // reward's notice with it.
    ASSERT_NE(popup->getParent(), nullptr);
    EXPECT_FALSE(popup->reward_pop()->isVisible());
    // The margin of 0.3 seconds carries the clock past the delay.
    Seconds(c.delay + 0.3f);
    EXPECT_TRUE(popup->reward_pop()->isVisible());
    EXPECT_TRUE(Shows(popup->reward_pop(), FormatText(GetString(text::kDayLoginReward), c.days)));
    EXPECT_TRUE(Shows(popup->reward_pop(), "1,000"));
    if (c.days == 3) Shot("attendance_reward");
    Press(popup->reward_pop(), AttendancePopup::kRewardOk);
    EXPECT_FALSE(popup->reward_pop()->isVisible());
    // The same touch that was refused before is accepted once the reward has been acknowledged.
    popup->ButtonTouch(ButtonTagged(popup.get(), AttendancePopup::kClose), engine::TouchEventType::kEnded);
    EXPECT_EQ(popup->getParent(), nullptr);
  }
}

TEST_F(AttendanceTest, TheLastDayNamesTheHeroItPays) {
  // Day 25 pays the hero whose id is 15.
  const _stHespinData* paid = nullptr;
  // Found by id and not by index, since a hero's place in the table is not its id.
  for (const _stHespinData& hespin : g_hespin_data) {
    if (hespin.id == 15) paid = &hespin;
  }
  ASSERT_NE(paid, nullptr);
  // Opened on day 1 with nothing to pay: the name on the last cell must be there from the start,
  // not only once day 25 is reached.
  engine::RefPtr<AttendancePopup> popup = Open(1, nullptr);
  EXPECT_EQ(engine::LayoutChild<engine::Text>(popup->day_cell(25), "lb_02")->getString(),
            std::string(TextOf(paid->name_text)));
}

}  // namespace
}  // namespace game
