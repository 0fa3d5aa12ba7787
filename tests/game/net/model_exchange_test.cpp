// Request bodies read from the model, and answers written into it.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <ctime>
#include <functional>

#include "game/model/artifact_mgr.h"
#include "game/model/game_manager.h"
#include "game/model/heart_manager.h"
#include "game/model/user_manager.h"
#include "game/net/json_text.h"
#include "net_fixture.h"

namespace {

using game::ArtifactMgr;
using game::GameManager;
using game::UserManager;

// The accessors fetch the instance on every call because both tests below destroy the singletons
// between cases. A reference kept from one case would point at a model that is gone in the next.
UserManager& UM() { return *UserManager::GetInstance(); }
GameManager& GM() { return *GameManager::GetInstance(); }
ArtifactMgr& AM() { return *ArtifactMgr::GetInstance(); }

// These tests use no HTTP: Body asks the link for the text it would send, and Apply hands the link
// a parsed answer directly.
class ModelExchangeTest : public test::NetTest {
 protected:
  // Each call builds a new body and counts the link's sequence number on, so an extra call changes
  // the next "seq". The text must be well-formed JSON, as the parse result is used at once.
  Json::Value Body(int id) { return *game::json::Parse(net().GetReqData(id)); }
  void Apply(const std::string& text) {
    rapidjson::Document answer;
    answer.Parse(text.c_str());
    net().ParseResult(answer);
  }
};

TEST_F(ModelExchangeTest, BodiesCarryTheirKeysFromTheModel) {
  struct Case {
    int id;
    std::function<void()> prepare;
    const char* expected;  // members that must match; "absent" lists keys that must be missing
    std::vector<const char*> absent;
  };
  // The ids 70, -1 and 14 stand for requests without a command: they yield an "echo" of the id and
  // no "cmd", not an error.
  const Case cases[] = {
      {70, {}, R"({"echo":70})", {"cmd"}},
      {-1, {}, R"({"echo":-1})", {"cmd"}},
      {14, {}, R"({"echo":14})", {"cmd"}},
      {game::REQ_DEV_LOGIN, {}, R"({"cmd":"login","login-token":"dev-token","language":"en_US"})", {"fb-friends"}},
      {game::REQ_LOGIN, {}, R"({"cmd":"login","login-token":"","facebook-id":"","fb-friends":null})", {}},
      {game::REQ_STAGE_START,
       [] {
         // Flags 1 and 3 are expected as goods 300 and 303, one of each, so a goods id is not
         // simply the flag's index plus a constant.
         UM().start_item_sel_[1] = UM().start_item_sel_[3] = true;
         GM().cur_stage_.id = 1004;
       },
       R"({"cmd":"stage-start","stage-id":1004,"mode":0,"used-goods":[[300,1],[303,1]],"is-tutorial-retry":false})",
       {}},
      {game::REQ_ENDLESS_START, {}, R"({"cmd":"endless-start"})", {"used-goods"}},
      {game::REQ_STAGE_END,
       [] {
         // The coins appear twice in the body, as a row of goods type 2 and as "coin". The run
         // time is cut to whole seconds, not rounded: 61.8 is sent as 61.
         GM().run_coin_ = 120;
         GM().run_score_ = 900;
         GM().run_time_ = 61.8f;
       },
       R"({"cmd":"stage-end","status":2,"score":900,"timelap":61,"achieved-goods":[[2,120]],"coin":120})",
       {"new-achievements"}},
      {game::REQ_STAGE_END_FAIL,
       [] {
         // A failed stage sends score 0 although the run had 900, while the coins still go out as
         // goods type 2 and the 7 of trans_score_ as goods type 5. "is-tutorial" stays false even
         // with tuto_due_ set.
         GM().run_coin_ = 120;
         GM().trans_score_ = 7;
         GM().run_score_ = 900;
         UM().tuto_due_ = true;
         GM().achieve_check_list_ = {{3, 2}};
       },
       R"({"status":1,"score":0,"is-tutorial":false,"achieved-goods":[[2,120],[5,7]],"new-achievements":[[3,2]]})",
       {"coin", "exp-add-per"}},
      {game::REQ_ENDLESS_END,
       [] { UM().master_mode_ = true; },
       R"({"cmd":"endless-end","mode":0,"is-tutorial":false})",
       {}},
      {game::REQ_ADWATCH,
       [] { UM().adwatch_type_ = game::kAdwatch_ShopGold; },
       R"({"reward-type":1})",
       {"reward-property"}},
      {game::REQ_ADWATCH,
       [] {
         // This kind of watch carries a "reward-property", 1 with master mode on, where the shop
         // gold watch above must leave the key out.
         UM().adwatch_type_ = game::kAdwatch_IngameRebirth;
         UM().master_mode_ = true;
       },
       R"({"reward-type":3,"reward-property":1,"login-token":""})",
       {}},
      {game::REQ_DECOMPOSE_MATERIAL,
       [] {
         AM().picked_materials_[20001] = {20001, 2, 0, 0};
         AM().picked_materials_[20005] = {20005, 1, 0, 0};
       },
       R"({"cmd":"decompose-material","decompose-artifact-materials":[[20001,2],[20005,1]]})",
       {}},
      {game::REQ_SEND_EXPLORE,
       [] {
         // The team index counts from 0 but is sent from 1, so index 1 goes out as team 2. Members
         // are slot indices and are sent as the sid of their slot: 0 becomes 11, 2 becomes 13, and
         // the empty place -1 stays -1.
         UM().explore_team_idx_ = 1;
         UM().explore_teams_[1] = {{0, -1, 2}, 4, -1};
         UM().hespin_slots_[0].sid = 11;
         UM().hespin_slots_[2].sid = 13;
       },
       R"({"cmd":"send-explore","team_no":2,"chapter_no":4,"sids":[11,-1,13]})",
       {}},
      {game::REQ_OPEN_EQUIPMENT_SLOT_3, {}, R"({"cmd":"open-equipment-slot","slot_no":3})", {}},
      {game::REQ_TUTORIAL_REWARD,
       [] { UM().tuto_state_ = game::TUTO_ARMOR_GIFT; },
       R"({"cmd":"tutorial-reward","goods-id":2,"goods-type":202})",
       {}},
  };
  for (const Case& c : cases) {
    // Fresh singletons bring "seq" back to 0, which the check below expects for every case.
    // Configuring comes after that and before prepare, so that the developer token is there when
    // the login body is built.
    game::DestroySingletons();
    net().Configure({"http://127.0.0.1:1", "", "dev-token"});
    if (c.prepare) c.prepare();
    const Json::Value body = Body(c.id);
    // Building a body also records its id on the link as the current request.
    EXPECT_EQ(net().req_id, c.id);
    EXPECT_EQ(body["seq"], 0) << c.id;
    const Json::Value expected = *game::json::Parse(c.expected);
    // Members of the body that the case does not name are ignored. The body is const, so looking
    // up a key it lacks adds nothing and gives null, which then fails against a non-null expected
    // value.
    for (const std::string& key : expected.getMemberNames()) {
      EXPECT_EQ(body[key], expected[key]) << "request " << c.id << " key " << key;
    }
    for (const char* key : c.absent) EXPECT_FALSE(body.isMember(key)) << "request " << c.id << " key " << key;
  }
  // The last case left the counter at 0 used once, so the next body has 1 although its id is
  // unrelated.
  EXPECT_EQ(Body(game::REQ_FRIENDS)["seq"], 1) << "consecutive, whatever the ids";
  // Key order is lost once the text is parsed, so it is checked on the raw text: the keys come in
  // alphabetical order.
  const std::string text = net().GetReqData(game::REQ_SALE_SHOP);
  EXPECT_LT(text.find("\"cmd\""), text.find("\"echo\""));
  EXPECT_LT(text.find("\"echo\""), text.find("\"login-token\""));
  EXPECT_LT(text.find("\"login-token\""), text.find("\"seq\""));
}

TEST_F(ModelExchangeTest, AnswersLeaveTheModelAsTheyDescribe) {
  // Heart and mail answers carry absolute times, so those rows are built around the current second
  // and not from fixed numbers.
  const int now = static_cast<int>(std::time(nullptr));
  struct Case {
    std::string answer;
    std::function<void()> prepare;
    std::function<void()> check;
  };
  const Case cases[] = {
      {R"({"errcode":0,"goods":[[2,500]]})", [] { UM().gold_ = 3; }, [] { EXPECT_EQ(UM().gold_, 500); }},
      {R"({"errcode":309,"goods":[[2,500]]})",
       {},
       [this] {
         // An error code keeps the goods from being applied, so gold stays 0. The text shown is
         // looked up for code 309, and rfind with position 0 tests that it begins with the given
         // words.
         EXPECT_EQ(UM().gold_, 0);
         ASSERT_EQ(screens_.calls.size(), 1u);
         EXPECT_EQ(screens_.calls[0].rfind("unable:That item", 0), 0u);
         EXPECT_FALSE(net().error_flag_);
       }},
      {R"({"errcode":111,"errmsg":"nope"})", {}, [this] { EXPECT_EQ(screens_.calls.at(0), "unable:nope"); }},
      {R"({"goods":[[100,3,)" + std::to_string(now) + R"(,900,5]]})",
       {},
       [] {
         // The row gives 3 hearts and 900 seconds counted from its own time stamp. The margin of 2
         // allows for the clock moving on during the test.
         EXPECT_EQ(game::HeartMananger::GetInstance()->heart_cnt_, 3);
         EXPECT_NEAR(game::HeartMananger::GetInstance()->remain_sec_, 900, 2);
       }},
      {R"({"goods":[[2],[1,40],[5]]})",
       {},
       [] {
         // The rows are [2], [1,40] and [5]. The first has no row before it, so gold is 0; the
         // last lacks a value and takes the 40 of the second.
         EXPECT_EQ(UM().gold_, 0) << "a short first row starts from zeros";
         EXPECT_EQ(UM().gem_, 40) << "a short row carries the row before";
       }},
      {R"({"goods":[["2",9],{"x":1},[1,"7"]]})",
       {},
       [] {
         // The "2" in quotes is no type, so its 9 does not reach gold, but the 9 is still carried
         // past the object to the last row, whose own "7" is refused.
         EXPECT_EQ(UM().gold_, 0) << "an ill-formed type counts as absent";
         EXPECT_EQ(UM().diamond_, 9) << "an ill-formed value counts as absent and carries over";
       }},
      {R"({"tutorial":[9,1003,105,50]})",
       {},
       [] {
         // One list feeds three places: 9 is the state itself, 1003 marks event tutorial 3 and 105
         // marks pop-up tutorial 5.
         EXPECT_EQ(UM().tuto_state_, 9);
         EXPECT_TRUE(UM().event_tuto_done_[3]);
         EXPECT_TRUE(UM().pop_tuto_done_[5]);
       }},
      {R"({"mails":[[1,"a","f","m",0,)" + std::to_string(now - 10) + R"(],[2,"b","g","n",0,)" +
           std::to_string(now + 1000) + R"(,[2,30,0]]]})",
       {},
       [] {
         // The first mail ran out ten seconds ago and is dropped. The second has time left and
         // keeps its goods row, whose middle number is the count.
         const auto& mails = UM().GetMailMap();
         ASSERT_EQ(mails.size(), 1u);
         EXPECT_EQ(mails.begin()->second.id, 2);
         EXPECT_EQ(mails.begin()->second.goods_cnt[0], 30);
       }},
      {R"({"sold-ids":[[20001,2],[20005,2]]})",
       [] {
         AM().PutMaterial(20001, 5);
         AM().PutMaterial(20005, 2);
       },
       [] {
         // Sold rows are subtracted: 5 less 2 leaves 3, and 2 less 2 removes the entry instead of
         // keeping it at 0.
         EXPECT_EQ(AM().owned_materials_.at(20001).count, 3);
         EXPECT_EQ(AM().owned_materials_.count(20005), 0u);
       }},
      {R"({"updated-artifact-materials":[[20001,0],[20005,4]]})", [] { AM().PutMaterial(20001, 5); },
       [] {
         // Unlike sold rows, these hold the new total. A material not owned before is added with
         // it, here 4.
         EXPECT_EQ(AM().owned_materials_.count(20001), 0u) << "an erased material is not added back at 0";
         EXPECT_EQ(AM().owned_materials_.at(20005).count, 4);
       }},
      {R"({"equipment-slots":[[201,999]]})", [] { UM().equip_pet_ = 4; }, [] { EXPECT_EQ(UM().equip_pet_, 0); }},
      {R"({"equipments":[[200,5,999,1],[200,6,-5,1],[203,7,1,0,0,0],[201,8,2,3]]})",
       {},
       [] {
         // The pet rows with ids 999 and -5 must not stop the reading: the later row for pet 2
         // still fills slot 1 with level 3.
         EXPECT_EQ(UM().pet_slots_[1].state, game::EQUIP_STATE_OWNED);
         EXPECT_EQ(UM().pet_slots_[1].level, 3);
         EXPECT_EQ(AM().owned_artifacts_.count(7), 0u) << "artifact id 1 is not in the table";
       }},
      {R"({"stage-ranks":[[1,50,"ann",2]],"my-rank":[]})",
       {},
       [] {
         EXPECT_EQ(UM().stage_ranks_[0].name, "ann");
         EXPECT_EQ(UM().stage_ranks_[1].score, 0);
         EXPECT_EQ(UM().my_stage_rank_, -1);
       }},
      {R"({"maintenance":"back soon","echo":13})",
       {},
       [this] {
         // A maintenance notice does not end the handling of the answer. The echo of request 13 is
         // still acted on and sets the bought flag.
         EXPECT_EQ(screens_.calls.at(0), "close:back soon");
         EXPECT_TRUE(UM().equip_bought_);
       }},
      {R"({"friends":[["fb1",3,100]],"user":{"a":1,"b":2,"c":60}})",
       {},
       [] {
         ASSERT_EQ(UM().friend_list_.size(), 1u);
         EXPECT_EQ(UM().friend_list_[0].hespin, 2);
         EXPECT_EQ(AM().inventory_size_, 60);
       }},
      {R"({"equipment-slots":[[201,8]],"equipments":[[201,8,2,3]]})",
       {},
       [] { EXPECT_EQ(UM().equip_pet_, 1) << "a pet bought and equipped in one answer is equipped"; }},
      {R"({"sale-shop-item-list":[[2,89,"cell",1,10,50,2,5,1],[0,12,"pack",2,100,0,1,3,0]]})",
       {},
       [] {
         // Cells are keyed by their place in the list, not by the order number in the row, which
         // is why cell 0 has order 2.
         const auto& cells = GM().sale_slot_map_;
         ASSERT_EQ(cells.size(), 2u);
         EXPECT_EQ(cells.at(0).order, 2);
         EXPECT_EQ(cells.at(0).price_type1, 1);
         EXPECT_EQ(cells.at(0).price1, 10);
         EXPECT_EQ(cells.at(0).discount_percent, 50);
         EXPECT_EQ(cells.at(0).price_type2, 2);
         EXPECT_EQ(cells.at(0).price2, 5);
         EXPECT_TRUE(cells.at(0).opened);
         EXPECT_FALSE(cells.at(1).opened);
       }},
      {R"({"endless-ranks":[[1,500,"ann",3,2,40,1],[1,9,"dup",0,0,0,0]],)"
       R"("endless-rank-user":{"rank":1,"level":7,"pet_id":3,"weapon_id":4}})",
       {},
       [] {
         // The separate user record is merged into the row of the same rank, so level 7 and weapon
         // 4 stand beside ann's name and meter.
         const auto& rank = UM().endless_ranks_.at(1);
         EXPECT_EQ(rank.name, "ann") << "the first row of a rank wins";
         EXPECT_EQ(rank.hespin, 1);
         EXPECT_EQ(rank.meter, 40);
         EXPECT_EQ(rank.level, 7);
         EXPECT_EQ(rank.weapon, 4);
       }},
      {R"({"explore_teams":[[11,0,13,4,60],[0,0,0,1,0],[0,0,0,2,0],[11,11,11,3,9]]})",
       [] {
         UM().hespin_slots_[0].sid = 11;
         UM().hespin_slots_[2].sid = 13;
       },
       [] {
         // This is the reverse of the send-explore body: sids 11 and 13 are turned back into slots
         // 0 and 2, and sid 0 becomes the empty place -1. It works only if the slots already hold
         // those sids.
         const auto& team = UM().explore_teams_[0];
         EXPECT_EQ(team.member[0], 0);
         EXPECT_EQ(team.member[1], -1);
         EXPECT_EQ(team.member[2], 2);
         EXPECT_EQ(team.area, 4);
         EXPECT_EQ(team.remain_time, 60);
         EXPECT_EQ(UM().explore_teams_[2].area, 2) << "a fourth team is ignored";
       }},
  };
  for (const Case& c : cases) {
    game::DestroySingletons();
    // The recorder belongs to the fixture and outlives the singletons, so it is emptied by hand;
    // the checks count its calls and read the first one.
    screens_.calls.clear();
    if (c.prepare) c.prepare();
    Apply(c.answer);
    SCOPED_TRACE(c.answer);
    // An ASSERT that fails inside a check leaves just that lambda, so the remaining cases still
    // run.
    c.check();
  }
}

}  // namespace
