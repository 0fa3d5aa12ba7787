// The endless mode's arithmetic: the season gate, the countdown, the reward texts, the section score and the
// count-ups and boxes of the two result panels.
#include <gtest/gtest.h>

#include "game/endless/endless_rules.h"
#include "game/model/singleton.h"

namespace game::endless {
namespace {

TEST(EndlessRules, TheSeasonOpensBeforeItsEndAndAgainAfterItsBreak) {
  constexpr long long kEnd = 1'000'000;
  struct Case {
    long long now;
    int break_hours;
    bool open;
  };
  const Case cases[] = {
      {kEnd - 1, 2, true},    {kEnd, 2, false}, {kEnd + 7200, 2, false},
      {kEnd + 7201, 2, true}, {kEnd, 0, false}, {kEnd + 1, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsEnterAble(c.now, kEnd, c.break_hours), c.open) << c.now - kEnd << " s after, break " << c.break_hours;
  }
}

TEST(EndlessRules, CountdownAndRewardPlaces) {
  EXPECT_EQ(GetRemainTime(0, 86400), "1 D 00:00:00");
  EXPECT_EQ(GetRemainTime(0, 90061), "1 D 01:01:01");
  EXPECT_EQ(GetRemainTime(100, 50), "0 D 00:00:00");  // the break: the countdown stands at zero

  const char* places[] = {"1th",
                          "2th Place ~ 10th Place",
                          "11th Place ~ 30th Place",
                          "31th Place ~ 50th Place",
                          "51th Place ~ 100th Place",
                          "0%~5%",
                          "5%~10%",
                          "10%~20%"};
  for (int row = 0; row < 8; ++row) EXPECT_EQ(RewardPlaceText(row), places[row]) << row;
  EXPECT_EQ(RewardPlaceText(15), "90%~100%");

  EXPECT_FLOAT_EQ(RankPercent(3, 12), 25.0f);
  EXPECT_FLOAT_EQ(RankPercent(3, 0), 0.0f);  // nobody ranked yet
  DestroySingletons();
}

TEST(EndlessRules, TheFirstSectionIsToldByItsIndexNotByTheTotal) {
  GameManager& run = *GameManager::GetInstance();
  run.run_score_ = 100;
  run.run_distance_ = 50.5f;
  run.seg_nice_cnt_ = 2;
  run.seg_perfect_cnt_ = 3;
  run.seg_gotem_cnt_ = 1;
  run.seg_hit_cnt_ = 4;
  run.section_best_combo_[0] = 5;
  run.endless_segment_ = 0;
  run.endless_total_ = 0;
  const int first = static_cast<int>(100 * 3 + 50.5f * 3) + 2 * 20 + 3 * 30 + 1 * 50 + 5 * 100 - 4 * 200;
  EXPECT_EQ(SectionScore(run), first);

  // A later section takes the live score less the earlier sections, even when those left the total below 1.
  run.endless_segment_ = 1;
  run.endless_score_ = 900;
  for (int total : {0, -250, 400}) {
    run.endless_total_ = total;
    EXPECT_EQ(SectionScore(run), 900 - total) << "total " << total;
  }
  DestroySingletons();
}

TEST(EndlessRules, CountUpsArriveAndBoxesFollowTheGaugesFifths) {
  // Every count-up reaches its target, small, large, up or down.
  struct Count {
    int from, to, parts;
  };
  for (const Count c : {Count{0, 7, 10}, Count{100, 129, 30}, Count{0, 110000, 10}, Count{500, 200, 30}}) {
    int shown = c.from;
    int steps = 0;
    while (int step = CountUpStep(shown, c.to, c.to - c.from, c.parts)) {
      shown += step;
      ASSERT_LT(++steps, 1000);
    }
    EXPECT_EQ(shown, c.to) << c.from << " to " << c.to;
    EXPECT_LE(steps, std::max(c.parts, std::abs(c.to - c.from))) << c.from << " to " << c.to;
  }
  EXPECT_EQ(CountUpStep(0, 110000, 110000, 10), 11000);

  struct Box {
    float points;
    int picture;
  };
  const Box boxes[] = {{0, 0},     {21999, 0}, {22000, 1},  {43999, 1},  {44000, 2},
                       {87999, 3}, {88000, 4}, {109999, 4}, {110000, 5}, {500000, 5}};
  for (const Box& b : boxes) EXPECT_EQ(BoxPicture(GaugePercent(b.points)), b.picture) << b.points;
}

}  // namespace
}  // namespace game::endless
