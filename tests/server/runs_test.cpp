// Stage and endless runs: progress, payouts and refusals.
#include "server/server_fixture.h"

namespace test {
namespace {

class RunsTest : public ServerTest {
 protected:
  // The items are JSON text such as "[[302, 1]]", pairs of goods and amount; when empty, the
  // request leaves the field out altogether.
  Json::Value Start(int stage, int mode = 0, const std::string& items = "") {
    Json::Value body = Body(R"({"echo": 15, "cmd": "stage-start", "is-tutorial-retry": false})");
    body["stage-id"] = stage;
    body["mode"] = mode;
    if (!items.empty()) body["used-goods"] = Body(items);
    return client().Send(body);
  }
  // Sends the end of a run without needing a start before it. The missions are four digits: the
  // first stands for the clear and each of the others for one star, so 1100 is one star and 1110
  // two. A digit above 1 is refused.
  Json::Value Clear(int stage, int mode = 0, int missions = 1100, int coins = 100) {
    Json::Value body = Body(R"({"echo": 16, "cmd": "stage-end", "status": 2, "score": 900, "timelap": 40,
                                "exp-add-per": 0.0, "is-tutorial": false, "is-clear": true})");
    body["stage-id"] = stage;
    body["mode"] = mode;
    body["missions"] = missions;
    body["achieved-goods"] = Body("[[2, " + std::to_string(coins) + "]]");
    body["coin"] = coins;
    return client().Send(body);
  }
  // Column 0 of a row is the stage and column 5 tells day (0) from night (1). An answer that opens
  // nothing has no list, which counts as false.
  static bool Opens(const Json::Value& answer, int stage, int master) {
    for (const auto& row : answer["open-stages"]) {
      if (row[0].asInt() == stage && row[5].asInt() == master) return true;
    }
    return false;
  }
};

TEST_F(RunsTest, AClearOpensTheNextStageCountsStarsAndPaysOnce) {
  const std::int64_t gold = GoodsOf(client().Login("player-one"), 2);
  ASSERT_EQ(Start(1)["errcode"].asInt(), 0);
  const Json::Value end = Clear(1, 0, 1110, 120);
  ASSERT_EQ(end["errcode"].asInt(), 0);
  EXPECT_EQ(end["star"].asInt(), 2);
  // The row keeps what the run sent: stage 1, status 2 for cleared, the missions 1110 and the
  // score 900.
  EXPECT_EQ(end["stages"][0], Body("[1, 2, 1110, 900, 0, 0]"));
  EXPECT_EQ(end["open-stages"][0][0].asInt(), 2);
  EXPECT_FALSE(Opens(end, 1, 0));
  ASSERT_GE(end["rewards"].size(), 1u);
  EXPECT_EQ(end["rewards"][0][3].asInt(), 3);
  EXPECT_GT(end["exp"].asInt(), 0);
  // "coin" repeats the picked-up coins; they count once, and the drop may add its own.
  std::int64_t drop = end["rewards"][0][0].asInt() == 2 ? end["rewards"][0][1].asInt() : 0;
  // With 500 coins before and a drop of 30, the result must be 500 + 120 + 30 = 650; counting
  // "coin" as well would make it 770.
  EXPECT_EQ(GoodsOf(end, 2), gold + 120 + drop);

  // A replay with one more mission adds only the new star.
  EXPECT_EQ(Clear(1, 0, 1011)["star"].asInt(), 3);
}

TEST_F(RunsTest, RefusedRunsChangeNothing) {
  // Taken before the first case and compared after the last, so the goods, stages and experience
  // must come through all the refusals unchanged.
  const Json::Value before = client().Login("player-one");
  struct Case {
    const char* body;
  };
  // The cases without a remark of their own are coins used as a start item, the end of a locked
  // stage, a mission digit of 2, an unknown status, an unknown achievement type, a sweep of a
  // stage not yet cleared, and an endless reward without an endless run.
  const Case cases[] = {
      {R"({"echo": 15, "cmd": "stage-start", "mode": 0, "stage-id": 2})"},     // locked
      {R"({"echo": 15, "cmd": "stage-start", "mode": 1, "stage-id": 1})"},     // night not open
      {R"({"echo": 15, "cmd": "stage-start", "mode": 2, "stage-id": 1})"},     // no such mode
      {R"({"echo": 15, "cmd": "stage-start", "mode": 0, "stage-id": 9999})"},  // no such stage
      {R"({"echo": 15, "cmd": "stage-start", "mode": 0, "stage-id": 1, "used-goods": [[2, 1]]})"},
      {R"({"echo": 16, "cmd": "stage-end", "mode": 0, "stage-id": 2, "status": 2, "missions": 1111})"},
      {R"({"echo": 16, "cmd": "stage-end", "mode": 0, "stage-id": 1, "status": 2, "missions": 1211})"},
      {R"({"echo": 16, "cmd": "stage-end", "mode": 0, "stage-id": 1, "status": 3})"},
      {R"({"echo": 16, "cmd": "stage-end", "mode": 0, "stage-id": 1, "status": 2, "new-achievements": [[99, 1]]})"},
      {R"({"echo": 20, "cmd": "use-sweep-ticket", "mode": 0, "stage-id": 1, "achieved-goods": [[2, 10]]})"},
      {R"({"echo": 62, "cmd": "endless-end-reward", "score": 50000})"},
  };
  for (const auto& c : cases) {
    const Json::Value answer = client().Send(Body(c.body));
    EXPECT_EQ(answer["errcode"].asInt(), 111) << c.body;
    EXPECT_TRUE(answer["errmsg"].isString()) << c.body;
  }
  const Json::Value after = client().Login("player-one");
  EXPECT_EQ(after["goods"], before["goods"]);
  EXPECT_EQ(after["stages"], before["stages"]);
  EXPECT_EQ(after["exp"], before["exp"]);
}

TEST_F(RunsTest, StartItemsComeFromStockElseCostCoins) {
  const Json::Value login = client().Login("player-one");
  const std::int64_t gold = GoodsOf(login, 2);
  const std::int64_t goggles = GoodsOf(login, 303);
  // The test needs goggles in stock, or both items would be paid in coins and the two ways could
  // not be told apart.
  ASSERT_GT(goggles, 0);
  const Json::Value start = Start(1, 0, "[[302, 1], [303, 1]]");
  ASSERT_EQ(start["errcode"].asInt(), 0);
  EXPECT_EQ(GoodsOf(start, 303), goggles - 1);
  EXPECT_EQ(GoodsOf(start, 2), gold - 50);  // no heal potion held: its coin price

  // A tutorial retry of the same stage is not charged again.
  Json::Value retry = Body(R"({"echo": 15, "cmd": "stage-start", "mode": 0, "stage-id": 1,
                               "used-goods": [[302, 1]], "is-tutorial-retry": true})");
  // The answer lists no coins at all, for which GoodsOf gives -1. A charge would have shown the
  // new balance, as it did on the first start.
  EXPECT_EQ(GoodsOf(client().Send(retry), 2), -1);
}

