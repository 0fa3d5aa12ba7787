// Level-up prices, unlock conditions, slot look-ups and costume files of the player's equipment.
#include <gtest/gtest.h>

#include "game/model/tables/equipment.h"
#include "model_fixture.h"

namespace game {
namespace {

using EquipmentTest = ModelTest;

// The array size is deduced from the table, so any table whose records have a rarity can be
// passed. The tests look rows up by rarity instead of fixing an index; a negative result is
// stopped by the assertion in the price test.
template <class Record, size_t N>
int RowOfRarity(const Record (&table)[N], int rarity) {
  return FirstRow(table, [rarity](const Record& r) { return r.rarity == rarity; });
}

TEST_F(EquipmentTest, LevelUpPricesRiseByRarity) {
  struct Case {
    int kind;
    int index;
    int level;
    int price;
  };
  // Each price depends on kind, rarity and level together. The last two cases have no price and
  // must give 0: a kind of 3, and the pet index kPetCount, which is one past the last row.
  const Case cases[] = {
      {EQUIP_HESPIN, RowOfRarity(g_hespin_data, 2), 2, 30000},
      {EQUIP_HESPIN, RowOfRarity(g_hespin_data, 0), 1, 8000},
      {EQUIP_HESPIN, RowOfRarity(g_hespin_data, 4), 3, 64000},
      {EQUIP_PET, RowOfRarity(g_pet_data, 3), 4, 1800},
      {EQUIP_PET, RowOfRarity(g_pet_data, 0), 1, 100},
      {EQUIP_WEAPON, RowOfRarity(g_weapon_data, 1), 5, 700},
      {EQUIP_WEAPON, RowOfRarity(g_weapon_data, 3), 9, 1800},
      {3, 0, 1, 0},
      {EQUIP_PET, kPetCount, 1, 0},
  };
  for (const auto& c : cases) {
    ASSERT_GE(c.index, 0);
    EXPECT_EQ(user().GetEquipmentLevelUpPrice(c.kind, c.index, c.level), c.price) << c.kind << "/" << c.index;
  }
}

// Equipment has two numbers: its table index and the id the server gave it. The three calls at the
// top break one rule each, with an index too high, a negative index and an unknown kind, and later
// look-ups must find no trace of them.
TEST_F(EquipmentTest, ServerIndexesOutsideTheTablesAreSkipped) {
  user().SetEquipmentState(EQUIP_PET, kPetCount, 77, EQUIP_STATE_OWNED);
  user().SetEquipmentLevel(EQUIP_HESPIN, -1, 78, 3);
  user().SetEquipmentState(7, 0, 79, EQUIP_STATE_OWNED);
  EXPECT_EQ(user().GetEquipmentId(GOODS_PET, 77), -1);
  EXPECT_EQ(user().GetEquipmentState(EQUIP_PET, kPetCount), 0);
  EXPECT_EQ(user().GetEquipmentSid(GOODS_ARTIFACT, 0), -1);

  // The setters take EQUIP_ kinds while the id look-ups take GOODS_ kinds, so the two sets of
  // constants must not be mixed. Index 4 and server id 501 then lead to each other.
  user().SetEquipmentState(EQUIP_PET, 4, 501, EQUIP_STATE_OWNED);
  user().SetEquipmentLevel(EQUIP_PET, 4, 501, 7);
  EXPECT_EQ(user().GetEquipmentId(GOODS_PET, 501), 4);
  EXPECT_EQ(user().GetEquipmentSid(GOODS_PET, 4), 501);
  EXPECT_EQ(user().GetEquipmentLevel(EQUIP_PET, 4), 7);
  // A server id is looked up within one kind: 501 belongs to a pet, so asking for it as a weapon
  // finds nothing.
  EXPECT_EQ(user().GetEquipmentId(GOODS_WEAPON, 501), -1);
}

// The hespins of the shipped table that these cases use, by their first condition.
TEST_F(EquipmentTest, UnlockConditionsPromoteLockedHespins) {
  struct Case {
    const char* what;
    int index;
    std::function<void(UserManager&)> reach;
  };
  const auto condition = [](int index) { return g_hespin_data[index].condition_type; };
  // The cases below name rows by fixed index. These assertions stop the test if the table changes,
  // before a case could reach for the wrong condition.
  ASSERT_EQ(condition(2), 1);   // stars
  ASSERT_EQ(condition(5), 10);  // endless metres
  ASSERT_EQ(condition(7), 16);  // a named stage
  ASSERT_EQ(condition(1), 12);  // stage 1-11
  ASSERT_EQ(condition(3), 11);  // account level
  // The indexes of stage_mission_ start at zero, so stage 2-4 is [1][3] and stage 1-11 is [0][10].
  // Hespin 1 appears twice because it has two ways to open: its stage, or the gift step of the
  // tutorial.
  const Case cases[] = {
      {"stars", 2, [](UserManager& u) { u.star_ = g_hespin_data[2].condition_value; }},
      {"1300 m", 5, [](UserManager& u) { u.endless_snapshot_meter_ = 1300; }},
      {"stage 2-4", 7, [](UserManager& u) { u.stage_mission_[1][3][0] = true; }},
      {"stage 1-11", 1, [](UserManager& u) { u.stage_mission_[0][10][0] = true; }},
      {"the gift step", 1,
       [](UserManager& u) {
         u.tuto_state_ = TUTO_DRAGON_GIFT;
         u.tuto_step_ = 3;
       }},
      {"level", 3, [](UserManager& u) { u.level_ = g_hespin_data[3].condition_value; }},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh player, or progress from an earlier case could open the next hespin
    // too. The user is fetched again after this call, since a reference from before it would point
    // to a destroyed object.
    DestroySingletons();
    user().CheckBuyAbleEquipment();
    // The check runs once before the condition is met, which shows that the later change comes
    // from the case's own progress.
    EXPECT_EQ(user().GetEquipmentState(EQUIP_HESPIN, c.index), EQUIP_STATE_LOCKED) << c.what;
    c.reach(user());
    user().CheckBuyAbleEquipment();
    EXPECT_EQ(user().GetEquipmentState(EQUIP_HESPIN, c.index), EQUIP_STATE_BUYABLE) << c.what;
  }
}

TEST_F(EquipmentTest, EndlessDistanceUnlocksAt1300MetresNot1299) {
  user().endless_snapshot_meter_ = 1299;
  // The query is asked directly here, without a call to CheckBuyAbleEquipment first. The limit is
  // inclusive: 1299 fails and 1300 passes.
  EXPECT_FALSE(user().IsBuyAbleHespin(5));
  user().endless_snapshot_meter_ = 1300;
  EXPECT_TRUE(user().IsBuyAbleHespin(5));
}

TEST_F(EquipmentTest, ATopHespinNeedsItsHiddenStagesBesideTheTreasures) {
  const int index = 22;
  ASSERT_EQ(g_hespin_data[index].rarity, 4);
  ASSERT_EQ(g_hespin_data[index].condition_type, 3);
  ASSERT_EQ(g_hespin_data[index].condition2_type, 8);
  const int s_grade = FirstRow(g_artifact_data, [](const _stArtifactData& a) { return a.rarity == 3; });
  // The same treasure is put in repeatedly under different server ids, so copies count one by one
  // towards the required number.
  for (int sid = 1; sid <= g_hespin_data[index].condition_value; ++sid) {
    artifacts().PutArtifact(sid, g_artifact_data[s_grade].id, 0, 0, 0);
  }
  user().CheckBuyAbleEquipment();
  // The treasures alone satisfy the first condition, but the hespin stays locked until the second
  // holds as well.
  EXPECT_EQ(user().GetEquipmentState(EQUIP_HESPIN, index), EQUIP_STATE_LOCKED);

  int cleared = 0;
  for (const auto& stage : g_stage_data) {
    if ((stage.hidden_kind == 1 || stage.hidden_kind == 2) && stage.chapter <= 6 &&
        cleared < g_hespin_data[index].condition2_value) {
      // Chapters and stages are numbered from 1 in the table and from 0 in stage_mission_, hence
      // the subtraction. The loop stops marking at exactly the required count, and the assertion
      // after it confirms that enough stages were found.
      user().stage_mission_[stage.chapter - 1][stage.stage - 1][0] = true;
      ++cleared;
    }
  }
  ASSERT_EQ(user().HiddenStageClearedCnt(), g_hespin_data[index].condition2_value);
  user().CheckBuyAbleEquipment();
  EXPECT_EQ(user().GetEquipmentState(EQUIP_HESPIN, index), EQUIP_STATE_BUYABLE);
}

TEST_F(EquipmentTest, PetsAndWeaponsOpenWhenEveryThresholdIsReached) {
  const int pet = FirstRow(g_pet_data, [](const _stPetData& p) { return p.need_stars > 0; });
  ASSERT_GE(pet, 0);
  // Gold and diamonds sit exactly on their thresholds while stars are one short, so the single
  // star added later is all that decides the result.
  user().star_ = g_pet_data[pet].need_stars - 1;
  user().gold_ = g_pet_data[pet].need_coins;
  user().diamond_ = g_pet_data[pet].need_diamonds;
  user().CheckBuyAbleEquipment();
  EXPECT_EQ(user().GetEquipmentState(EQUIP_PET, pet), EQUIP_STATE_LOCKED);
  user().star_ += 1;
  user().CheckBuyAbleEquipment();
  EXPECT_EQ(user().GetEquipmentState(EQUIP_PET, pet), EQUIP_STATE_BUYABLE);
}

TEST_F(EquipmentTest, ConditionTextsFillTheirValues) {
  // The first argument is the condition type and the second its value. For type 16 the value is a
  // code that must be known: 5 gives Chapter 3 Stage 7, while 4 gives an empty text.
  EXPECT_EQ(user().GetDragonBuyAbleDes1(1, 15), "Possess 15 or more Star");
  EXPECT_EQ(user().GetDragonBuyAbleDes1(16, 5), "Clear Chapter 3 Stage 7");
  EXPECT_EQ(user().GetDragonBuyAbleDes1(16, 4), "");
  EXPECT_EQ(user().GetDragonBuyAbleDes1(15, 0), "???");
  EXPECT_EQ(user().GetDragonBuyAbleDes1(17, 187), "Achievement 'Perfect Jump '");
  EXPECT_EQ(user().GetDragonBuyAbleDes1(17, 0), "");
  EXPECT_EQ(user().GetDragonBuyAbleDesFull(22), "Possess 5 or more S Grade Treasure + Hidden 6 clear");
}

TEST_F(EquipmentTest, HespinShopRecordsFallBackToTheFirstRecord) {
  const auto* first_hespin = FindShop(37);
  ASSERT_NE(first_hespin, nullptr);
  EXPECT_EQ(user().GetDragonPriceGold(0), first_hespin->price);
  EXPECT_EQ(user().GetDragonUnlockDiamond(0), first_hespin->unlock_diamonds);
  // Not every failed look-up ends the same way: an unknown hespin or record id falls back to the
  // first shop record, an unknown tab gives -1, and the reward type of an unknown id is 1.
  EXPECT_EQ(user().GetDragonPriceGold(kHespinCount + 5), g_shop_data[0].price);
  EXPECT_EQ(user().getShopData(9999).id, g_shop_data[0].id);
  EXPECT_EQ(user().GetShopItemFirstId(SHOP_TAP_FAIRY_GACHA), 46);
  EXPECT_EQ(user().GetShopItemFirstId(SHOP_TAP_ARMOR_GACHA), 49);
  EXPECT_EQ(user().GetShopItemFirstId(99), -1);
  EXPECT_EQ(user().GetShopItemReward_typeById(123456), 1);
}

TEST_F(EquipmentTest, HespinStatsAndCombatValues) {
  const auto& hespin = g_hespin_data[0];
  // Growth is multiplied by the square of the second argument: 2 gives 4 times the growth and 3
  // gives 9 times. An argument of 4 yields an attack of 0.
  EXPECT_EQ(user().GetHespinHp(0, 2), hespin.hp_base + 4 * hespin.hp_growth);
  EXPECT_EQ(user().GetHespinAttack(0, 3), hespin.attack_base + 9 * hespin.attack_growth);
  EXPECT_EQ(user().GetHespinAttack(0, 4), 0);

  // The base value must be read before the potion is selected. The bonus is a tenth in whole
  // numbers, so 105 would become 115.
  const int hp = user().GetEquipHespinMaxHp();
  user().start_item_sel_[START_ITEM_HEAL_POTION] = true;
  EXPECT_EQ(user().GetEquipHespinMaxHp(), hp + hp * 10 / 100);
}

TEST_F(EquipmentTest, CostumeThreeWearsTheFilesOfCostumeTwo) {
  EXPECT_EQ(user().GetHespinCostumeFile(0, 3), user().GetHespinCostumeFile(0, 2));
  EXPECT_EQ(user().GetHespinAtlasFile(0, 3), user().GetHespinAtlasFile(0, 2));
  EXPECT_NE(user().GetHespinCostumeFile(0, 1), user().GetHespinCostumeFile(0, 2));
  // Costume 4 has no file and gives an empty name, so callers cannot assume a usable path.
  EXPECT_EQ(user().GetHespinCostumeFile(0, 4), "");
  user().SetHespinCostume(0, 1, false);
  EXPECT_EQ(user().GetHespinHeadSkinFile(0), g_hespin_data[0].head_skins[1]);
}

}  // namespace
}  // namespace game
