// The mailbox, friends' gifts, the monthly pass's daily mail, the three-star reward and achievement rewards.
#include "game/model/tables/meta.h"
#include "server/server_fixture.h"

namespace test {
namespace {

using MailboxTest = ServerTest;

// Returns the whole answer rather than its list, so a caller can check the error code or pick out
// "mails" itself. The tests find the pass's daily mail in tab 0 and friends' gifts in tab 1; a
// request for tab 4 is refused with 111.
Json::Value MailsOf(GameClient& client, int type) {
  Json::Value body = Body(R"({"echo": 23, "cmd": "mails"})");
  body["mail-type"] = type;
  return client.Send(body);
}

// The id is passed on as the JSON value taken from a mail row's first column, so it goes back to
// the server in the type the server gave it.
Json::Value Open(GameClient& client, const Json::Value& id) {
  Json::Value body = Body(R"({"echo": 25, "cmd": "mail-open"})");
  body["mail-ids"] = Json::Value(Json::arrayValue);
  body["mail-ids"].append(id);
  return client.Send(body);
}

// Looks the id up by type and step, so the tests hold no table ids of their own. Without a match
// the result is 0, an id that the server refuses to pay.
int AchievementId(int type, int step) {
  for (const auto& a : game::g_achieve_data) {
    if (a.type == type && a.step == step) return a.id;
  }
  return 0;
}

// State 0 means reached but not yet paid, 1 means that the reward has been taken. An answer
// without the list gives false, because a missing JSON member iterates as empty.
bool Completed(const Json::Value& answer, int id, int state) {
  for (const auto& row : answer["complete-achievements"]) {
    if (row[0].asInt() == id && row[1].asInt() == state) return true;
  }
  return false;
}

TEST_F(MailboxTest, AFriendsGiftArrivesOnceADayAndIsTakenOnce) {
  auto other = Player("player-two");
  const Json::Value friends = other->Send(Body(R"({"echo": 44, "cmd": "friends"})"));
  ASSERT_EQ(friends["friends"].size(), 1u);
  EXPECT_EQ(friends["friends"][0], Body(R"(["Player1", 1, 0])"));
  // Built once and sent twice below: with the test clock standing still, the second gift falls on
  // the same day as the first.
  const Json::Value gift = Body(R"({"echo": 45, "cmd": "send-friend-gift", "friend-fb-id": "Player1"})");
  const Json::Value sent = other->Send(gift);
  ASSERT_EQ(Err(sent), 0);
  EXPECT_EQ(sent["send-friend-gift"][1].asInt64(), now_.load());
  EXPECT_EQ(Err(other->Send(gift)), 111);  // once a day
  // Player2 is the sender itself, as the mail's sender column shows further down, so this is a
  // gift to oneself.
  EXPECT_EQ(Err(other->Send(Body(R"({"echo": 45, "cmd": "send-friend-gift", "friend-fb-id": "Player2"})"))), 111);

  // The count at login covers the gifts too, although tab 0 stays empty.
  EXPECT_EQ(client().Login("player-one")["mail-info"]["count"].asInt(), 1);
  EXPECT_EQ(MailsOf(client(), 0)["mails"].size(), 0u);  // gifts have a tab of their own
  const Json::Value mails = MailsOf(client(), 1);
  ASSERT_EQ(mails["mails"].size(), 1u);
  const Json::Value& mail = mails["mails"][0];
  EXPECT_EQ(mail[1].asString(), "Player2");
  EXPECT_EQ(mail[6], Body("[100, 1, 0]"));
  EXPECT_GT(mail[5].asInt64(), now_.load());

  // The stock is read just before the mail is opened, so the difference of exactly 1 can come only
  // from the gift.
  const std::int64_t eggs = GoodsOf(client().Login("player-one"), 100);
  const Json::Value opened = Open(client(), mail[0]);
  ASSERT_EQ(Err(opened), 0);
  EXPECT_EQ(GoodsOf(opened, 100), eggs + 1);
  EXPECT_EQ(opened["rewards"][0], Body("[100, 1, 0, 0]"));
  // The answer to an open already carries the new state of the mailbox: an emptied one reports a
  // count of 0 and a last time of -1.
  EXPECT_EQ(opened["mail-info"]["count"].asInt(), 0);
  EXPECT_EQ(opened["mail-info"]["last-ctime"].asInt(), -1);
  EXPECT_EQ(Err(Open(client(), mail[0])), 111);
}

TEST_F(MailboxTest, MailsThatAreNotOpenableChangeNothing) {
  auto other = Player("player-two");
  ASSERT_EQ(Err(client().Send(Body(R"({"echo": 45, "cmd": "send-friend-gift", "friend-fb-id": "Player2"})"))), 0);
  // This id belongs to a real, unopened mail in the other player's box, so a refusal below is
  // about the owner and not about an unknown id.
  const Json::Value theirs = MailsOf(*other, 1)["mails"][0][0];
  const Json::Value before = client().Login("player-one")["goods"];
  for (const char* body :
       {R"({"echo": 25, "cmd": "mail-open", "mail-ids": [999]})", R"({"echo": 25, "cmd": "mail-open", "mail-ids": []})",
        R"({"echo": 25, "cmd": "mail-open", "mail-ids": ["1"]})",
        R"({"echo": 25, "cmd": "mail-open", "mail-ids": [1, 2]})", R"({"echo": 23, "cmd": "mails", "mail-type": 4})"}) {
    EXPECT_EQ(Err(Send(body)), 111) << body;
  }
  EXPECT_EQ(Err(Open(client(), theirs)), 111);  // not this player's
  // The owner itself comes too late now: the gift can no longer be opened and is gone from the
  // list as well.
  now_ += 2 * 86400;                            // gifts keep a day
  EXPECT_EQ(Err(Open(*other, theirs)), 111);
  EXPECT_EQ(MailsOf(*other, 1)["mails"].size(), 0u);
  // Only the first goods row is compared. This login falls on a later day, so it can bring an
  // attendance reward that changes another row.
  EXPECT_EQ(client().Login("player-one")["goods"][0], before[0]);
}

TEST_F(MailboxTest, TheMonthlyPassPaysAtOnceAndMailsItsDailyGoods) {
  Restart(true);
  MakeRich();
  const std::int64_t diamonds = GoodsOf(client().Login("player-one"), 1);
  const Json::Value bought = Send(R"({"echo": 13, "cmd": "buy", "shop-id": 87, "is-price-diamond": false,
                                      "is-sale": false, "debug": true})");
  ASSERT_EQ(Err(bought), 0);
  // The pass costs 120 diamonds and pays 50 back at once: a player with 1000 holds 930 after
  // buying and 941 once the first daily mail is opened.
  EXPECT_EQ(GoodsOf(bought, 1), diamonds - 120 + 50);
  EXPECT_EQ(GoodsOf(bought, 4001), 30);
  const Json::Value today = MailsOf(client(), 0)["mails"];
  ASSERT_EQ(today.size(), 1u);
  // One daily mail carries two goods, 11 diamonds in column 6 and 3 sweep tickets in column 7.
  EXPECT_EQ(today[0][6], Body("[1, 11, 0]"));
  EXPECT_EQ(today[0][7], Body("[3004, 3, 0]"));
  EXPECT_EQ(GoodsOf(Open(client(), today[0][0]), 1), diamonds - 120 + 50 + 11);
  // A second login on the same day must not make another daily mail, even though the first has
  // already been opened.
  client().Login("player-one");
  EXPECT_EQ(MailsOf(client(), 0)["mails"].size(), 0u);  // one a day

