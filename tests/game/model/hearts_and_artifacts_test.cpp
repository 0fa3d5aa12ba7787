// Entry tickets over a moving clock, and the artifact holdings with their selections.
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "game/model/tables/equipment.h"
#include "model_fixture.h"

namespace game {
namespace {

using HeartsTest = ModelTest;
using ArtifactsTest = ModelTest;

// ConfirmHeart compares before it takes, and the limit is inclusive: asking 3 of 2 held fails and
// takes nothing, while asking 2 of 2 succeeds, leaves 0 and notes the 2 taken in last_cost_.
TEST_F(HeartsTest, TicketsAreTakenOnlyWhenEnoughAreHeld) {
  hearts().heart_cnt_ = 2;
  EXPECT_FALSE(hearts().ConfirmHeart(3));
  EXPECT_EQ(hearts().heart_cnt_, 2);
  EXPECT_TRUE(hearts().ConfirmHeart(2));
  EXPECT_EQ(hearts().heart_cnt_, 0);
  EXPECT_EQ(hearts().last_cost_, 2);
}

TEST_F(HeartsTest, RefillsStopAtTheCap) {
  // The arguments are the count held, the time of the last refill, the seconds per ticket and the
  // cap, so this state is full at 5 of 5.
  hearts().SetFromServer(5, static_cast<int>(engine::WallClockSeconds()), 900, 5);
  // The 12 is a marker: it differs from the interval of 900, so a countdown that was wrongly
  // restarted would show.
  hearts().remain_sec_ = 12;
  hearts().RefillHeart();
  EXPECT_EQ(hearts().heart_cnt_, 5);
  EXPECT_EQ(hearts().remain_sec_, 12);
  // One below the cap, a refill adds its ticket and restarts the countdown at the full interval.
  hearts().heart_cnt_ = 4;
  hearts().RefillHeart();
  EXPECT_EQ(hearts().heart_cnt_, 5);
  EXPECT_EQ(hearts().remain_sec_, 900);
}

TEST_F(HeartsTest, TheCountdownRunsFromTheServersLastRefill) {
  const int refilled = static_cast<int>(engine::WallClockSeconds());
  // The clock moves after `refilled` was read, so the last refill lies 100 seconds back and 900 -
  // 100 = 800 remain.
  MoveClock(100);
  hearts().SetFromServer(3, refilled, 900, 5);
  EXPECT_EQ(hearts().remain_sec_, 800);
  // Times beyond an int's reach, as a damaged answer may bring, neither overflow nor wrap round.
  hearts().SetFromServer(3, refilled, 2'000'000'000, 5);
  // The remainder fits an int, but refill time plus interval passes 2,147,483,647 as soon as
  // `refilled` is above 147,483,647, so the sum needs a wider type.
  EXPECT_EQ(hearts().remain_sec_, 2'000'000'000 - 100);
  // This refill lies 100 seconds ahead of the moved clock, so the plain result would be the
  // largest int plus 100; it is held at the largest int.
  hearts().SetFromServer(3, refilled + 200, std::numeric_limits<int>::max(), 5);
  EXPECT_EQ(hearts().remain_sec_, std::numeric_limits<int>::max());
  // Back to the ordinary interval, with 3 tickets held, because the ticks below expect a restart
  // at 900.
  hearts().SetFromServer(3, refilled, 900, 5);

  // The top bar's seconds: the ticket comes when the countdown has run out.
  hearts().remain_sec_ = 1;
  // The first tick uses up the last second and gives no ticket; the second finds nothing left,
  // adds the ticket and restarts at 900.
  hearts().TickSecond();
  EXPECT_EQ(hearts().heart_cnt_, 3);
  hearts().TickSecond();
  EXPECT_EQ(hearts().heart_cnt_, 4);
  EXPECT_EQ(hearts().remain_sec_, 900);

  // Tickets above the cap stay, and the countdown stands.
  hearts().heart_cnt_ = 7;
  // With 7 held over a cap of 5, a tick neither trims the count nor counts down.
  hearts().TickSecond();
  EXPECT_EQ(hearts().heart_cnt_, 7);
  EXPECT_EQ(hearts().remain_sec_, 900);
}

TEST_F(ArtifactsTest, DecomposeTotalsFollowTheLevelRows) {
  artifacts().PutArtifact(1, 40000, 0, 0, 0);
  artifacts().PutArtifact(2, 10000, 0, 0, 0);
  ASSERT_EQ(artifacts().getArtifactInfo(1)->rarity, 0);
  // The selection is keyed by the artifact's own sid, and the totals come from the key: a null
  // cell is enough here.
  artifacts().picked_cells_[1] = nullptr;
  artifacts().UpdateDecomposePrice();
  EXPECT_EQ(artifacts().GetDecomposeCnt(), 30);
  EXPECT_EQ(artifacts().GetSellPrice(), 50);
  artifacts().picked_cells_[2] = nullptr;
  artifacts().picked_cells_[99] = nullptr;  // not owned: skipped
  // The totals are rebuilt from the whole selection, not added to the earlier ones: sid 2 brings 3
  // and 50 on top of 30 and 50, giving 33 and 100.
  artifacts().UpdateDecomposePrice();
  EXPECT_EQ(artifacts().GetDecomposeCnt(), 33);
  EXPECT_EQ(artifacts().GetSellPrice(), 100);
}

TEST_F(ArtifactsTest, AMaterialAddsItsYieldOnceWhateverItsCount) {
  const auto& material = g_material_data[0];
  artifacts().PutMaterial(material.id, 5);
  artifacts().picked_material_cells_[material.id] = nullptr;
  // Materials write their totals where the artifact update does, so the same two getters show
  // whichever update ran last.
  artifacts().UpdateMaterialDecomposePrice();
  EXPECT_EQ(artifacts().GetDecomposeCnt(), FindMaterialRarity(material.rarity)->decompose_yield);
  EXPECT_EQ(artifacts().GetSellPrice(), FindMaterialRarity(material.rarity)->sell_price);
}

// The row look-ups answer 0 for an unknown id, which is also a real row, so a caller can't tell a
// miss from the first row; GetArtifactId answers -1 instead.
TEST_F(ArtifactsTest, LookUpsOfUnknownIdsGiveTheirNeutralValues) {
  struct Case {
    const char* what;
    int got;
    int expected;
  };
  const Case cases[] = {
      {"artifact row", artifacts().FindArtifactIndex(-5), 0},
      {"material row", artifacts().FindMaterialIndex(12), 0},
      {"id of an unowned sid", artifacts().GetArtifactId(7), -1},
      {"row of an unowned sid", artifacts().GetArtifactIndex(7), 0},
      {"level of an unowned sid", artifacts().GetArtifactLevel(7), 0},
      {"price of an unowned sid", artifacts().GetArtifactLevelUpPriceGold(7), 0},
      {"a known row", artifacts().FindArtifactIndex(g_artifact_data[3].id), 3},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(artifacts().getArtifactInfo(7), nullptr);
  // The index is one past the last row and yields a record whose id is 0, not a read outside the
  // table.
  EXPECT_EQ(artifacts().getArtifactGameData(kArtifactCount).id, 0);
  EXPECT_EQ(artifacts().getArtifactIcon(-1), nullptr);
}

// Levels count from 0, so a new artifact pays the price in row 0 of its rarity, and level 9 is the
// top, where the price is 0.
TEST_F(ArtifactsTest, LevelPricesEndAtTheTopLevel) {
  artifacts().PutArtifact(1, 10000, 0, 0, 0);
  artifacts().PutArtifact(2, 10000, 9, 0, 0);
  EXPECT_EQ(artifacts().GetArtifactLevelUpPriceGold(1), FindArtifactLevel(0, 0)->coin_price);
  EXPECT_EQ(artifacts().GetArtifactLevelUpPriceDia(1), FindArtifactLevel(0, 0)->diamond_price);
  EXPECT_EQ(artifacts().GetArtifactLevelUpPriceGold(2), 0);
}

TEST_F(ArtifactsTest, EvolutionAndEquipTests) {
  // 30000 is the evolved form of 10000, so it can't evolve again.
  EXPECT_FALSE(ArtifactMgr::CheckEvolutionAbleArtifact(30000));
  EXPECT_TRUE(ArtifactMgr::CheckEvolutionAbleArtifact(13109));

  // The map runs from slot to sid; 11 sits in slot 0, and the 0 and -1 in the other slots must not
  // match a real sid.
  artifacts().m_pSelectArttifactSlotId = {{0, 11}, {1, 0}, {2, -1}};
  EXPECT_TRUE(artifacts().CheckEquipedArtifact(11));
  EXPECT_FALSE(artifacts().CheckEquipedArtifact(12));
  artifacts().picked_cells_[12] = nullptr;
  EXPECT_FALSE(artifacts().HaveEquipedArtifactBySelecter());
  artifacts().picked_cells_[11] = nullptr;
  // One equipped artifact among those picked is enough, though 12 is still selected as well.
  EXPECT_TRUE(artifacts().HaveEquipedArtifactBySelecter());

  artifacts().PutMaterial(g_material_data[2].id, 4);
  artifacts().evol_material_ids_[0] = g_material_data[2].id;
  // No material 123 is held, so its count must come out as 0 while its neighbour gets 4.
  artifacts().evol_material_ids_[1] = 123;
  artifacts().UpdateEvolMaterialCnt();
  EXPECT_EQ(artifacts().evol_material_cnt_[0], 4);
  EXPECT_EQ(artifacts().evol_material_cnt_[1], 0);
  artifacts().ResetEvolTargetIds();
  EXPECT_EQ(artifacts().evol_material_ids_[0], 0);
}

TEST_F(ArtifactsTest, AClosedScreenDropsOutOfItsHandle) {
  auto* screen = engine::Node::create();
  screen->retain();
  artifacts().setArtifactSlot(screen);
  EXPECT_EQ(artifacts().getArtifactSlot(), screen);
  // This gives back the test's own reference; the pool still holds the one from create() until it
  // is drained, and the handle must read null after that, as it keeps no reference itself.
  screen->release();
  engine::AutoreleasePool::Drain();
  EXPECT_EQ(artifacts().getArtifactSlot(), nullptr);
}

}  // namespace
}  // namespace game
