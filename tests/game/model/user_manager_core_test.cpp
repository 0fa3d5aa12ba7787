// Goods look-ups, the two reward lists, level-up rewards and the exploration perks.
#include <gtest/gtest.h>

#include "game/model/tables/meta.h"
#include "model_fixture.h"

namespace game {
namespace {

using UserCoreTest = ModelTest;

// The expected value is the index of the row, not the type itself: GOODS_HEART sits in row 7 and
// type 3010 in row 52. A type without a row, such as 8, gives -1, so a caller must test the result
// before using it as an index.
TEST_F(UserCoreTest, GoodsLookUpsFindTheRowOfATypeAndOnlyRealIcons) {
  struct Case {
    int type;
    int row;
  };
  const Case cases[] = {
      {GOODS_NONE, 0}, {GOODS_DIAMOND, 1}, {GOODS_CHAOS_SHARD, 45}, {GOODS_HEART, 7}, {8, -1}, {GOODS_OPEN_SLOT, 46},
      {3010, 52},      {123456, -1}};
  for (const auto& c : cases) EXPECT_EQ(user().getGoodsInfoId(c.type), c.row) << "type " << c.type;

  // Zero, a negative value and the first value past the end all give null.
  EXPECT_EQ(user().getGoodsIcon(0), nullptr);
  EXPECT_EQ(user().getGoodsIcon(-1), nullptr);
  EXPECT_EQ(user().getGoodsIcon(kGoodsCount), nullptr);
}

TEST_F(UserCoreTest, AttendanceRewardsGoToTheirOwnListAndSurviveClearing) {
  user().PushRewardData(GOODS_GOLD, 500, 0, 0);
  user().PushRewardData(GOODS_DIAMOND, 3, 0, kRewardFromAttendance);
  // The last argument is the source. Only the attendance source goes to the second list, so three
  // pushes leave two records and one.
  user().PushRewardData(GOODS_ARTIFACT, 1, 10000, 2);
  ASSERT_EQ(user().reward_list_.size(), 2u);
  ASSERT_EQ(user().attendance_reward_list_.size(), 1u);

  // A screen keeps the record it shows after the list is cleared.
  const auto shown = user().GetRewardData(2);
  // The record must not depend on the list element it came from, because the next call destroys
  // that element.
  user().ClearRewardData();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->id, 10000);
  EXPECT_TRUE(user().reward_list_.empty());
  EXPECT_EQ(user().attendance_reward_list_.front().data, 3);
  // An attendance record still exists here, but this look-up does not search the attendance list.
  EXPECT_FALSE(user().GetRewardData(kRewardFromAttendance).has_value());
}

TEST_F(UserCoreTest, RemoveRewardDataTakesTheFirstOfItsSourceOnly) {
  user().PushRewardData(GOODS_GOLD, 1, 0, 1);
  user().PushRewardData(GOODS_GOLD, 2, 0, 1);
  // Both records share goods and source, so only the amounts 1 and 2 tell which one went.
  user().RemoveRewardData(1);
  ASSERT_EQ(user().reward_list_.size(), 1u);
  EXPECT_EQ(user().reward_list_.front().data, 2);
}

TEST_F(UserCoreTest, LevelUpRewardsSumTheRowsOfALevelAndGoods) {
  struct Case {
    int level;
    int goods;
    int sum;
  };
  // A level or goods without matching rows sums to 0, as level 51 does.
  const Case cases[] = {
      {12, GOODS_GOLD, 1200}, {12, GOODS_DIAMOND, 1}, {12, GOODS_GEM, 0}, {50, GOODS_GOLD, 5000}, {51, GOODS_GOLD, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(user().GetUserLevelUpRewardCnt(c.level, c.goods), c.sum) << c.level << "/" << c.goods;
  }
}

TEST_F(UserCoreTest, ExplorePerksShowAtMostTheLastFourLevels) {
  // Builds the expected text from rows first to last - 1, with a newline between rows and none at
  // the end.
  const auto perks = [](int first, int last) {
    std::string text;
    for (int row = first; row < last; ++row)
      text += std::string(row > first ? "\n" : "") + std::string(g_explore_level_data[row].perk);
    return text;
  };
  EXPECT_EQ(user().GetExploreLevelDescription(1), perks(0, 1));
  EXPECT_EQ(user().GetExploreLevelDescription(4), perks(0, 4));
  // Six levels are reached, rows 0 to 5, and the window of four keeps rows 2 to 5.
  EXPECT_EQ(user().GetExploreLevelDescription(6), perks(2, 6));
  EXPECT_EQ(user().GetExploreLevelDescription(0), "");
  // A level beyond the table, as a server could send, shows what the table has.
  EXPECT_EQ(user().GetExploreLevelDescription(12), perks(8, 9));
}

TEST_F(UserCoreTest, CurrenciesAddAndKeepTheirWriteOnlyCopy) {
  user().AddGold(250);
  // A negative amount subtracts, 250 - 50 = 200, and the stored copy has to follow each change.
  user().AddGold(-50);
  user().AddStar(3);
  EXPECT_EQ(user().gold_, 200);
  EXPECT_EQ(store().getIntegerForKey("user_gold"), 200);
  EXPECT_EQ(store().getIntegerForKey("user_star"), 3);
}

}  // namespace
}  // namespace game
