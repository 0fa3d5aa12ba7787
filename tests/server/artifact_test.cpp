// Treasures and materials: extraction, sale, evolution, the inventory and its slots, and crafting.
#include "game/model/tables/equipment.h"
#include "server/server_fixture.h"

namespace test {
namespace {

// Plays the treasure commands against a running server and checks the goods that each answer
// carries. Every test starts on a restarted server with a rich account, gets its treasures by
// buying chests, and then spends, sells or evolves them. Goods are read by type: in these tests 1
// is diamonds, 2 is coins and 3 is magic powder. Expected prices come from the game's own tables
// where the yield depends on the treasure drawn.
class ArtifactTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    Restart(true);
    MakeRich();
  }
  // Buys premium treasure chests and returns the server ids of the treasures they held.
  std::vector<int> Treasures(int chests) {
    std::vector<int> sids;
    for (int i = 0; i < chests; ++i) {
      const Json::Value bought = Send(R"({"echo": 13, "cmd": "buy", "shop-id": 53, "is-price-diamond": false,
                                          "is-sale": false, "debug": true})");
      for (const auto& row : bought["equipments"]) {
        // An equipment row starts with its type, the server id and the item id. Only type 203 is a
        // treasure, so anything else that a chest brings is left out.
        if (row[0].asInt() == 203) sids.push_back(row[1].asInt());
      }
    }
    return sids;
  }
  // With an empty list the loop adds nothing, so the request goes out without a "sids" member at
  // all. The refusal cases use this.
  Json::Value WithSids(const char* cmd, const std::vector<int>& sids) {
    Json::Value body = Body(R"({"echo": 28})");
    body["cmd"] = cmd;
    for (int sid : sids) body["sids"].append(sid);
    return client().Send(body);
  }
  Json::Value Craft(int material) {
    Json::Value body = Body(R"({"echo": 37, "cmd": "create-material"})");
    body["compose-material"] = material;
    return client().Send(body);
  }
  static int ItemOf(const Json::Value& answer, int sid) {
    for (const auto& row : answer["equipments"]) {
      if (row[1].asInt() == sid) return row[2].asInt();
    }
    // 0 means that the answer lists no such server id.
    return 0;
  }
};

const game::_stArtifactData& Data(int item) { return game::g_artifact_data[game::FindArtifactRow(item)]; }

TEST_F(ArtifactTest, ExtractingAndSellingPayWhatTheLevelTableSays) {
  // One treasure each to extract, to sell and to equip, so that the steps don't get in each
  // other's way.
  const std::vector<int> sids = Treasures(3);
  ASSERT_EQ(sids.size(), 3u);
  // Taken before anything is extracted, because a treasure's item id can be looked up only while
  // the account still lists it.
  const Json::Value login = client().Login("player-one");
  const int item = ItemOf(login, sids[0]);
  const auto* level0 = game::FindArtifactLevel(Data(item).rarity, 0);
  const Json::Value extracted = WithSids("decompose-artifact", {sids[0]});
  ASSERT_EQ(Err(extracted), 0);
  EXPECT_EQ(extracted["decomposed-sids"], Body("[" + std::to_string(sids[0]) + "]"));
  EXPECT_EQ(GoodsOf(extracted, 3), level0->decompose_yield);

  const int sold_item = ItemOf(login, sids[1]);
  const Json::Value sold = WithSids("sell-artifacts", {sids[1]});
  ASSERT_EQ(Err(sold), 0);
  // The coins are compared with the login from before the extraction, which also shows that
  // extracting pays powder and no coins.
  EXPECT_EQ(GoodsOf(sold, 2), GoodsOf(login, 2) + game::FindArtifactLevel(Data(sold_item).rarity, 0)->sell_price);

  Json::Value equip = Body(R"({"echo": 11, "cmd": "equip", "equipment-type": 203, "slot-idx": 0})");
  equip["sid"] = sids[2];
  ASSERT_EQ(Err(client().Send(equip)), 0);
  const Json::Value before = client().Login("player-one")["goods"];
  struct Case {
    const char* cmd;
    std::vector<int> sids;
  };
  const Case refused[] = {
      {"decompose-artifact", {}},      {"decompose-artifact", {sids[0]}},      {"sell-artifacts", {sids[2]}},
      {"decompose-artifact", {99999}}, {"sell-artifacts", {sids[2], sids[2]}}, {"decompose-artifact", {1}}};
  // The requests name no treasure, one already extracted, the equipped one, unknown ids, and the
  // equipped one twice. All get the same error, and the goods afterwards must equal those in
  // `before`.
  for (const auto& c : refused) EXPECT_EQ(Err(WithSids(c.cmd, c.sids)), 111) << c.cmd;
  EXPECT_EQ(client().Login("player-one")["goods"], before);
}

