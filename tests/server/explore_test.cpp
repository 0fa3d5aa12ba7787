// Exploration teams and the chaos draw, stage rankings among the local accounts, and coupon codes.
#include <fstream>

#include "server/server_fixture.h"

namespace test {
namespace {

// Runs exploration, rankings and coupons against a live server whose clock the tests can move.
// ReadyToExplore() prepares the account and returns a hero's server id, and SendTeam() sends that
// hero out. Later steps depend on earlier ones: a team must be away before it can be finished, and
// fragments must be earned before a draw. The ranking and coupon tests need none of this and use
// the plain server fixture.
class ExploreTest : public ServerTest {
 protected:
  // A hero that is not the equipped one, and the 18 stars that the first area asks for.
  int ReadyToExplore() {
    Restart(true);
    MakeRich();
    // Six stages for 18 stars come to three stars a stage.
    for (int stage = 1; stage <= 6; ++stage) ClearStage(stage);
    const Json::Value hero = Send(R"({"echo": 13, "cmd": "buy", "shop-id": 39, "is-price-diamond": true,
                                      "is-sale": false, "debug": true})");
    // The bought hero's server id is the second value of the first equipment row.
    return hero["equipments"][0][1].asInt();
  }
  Json::Value SendTeam(int team, int area, const std::string& sids) {
    Json::Value body = Body(R"({"echo": 48, "cmd": "send-explore"})");
    body["team_no"] = team;
    body["chapter_no"] = area;
    // The team arrives as JSON text and is parsed here, so a test can write its members out as a
    // literal list with -1 for an empty place.
    body["sids"] = Body(sids);
    return client().Send(body);
  }
};

TEST_F(ExploreTest, ATeamExploresForItsTimeAndBringsFragmentsBack) {
  const int hero = ReadyToExplore();
  const Json::Value idle = Send(R"({"echo": 47, "cmd": "show-explore"})");
  // An idle team has no members, no area and -1 as its time left.
  EXPECT_EQ(idle["explore_teams"][0], Body("[0, 0, 0, 0, -1]"));
  EXPECT_EQ(idle["explore_level"].asInt(), 1);
  EXPECT_FALSE(idle.isMember("rewards"));

  const std::string team = "[" + std::to_string(hero) + ", -1, -1]";
  const Json::Value sent = SendTeam(1, 1, team);
  ASSERT_EQ(Err(sent), 0);
  // The empty places were sent as -1 but come back as 0. The last two values are the area and the
  // time left, half an hour in seconds.
  EXPECT_EQ(sent["explore_teams"][0], Body("[" + std::to_string(hero) + ", 0, 0, 1, 1800]"));
  // Moving the clock is enough to shorten the trip: 1800 - 600 leaves 1200.
  now_ += 600;
  EXPECT_EQ(Send(R"({"echo": 47, "cmd": "show-explore"})")["explore_teams"][0][4].asInt(), 1200);

  const std::string equipped = std::to_string(client().Login("player-one")["equipment-slots"][0][1].asInt());
  // Kept to show that none of the refused requests below costs anything.
  const Json::Value before = client().Login("player-one")["goods"];
  for (const auto& [number, area, sids] : std::vector<std::tuple<int, int, std::string>>{
           {1, 1, team},                          // away already
           {2, 1, "[-1, -1, -1]"},                // the second team opens at level 5
           {3, 1, team},                          // the third at level 9
           {1, 6, team},                          // no such area
           {1, 2, team},                          // 40 stars
           {1, 1, "[" + equipped + ", -1, -1]"},  // team 1 is away; the equipped hero could not go either
       }) {
    EXPECT_EQ(Err(SendTeam(number, area, sids)), 111) << number << " " << area << " " << sids;
  }
  // 1200 seconds are still to go, so finishing without paying is refused.
  EXPECT_EQ(Err(Send(R"({"echo": 49, "cmd": "clear-explore", "team_no": 1, "is_prime": false})")), 111);
  EXPECT_EQ(client().Login("player-one")["goods"], before);

  // Finishing now costs half a diamond a minute left, plus one: 20 minutes are 11 diamonds.
  const std::int64_t diamonds = GoodsOf(client().Login("player-one"), 1);
  const Json::Value done = Send(R"({"echo": 49, "cmd": "clear-explore", "team_no": 1, "is_prime": true})");
  ASSERT_EQ(Err(done), 0);
  std::int64_t found = 0;  // the area can pay diamonds too
  for (const auto& r : done["rewards"]) found += r[0].asInt() == 1 ? r[1].asInt() : 0;
  // The price and any diamonds among the rewards land in the same answer, so the finds are added
  // back before comparing.
  EXPECT_EQ(GoodsOf(done, 1), diamonds - 11 + found);
  ASSERT_GE(done["rewards"].size(), 2u);
  EXPECT_EQ(done["rewards"][0][0].asInt(), 7);
  for (const auto& r : done["rewards"]) EXPECT_EQ(r[3].asInt(), 6);
  // Back to -1, so the team is idle and can be sent again.
  EXPECT_EQ(done["explore_teams"][0][4].asInt(), -1);
  EXPECT_EQ(done["skillful"][0].asInt(), 1);
}

TEST_F(ExploreTest, TheChaosDrawWaitsOrCostsDiamondsAndTheLevelCostsItsPrice) {
  const int hero = ReadyToExplore();
  // No trip has been made yet, so there are no fragments to pay with.
  EXPECT_EQ(Err(Send(R"({"echo": 51, "cmd": "receive-chaospiece-reward", "is_diamond": false})")), 111);
  // Exploring pays the fragments that a draw costs.
  for (int trip = 0; GoodsOf(client().Login("player-one"), 7) < 20 && trip < 40; ++trip) {
    // Finishing at once with diamonds means that the clock need not move between trips. The loop
    // ends at 20 fragments or after 40 trips, so poor finds can't keep it running for ever.
    SendTeam(1, 1, "[" + std::to_string(hero) + ", -1, -1]");
    Send(R"({"echo": 49, "cmd": "clear-explore", "team_no": 1, "is_prime": true})");
  }
  const Json::Value drawn = Send(R"({"echo": 51, "cmd": "receive-chaospiece-reward", "is_diamond": false})");
  ASSERT_EQ(Err(drawn), 0);
  EXPECT_EQ(drawn["rewards"].size(), 1u);
  EXPECT_EQ(drawn["rewards"][0][3].asInt(), 7);
  // The wait until the next free draw is four hours.
  EXPECT_EQ(drawn["remain_chaos_shop_sec"].asInt(), 14400);
  EXPECT_EQ(Err(Send(R"({"echo": 51, "cmd": "receive-chaospiece-reward", "is_diamond": false})")), 111);

  // Read only now, because every trip above has spent diamonds.
  const std::int64_t diamonds = GoodsOf(client().Login("player-one"), 1);
  const Json::Value level = Send(R"({"echo": 50, "cmd": "explore-levelup"})");
  ASSERT_EQ(Err(level), 0);
  EXPECT_EQ(level["explore_level"].asInt(), 2);
  EXPECT_EQ(GoodsOf(level, 1), diamonds - 50);
}

using RankTest = ServerTest;

TEST_F(RankTest, StageRanksListTheLocalAccountsThatClearedTheStage) {
  // Before anyone has cleared the stage both lists are empty, and that is not an error.
  const Json::Value none = Send(R"({"echo": 18, "cmd": "stage-rank", "stage-id": 1, "mode": 0})");
  EXPECT_EQ(none["stage-ranks"].size(), 0u);
  EXPECT_EQ(none["my-rank"].size(), 0u);
  ClearStage(1);
  auto other = Player("player-two");
  // 5000 beats the 900 points that ClearStage() scores for the first player, as the friend list
  // below shows, so the second account must come first.
  Json::Value better = Body(R"({"echo": 16, "cmd": "stage-end", "status": 2, "score": 5000, "stage-id": 1,
                                "mode": 0, "missions": 1100, "achieved-goods": [[2, 10]]})");
  ASSERT_EQ(Err(other->Send(better)), 0);
  const Json::Value ranks = Send(R"({"echo": 18, "cmd": "stage-rank", "stage-id": 1, "mode": 0})");
  ASSERT_EQ(ranks["stage-ranks"].size(), 2u);
  EXPECT_EQ(ranks["stage-ranks"][0][1].asInt(), 5000);
  EXPECT_EQ(ranks["stage-ranks"][0][2].asString(), "Player2");
  // The list is sorted by score and places count from 1, so the asking player is second.
  EXPECT_EQ(ranks["my-rank"], Body("[2]"));
  const Json::Value friends = Send(R"({"echo": 19, "cmd": "stage-friend-rank", "stage-id": 1, "mode": 0})");
  EXPECT_EQ(friends["stage-friend-ranks"][1], Body(R"([1, 900, "Player1"])"));
  EXPECT_EQ(Err(Send(R"({"echo": 18, "cmd": "stage-rank", "stage-id": 9999, "mode": 0})")), 111);
}