  now_ += 86400;
  EXPECT_EQ(client().Login("player-one")["mail-info"]["count"].asInt(), 1);
  // The mail of the day before was left unopened, so the empty tab shows two things: the pass
  // sends no more, and the old mail has lapsed.
  now_ += 40 * 86400;  // the pass has run out
  client().Login("player-one");
  EXPECT_EQ(MailsOf(client(), 0)["mails"].size(), 0u);
}

TEST_F(MailboxTest, TheThreeStarRewardPaysOnceInTheModesCurrency) {
  ASSERT_EQ(Err(ClearStage(1, 0, 1111)), 0);
  ASSERT_EQ(Err(ClearStage(2, 0, 1110)), 0);
  const std::int64_t gems = GoodsOf(client().Login("player-one"), 5);
  const Json::Value claim = Body(R"({"echo": 52, "cmd": "stage-star-rewards", "stage-id": 1, "mode": 0,
                                     "login-token": "player-one"})");
  const Json::Value paid = client().Send(claim);
  ASSERT_EQ(Err(paid), 0);
  // GoodsOf gives -1 for goods the answer does not list, hence the lower bound of 0. A player
  // without gems is expected to end at 0 + 5, not at -1 + 5.
  EXPECT_EQ(paid["goods"][0], Body("[5, " + std::to_string(std::max<std::int64_t>(gems, 0) + 5) + "]"));
  EXPECT_EQ(paid["rewards"][0][1].asInt(), 5);  // 2 a chapter + 3
  EXPECT_EQ(Err(client().Send(claim)), 111);
  // Stage 2 was cleared with 1110, one star short; stage 1 was cleared in mode 0 but not in mode
  // 1; and there is no stage 9999.
  for (const char* body : {R"({"echo": 52, "cmd": "stage-star-rewards", "stage-id": 2, "mode": 0})",
                           R"({"echo": 52, "cmd": "stage-star-rewards", "stage-id": 1, "mode": 1})",
                           R"({"echo": 52, "cmd": "stage-star-rewards", "stage-id": 9999, "mode": 0})"}) {
    EXPECT_EQ(Err(Send(body)), 111) << body;
  }
}