TEST_F(ArtifactTest, MaterialsAreCraftedExtractedAndSoldAsShown) {
  while (GoodsOf(client().Login("player-one"), 3) < 100) WithSids("decompose-artifact", {Treasures(1)[0]});
  const std::int64_t powder = GoodsOf(client().Login("player-one"), 3);
  // Crafting is paid in powder, so the loop above extracts treasures until there are at least 100,
  // enough for three crafts at 30.
  const Json::Value made = Craft(20000);  // rarity 0: 30 magic powder
  ASSERT_EQ(Err(made), 0);
  EXPECT_EQ(made["artifact-material"], Body("[20000, 1]"));
  EXPECT_EQ(GoodsOf(made, 3), powder - 30);
  Craft(20000);
  Craft(20000);

  const Json::Value extracted = Send(R"({"echo": 35, "cmd": "decompose-material",
                                         "decompose-artifact-materials": [[20000, 2]]})");
  ASSERT_EQ(Err(extracted), 0);
  EXPECT_EQ(extracted["updated-artifact-materials"], Body("[[20000, 1]]"));
  // Three crafts cost 90. Extracting two pieces pays 3 for the whole entry and not 3 for each
  // piece.
  EXPECT_EQ(GoodsOf(extracted, 3), powder - 90 + 3);  // once for the material, as the popup shows
  const std::int64_t coins = GoodsOf(client().Login("player-one"), 2);
  const Json::Value sold = Send(R"({"echo": 36, "cmd": "sell-materials", "ids": [[20000, 1]]})");
  ASSERT_EQ(Err(sold), 0);
  EXPECT_EQ(sold["sold-ids"], Body("[[20000, 1]]"));
  EXPECT_EQ(GoodsOf(sold, 2), coins + 10);

  for (const char* body :
       {R"({"echo": 36, "cmd": "sell-materials", "ids": [[20000, 1]]})",
        R"({"echo": 36, "cmd": "sell-materials", "ids": [[20000, 0]]})",
        R"({"echo": 36, "cmd": "sell-materials", "ids": [[20000, -1]]})",
        R"({"echo": 36, "cmd": "sell-materials", "ids": [[1, 1]]})", R"({"echo": 36, "cmd": "sell-materials"})",
        R"({"echo": 35, "cmd": "decompose-material", "decompose-artifact-materials": [[20000]]})",
        R"({"echo": 37, "cmd": "create-material", "compose-material": 1})"}) {
    // The sale above took the last piece, so the first body asks for one that is gone. The others
    // try a count of zero, a negative count, an unknown id, a missing list, a pair without its
    // count and a material that can't be crafted.
    EXPECT_EQ(Err(Send(body)), 111) << body;
  }
}

TEST_F(ArtifactTest, EvolutionTakesItsMaterialsAndAnswersTheTreasure) {
  const int sid = Treasures(1)[0];
  const int item = ItemOf(client().Login("player-one"), sid);
  const auto& data = Data(item);
  Json::Value evolve = Body(R"({"echo": 30, "cmd": "artifact-evolution", "is-prime": true})");
  evolve["artifact-sid"] = sid;
  EXPECT_EQ(Err(client().Send(evolve)), 111);  // no materials yet
  for (int material : data.material_ids) {
    // 0 marks an unused place in the table's list of materials.
    if (material == 0) continue;
    while (Err(Craft(material)) != 0) WithSids("decompose-artifact", {Treasures(1)[0]});
  }
  // What a chest holds is left to chance, so the loop above keeps extracting new treasures until
  // each craft is affordable. The treasure to evolve is never among those extracted.
  const Json::Value evolved = client().Send(evolve);
  ASSERT_EQ(Err(evolved), 0);
  const int success = evolved["success"].asInt();
  // The outcome varies: 1 gives the item in evolve_id and 2 the one in great_id. Either way the
  // treasure keeps its server id and only the item id changes.
  ASSERT_TRUE(success == 1 || success == 2);
  EXPECT_EQ(evolved["artifact"][1].asInt(), sid);
  EXPECT_EQ(evolved["artifact"][2].asInt(), success == 1 ? data.evolve_id : data.great_id);
  // Only as many materials were crafted as the recipe lists, so evolving has to bring every count
  // to 0.
  for (const auto& row : evolved["updated-artifact-materials"]) EXPECT_EQ(row[1].asInt(), 0);
  EXPECT_EQ(Err(client().Send(evolve)), 111);  // an evolved treasure evolves no further
}

TEST_F(ArtifactTest, TheInventoryAndTheSlotsGrowForDiamondsOrByLevel) {
  const Json::Value login = client().Login("player-one");
  const std::int64_t diamonds = GoodsOf(login, 1);
  const Json::Value bigger = Send(R"({"echo": 31, "cmd": "extend-artifact-inven"})");
  EXPECT_EQ(bigger["artifact-inventory-size"].asInt(), login["artifact-inventory-size"].asInt() + 10);
  // Ten more places cost 10 diamonds, and the slot below costs 50 on top, hence the running
  // subtraction from the same starting balance.
  EXPECT_EQ(GoodsOf(bigger, 1), diamonds - 10);
  const Json::Value slot = Send(R"({"echo": 32, "cmd": "open-equipment-slot", "slot_no": 2})");
  ASSERT_EQ(Err(slot), 0);
  EXPECT_EQ(GoodsOf(slot, 1), diamonds - 10 - 50);  // below level 15
  // Slot 2 is open by now, so asking again is refused, and so is slot 4.
  EXPECT_EQ(Err(Send(R"({"echo": 32, "cmd": "open-equipment-slot", "slot_no": 2})")), 111);
  EXPECT_EQ(Err(Send(R"({"echo": 32, "cmd": "open-equipment-slot", "slot_no": 4})")), 111);
  const Json::Value shown = Send(R"({"echo": 34, "cmd": "show-artifact"})");
  EXPECT_EQ(shown["equipment-slots"][3], Body("[203, 0, 0, -1]"));
  EXPECT_EQ(shown["artifact-inventory-size"], bigger["artifact-inventory-size"]);
}

}  // namespace
}  // namespace test