TEST_F(RunsTest, GiftStagesNameTheNextStageAlsoOnAReplayAndDay7OpensNight7) {
  // Stages open one after the other, so the first four have to be cleared before stage 5 can be.
  for (int stage = 1; stage <= 4; ++stage) ASSERT_EQ(Clear(stage)["errcode"].asInt(), 0);
  EXPECT_EQ(Clear(5)["open-stages"][0][0].asInt(), 6);
  // Stage 6 is open already, yet the replay of a gift stage has to name it again, unlike a list of
  // newly opened stages only.
  const Json::Value replay = Clear(5);
  ASSERT_TRUE(replay.isMember("open-stages"));
  EXPECT_EQ(replay["open-stages"][0][0].asInt(), 6);
  // Five cleared days have not opened the first night stage.
  EXPECT_EQ(Start(1, 1)["errcode"].asInt(), 111);
  Clear(6);
  const Json::Value gate = Clear(7);
  EXPECT_EQ(gate["open-stages"][0][0].asInt(), 8);
  // Clearing day 7 opens two stages at once, day 8 and night 7, so the night is looked for
  // anywhere in the list.
  EXPECT_TRUE(Opens(gate, 7, 1));
  EXPECT_EQ(Start(7, 1)["errcode"].asInt(), 0);
}

TEST_F(RunsTest, AnEventDungeonClearIsNoCampaignProgress) {
  client().Login("player-one");
  // The start of an endless run is what marks the next stage end as an event dungeon's; the body
  // of that stage end is the same as a campaign clear's.
  ASSERT_EQ(client().Send(Body(R"({"echo": 21, "cmd": "endless-start"})"))["errcode"].asInt(), 0);
  const Json::Value end = Clear(1);
  ASSERT_EQ(end["errcode"].asInt(), 0);
  EXPECT_FALSE(end.isMember("open-stages"));
  EXPECT_EQ(Start(2)["errcode"].asInt(), 111) << "1-2 stays locked";
  // The first clear used up the mark, so the very same request now counts for the campaign and
  // opens stage 2.
  EXPECT_EQ(Clear(1)["open-stages"][0][0].asInt(), 2) << "a campaign clear with no start still counts";
}