TEST_F(RankTest, CouponsComeFromTheDataFolderAndRedeemOnce) {
  // The data folder has no coupon file yet, so every code is unknown.
  EXPECT_EQ(Err(Send(R"({"echo": 53, "cmd": "coupon", "coupon-code": "WELCOME", "device-id": "d"})")), 221);
  {
    // A code with several rows pays all of them in one go: WELCOME gives 100 diamonds and 500
    // coins. WELCOME and HELLO share the group "start", OLD expired long ago, and the last row is
    // a card and not a coupon.
    std::ofstream(dir_.path() / "coupons.csv") << "code,kind,group,expires,goods_type,amount,item\n"
                                               << "WELCOME,coupon,start,0,1,100,0\n"
                                               << "WELCOME,coupon,start,0,2,500,0\n"
                                               << "HELLO,coupon,start,0,1,5,0\n"
                                               << "OLD,coupon,,1000,1,5,0\n"
                                               << "ABCDEFGHIJKLMNOP,card,,0,201,1,3\n";
  }
  Restart();
  const std::int64_t diamonds = GoodsOf(client().Login("player-one"), 1);
  // The file was written while the server was running, and the restart above is what makes it read
  // the codes. The stream is a temporary that closes at the end of its statement, so the file is
  // complete by then.
  const Json::Value redeemed = Send(R"({"echo": 53, "cmd": "coupon", "coupon-code": "WELCOME", "device-id": "d"})");
  ASSERT_EQ(Err(redeemed), 0);
  EXPECT_EQ(GoodsOf(redeemed, 1), diamonds + 100);
  EXPECT_EQ(redeemed["rewards"].size(), 2u);
  struct Case {
    const char* body;
    int errcode;
  };
  // The order counts, since each request sees what the earlier ones redeemed. A used code gives
  // 223, another code of a used group 224, an expired one 222, and a card sent as a coupon 221.
  // The card command answers 152 for an empty code, 153 for one of 7 letters, 161 for an unknown
  // one of 16, then pays once and answers 162 the second time.
  const Case cases[] = {
      {R"({"echo": 53, "cmd": "coupon", "coupon-code": "WELCOME", "device-id": "d"})", 223},
      {R"({"echo": 53, "cmd": "coupon", "coupon-code": "HELLO", "device-id": "d"})", 224},
      {R"({"echo": 53, "cmd": "coupon", "coupon-code": "OLD", "device-id": "d"})", 222},
      {R"({"echo": 53, "cmd": "coupon", "coupon-code": "ABCDEFGHIJKLMNOP", "device-id": "d"})", 221},
      {R"({"echo": 56, "cmd": "loftmere-card-coupon", "coupon-code": ""})", 152},
      {R"({"echo": 56, "cmd": "loftmere-card-coupon", "coupon-code": "WELCOME"})", 153},
      {R"({"echo": 56, "cmd": "loftmere-card-coupon", "coupon-code": "ZZZZZZZZZZZZZZZZ"})", 161},
      {R"({"echo": 56, "cmd": "loftmere-card-coupon", "coupon-code": "ABCDEFGHIJKLMNOP"})", 0},
      {R"({"echo": 56, "cmd": "loftmere-card-coupon", "coupon-code": "ABCDEFGHIJKLMNOP"})", 162},
  };
  for (const auto& c : cases) EXPECT_EQ(Err(Send(c.body)), c.errcode) << c.body;
  const Json::Value code = Send(R"({"echo": 57, "cmd": "loftmere-event-code", "login-token": "player-one"})");
  EXPECT_EQ(code["event-code"].asString().size(), 12u);
  // The second request leaves the login token out and must still get the same code, so the code
  // stays fixed for the account.
  EXPECT_EQ(Send(R"({"echo": 57, "cmd": "loftmere-event-code"})")["event-code"], code["event-code"]);

  // Stopped first so that the server can be started again on the new file written below.
  server_.Stop();
  { std::ofstream(dir_.path() / "coupons.csv") << "code,kind,group,expires,goods_type,amount,item\nX,voucher\n"; }
  server::ServerOptions options;
  options.data_dir = dir_.path();
  // The row has two of the seven columns and a kind that is neither coupon nor card. Such a file
  // stops the server from starting, so a mistake in it shows at once and not when a player redeems
  // a code.
  EXPECT_THROW(server_.Start(options), std::runtime_error);
}

}  // namespace
}  // namespace test
