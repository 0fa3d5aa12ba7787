// The stage road's arithmetic: button tags, rewards, countdowns, ranking names, sweep coins and the sweep's gauge.
#include "game/stages/stage_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(StageRules, RankingNamesAreCutOnCharacterBoundaries) {
  struct Case {
    std::string name, shown;
  };
  const Case cases[] = {
      {"abcdefghij", "abcdefghij"},      // exactly ten bytes: whole
      {"abcdefghijk", "abcdefghij..."},  // eleven: cut
      {"가나다라", "가나다..."},         // 12 bytes of 3-byte characters: the fourth would split
      {"ab가나다라", "ab가나..."},       // the cut falls inside the third character
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortenName(c.name), c.shown) << c.name;
}

TEST(StageRules, SaleCountdownCarriesWholeUnits) {
  EXPECT_EQ(SaleCountdownText(86400), "1 D 00:00:00");
  EXPECT_EQ(SaleCountdownText(3600), "0 D 01:00:00");
  EXPECT_EQ(SaleCountdownText(60), "0 D 00:01:00");
  EXPECT_EQ(SaleCountdownText(90061), "1 D 01:01:01");
  EXPECT_EQ(SaleCountdownText(-5), "0 D 00:00:00");
}

TEST(StageRules, RewardsCoinsAndTags) {
  EXPECT_EQ(ThreeStarReward(2, true), 1300);
  EXPECT_EQ(ThreeStarReward(2, false), 7);
  EXPECT_EQ(SweepCoins(2, true), 130);
  EXPECT_EQ(SweepCoins(0, false), 60);
  EXPECT_EQ(StageRowOfTag(100), 0);
  EXPECT_EQ(StageRowOfTag(1017), 17);
  EXPECT_EQ(StageRowOfTag(100005), -1);
  EXPECT_EQ(StageRowOfTag(20), -1);
  EXPECT_EQ(StageNumberLabel(20), "20");
  EXPECT_EQ(StageNumberLabel(21), "H");
  const int counts[15] = {18, 22, 22};
  EXPECT_EQ(GlobalStageIndex(counts, 1, 0), 18);
  EXPECT_EQ(GlobalStageIndex(counts, 2, 3), 43);
}

// Ticks the gauge to its end; returns how many ticks reported a level-up.
int RunToEnd(ExpGauge& gauge) {
  int reports = 0;
  for (int i = 0; i < 10000 && !gauge.finished(); ++i) reports += gauge.Tick() ? 1 : 0;
  reports += gauge.Tick() ? 1 : 0;
  return reports;
}

TEST(StageRules, SweepGaugeCountsThroughTheLevels) {
  // Level 1 ends at 110 experience, level 2 (230 more) at 340.
  ExpGauge none(1, 100, 1, 100);
  EXPECT_EQ(none.percent(), 90);
  EXPECT_EQ(RunToEnd(none), 0);
  EXPECT_EQ(none.level(), 1);

  ExpGauge one(1, 100, 2, 150);
  EXPECT_EQ(one.percent(), 90);
  one.Tick();
  EXPECT_EQ(one.exp(), 105);  // a twentieth of level 1's span
  EXPECT_EQ(RunToEnd(one), 1);
  EXPECT_EQ(one.level(), 2);
  EXPECT_EQ(one.percent(), 17);

  // Two levels in one sweep: one report, and the gauge ends on level 3.
  ExpGauge two(1, 0, 3, 400);
  EXPECT_EQ(RunToEnd(two), 1);
  EXPECT_EQ(two.level(), 3);
  EXPECT_EQ(two.exp(), 400);
  EXPECT_EQ(two.percent(), (400 - LevelEndExp(2)) * 100 / LevelSpan(3));
}

}  // namespace
}  // namespace game