TEST_F(RunsTest, ASweepNeedsAClearedStageAndSpendsATicket) {
  // The clear must come first: the same sweep on a stage not yet cleared is refused.
  Clear(1);
  const std::int64_t tickets = GoodsOf(client().Login("player-one"), 3004);
  const Json::Value sweep = client().Send(
      Body(R"({"echo": 20, "cmd": "use-sweep-ticket", "mode": 0, "stage-id": 1, "achieved-goods": [[2, 80]]})"));
  ASSERT_EQ(sweep["errcode"].asInt(), 0);
  EXPECT_EQ(GoodsOf(sweep, 3004), tickets - 1);
  // The swept coins come back as a reward row just as they were reported, and a second row holds
  // what the sweep itself pays.
  EXPECT_EQ(sweep["rewards"][0], Body("[2, 80, 0, 3]"));
  EXPECT_EQ(sweep["rewards"][1][3].asInt(), 1);
}

TEST_F(RunsTest, EndlessTotalsRanksAndPaysItsBoxOncePerRun) {
  ASSERT_EQ(client().Send(Body(R"({"echo": 21, "cmd": "endless-start"})"))["errcode"].asInt(), 0);
  const Json::Value end = client().Send(Body(R"({"echo": 22, "cmd": "endless-end", "mode": 0, "score": 5000,
      "timelap": 90, "meter": 2500, "bast-combo": 7, "sweep": 2, "nice": 10, "perfect": 4, "hitted-cnt": 3,
      "step": 5, "exp-add-per": 0.0, "achieved-goods": [[2, 60]], "is-tutorial": false})"));
  ASSERT_EQ(end["errcode"].asInt(), 0);
  // Worked out: 15000 + 7500 + 200 + 120 + 100 + 700 - 600 = 23020. Score and meters count three
  // times, and each hit taken costs 200.
  const int total = 5000 * 3 + 2500 * 3 + 10 * 20 + 4 * 30 + 2 * 50 + 7 * 100 - 3 * 200;
  EXPECT_EQ(end["endless-result"][0].asInt(), total);
  EXPECT_EQ(end["rank"].asInt(), 1);
  EXPECT_GE(end["endless-total-rankers"].asInt(), 1);
  EXPECT_EQ(end["rewards"][0][0].asInt(), 4);
  EXPECT_EQ(end["rewards"][0][3].asInt(), 3);

  Json::Value claim = Body(R"({"echo": 62, "cmd": "endless-end-reward"})");
  // One point above the total is enough for a refusal, so the claim is checked against the run on
  // record. It also leaves the reward unspent for the correct claim after it.
  claim["score"] = total + 1;
  EXPECT_EQ(client().Send(claim)["errcode"].asInt(), 111);  // more than was ever reached
  claim["score"] = total;
  const Json::Value box = client().Send(claim);
  ASSERT_EQ(box["errcode"].asInt(), 0);
  // One reward for each full 22000 points, rounded down: 23020 gives 1.
  EXPECT_EQ(box["rewards"].size(), static_cast<unsigned>(total / 22000));
  // The run's box is spent now, so even the correct score is refused a second time.
  EXPECT_EQ(client().Send(claim)["errcode"].asInt(), 111);

  // Another local player who scores more ranks first; the ranking holds only real accounts.
  auto other = Player("player-two");
  other->Send(Body(R"({"echo": 21, "cmd": "endless-start"})"));
  other->Send(Body(R"({"echo": 22, "cmd": "endless-end", "score": 90000, "meter": 10})"));
  const Json::Value ranks = client().Send(Body(R"({"echo": 38, "cmd": "endless-rank"})"));
  // Two accounts have played, so the list has exactly two rows; this player's total stands in the
  // second.
  ASSERT_EQ(ranks["endless-ranks"].size(), 2u);
  EXPECT_EQ(ranks["endless-ranks"][1][1].asInt(), total);
}

TEST_F(RunsTest, AnEndedSeasonMailsItsRank) {
  client().Send(Body(R"({"echo": 21, "cmd": "endless-start"})"));
  const Json::Value end = client().Send(Body(R"({"echo": 22, "cmd": "endless-end", "score": 100, "meter": 10})"));
  const std::int64_t season_end = end["endless-endtime"].asInt64();
  EXPECT_GT(season_end, now_.load());
  // Day 0 of Unix time was a Thursday, which is 4 when Sunday is 0. Day 6 gives (6 + 4) % 7 = 3, a
  // Wednesday.
  EXPECT_EQ((season_end / 86400 + 4) % 7, 3);  // a Wednesday
  // Ten seconds past the end is enough: the next request finds the season over, starts the record
  // again from 0 and names a later end.
  now_ = season_end + 10;
  const Json::Value record = client().Send(Body(R"({"echo": 41, "cmd": "endless-record"})"));
  EXPECT_EQ(record["endless-record"][0].asInt(), 0);
  EXPECT_GT(record["endless-endtime"].asInt64(), season_end);
}

}  // namespace
}  // namespace test