TEST_F(MailboxTest, ServerCountedAchievementsCompleteAndPayTheirRewardOnce) {
  const int stars = AchievementId(1, 1);  // collect 10 stars
  // A stage gives at most three stars, so three clears reach 9 at most and the fourth is the first
  // that can complete the step of 10.
  for (int stage = 1; stage <= 3; ++stage) ClearStage(stage);
  const Json::Value fourth = ClearStage(4);
  EXPECT_TRUE(Completed(fourth, stars, 0)) << fourth["complete-achievements"].toStyledString();
  EXPECT_TRUE(Completed(client().Login("player-one"), stars, 0));

  // Relies on the table's order: ids count up from 1, so the row of id n stands at index n - 1.
  const auto& step = game::g_achieve_data[stars - 1];
  Json::Value receive = Body(R"({"echo": 43, "cmd": "receive-achievement-rewards"})");
  receive["ids"].append(stars);
  const Json::Value paid = client().Send(receive);
  ASSERT_EQ(Err(paid), 0);
  EXPECT_TRUE(Completed(paid, stars, 1));
  EXPECT_EQ(paid["rewards"][0][0].asInt(), step.reward_type);
  EXPECT_EQ(paid["rewards"][0][1].asInt(), step.reward_amount);
  EXPECT_EQ(Err(client().Send(receive)), 111);
  // An id of 0, one beyond the table and a later step that four stages cannot have reached are all
  // refused.
  for (int id : {0, 999, AchievementId(1, 5)}) {
    Json::Value other = Body(R"({"echo": 43, "cmd": "receive-achievement-rewards"})");
    other["ids"].append(id);
    EXPECT_EQ(Err(client().Send(other)), 111) << id;
  }
}

TEST_F(MailboxTest, RunReportedFeversAddUpAndTheBestComboKeepsTheBest) {
  client().Login("player-one");
  // Reports both counters with one stage end, as pairs of type and count, the way a run hands in
  // what it counted itself.
  auto report = [&](int fevers, int combo) {
    Json::Value body = Body(R"({"echo": 16, "cmd": "stage-end", "mode": 0, "stage-id": 1, "status": 2,
                                "missions": 1000, "score": 10, "achieved-goods": [], "coin": 0})");
    body["new-achievements"] = Json::Value(Json::arrayValue);
    for (const auto& [type, count] : {std::pair{53, fevers}, std::pair{61, combo}}) {
      Json::Value pair(Json::arrayValue);
      pair.append(type);
      pair.append(count);
      body["new-achievements"].append(pair);
    }
    return client().Send(body);
  };
  auto progress = [](const Json::Value& answer, int type) {
    for (const auto& row : answer["achievements"]) {
      if (row[0].asInt() == type) return row[1].asInt();
    }
    return 0;
  };
  ASSERT_EQ(Err(report(1, 12)), 0);
  // The lower combo comes second on purpose. Keeping the best gives 12, while keeping the last
  // would give 7 and adding up would give 19; the fevers do add up, 1 + 1 = 2.
  ASSERT_EQ(Err(report(1, 7)), 0);
  const Json::Value login = client().Login("player-one");
  EXPECT_EQ(progress(login, 53), 2);
  EXPECT_EQ(progress(login, 61), 12);
  EXPECT_TRUE(Completed(login, AchievementId(53, 1), 0));  // enter the fever once
  EXPECT_TRUE(Completed(login, AchievementId(61, 1), 0));  // a combo of 10
}

}  // namespace
}  // namespace test
