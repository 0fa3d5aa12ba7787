/*
 * Calculates values and texts for the endless screens without changing any state. The functions
 * work from their arguments, and the text functions also read the text table. GaugePercent does
 * not cap its result, so points beyond a full gauge go over 100; BoxPicture does the capping.
 */
#include "game/endless/endless_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "game/model/tables/meta.h"
#include "game/model/tables/text_keys.h"
#include "game/model/text_format.h"
#include "game/ui/get_string.h"

namespace game::endless {
namespace {

constexpr long long kSecondsPerHour = 3600;
constexpr long long kSecondsPerDay = 86400;
constexpr int kPerNice = 20, kPerPerfect = 30, kPerGotem = 50, kPerCombo = 100, kPerHit = 200;
constexpr float kPercentPerPicture = 20;

}  // namespace

bool IsEnterAble(long long now, long long end, int break_hours) {
  // With end 1000 and a break of 2 hours, entry is closed from 1000 through 8200 and opens at
  // 8201. The cast comes before the product, so the hours are not multiplied as an int.
  return now < end || now - end > static_cast<long long>(break_hours) * kSecondsPerHour;
}

std::string GetRemainTime(long long now, long long end) {
  const long long r = std::max(0LL, end - now);
  // 93784 seconds come out as 1 day, 2 hours, 3 minutes and 4 seconds.
  return FormatText(GetString(text::kD), static_cast<int>(r / kSecondsPerDay),
                    static_cast<int>(r % kSecondsPerDay / kSecondsPerHour), static_cast<int>(r % 3600 / 60),
                    static_cast<int>(r % 60));
}

std::string RewardPlaceText(int row) {
  if (row < 0 || row >= kEndlessRankRewardCount) return "";
  const _stEndlessRankRewardData& r = g_endless_rank_reward_data[row];
  if (row == 0) return FormatText(GetString(text::kTh), 1);
  if (r.kind == ENDLESS_REWARD_BY_RANK) return FormatText(GetString(text::kThPlaceThPlace), r.from, r.to);
  return fmt::format("{}%~{}%", r.from, r.to);
}

float RankPercent(int rank, int total) {
  return total > 0 ? static_cast<float>(rank) * 100.0f / static_cast<float>(total) : 0.0f;
}

int SectionScore(const GameManager& run) {
  // The section index tells the first section, not the total: a first section that lost points leaves a total
  // below 1 that must not be counted again as a first one.
  if (run.endless_segment_ > 0) return run.endless_score_ - run.endless_total_;
  // Only an index of 0 or less gets here, so the clamp keeps a negative one out of the array read
  // below.
  const int section = std::clamp(run.endless_segment_, 0, kEndlessSections - 1);
  return static_cast<int>(static_cast<float>(run.run_score_) * 3 + run.run_distance_ * 3) +
         run.seg_nice_cnt_ * kPerNice + run.seg_perfect_cnt_ * kPerPerfect + run.seg_gotem_cnt_ * kPerGotem +
         run.section_best_combo_[section] * kPerCombo - run.seg_hit_cnt_ * kPerHit;
}

int CountUpStep(int shown, int target, int total_change, int parts) {
  if (shown == target || parts <= 0) return 0;
  // From 0 to 1000 in 30 parts the step is 33; 30 steps show 990, and the gap limits the last one
  // to 10.
  const int step = std::max(1, std::abs(total_change) / parts);
  const int gap = target - shown;
  return gap > 0 ? std::min(step, gap) : -std::min(step, -gap);
}

int BoxPicture(float percent) {
  if (percent < kPercentPerPicture) return 0;
  // 59.9 gives picture 2; 250 would give 12 and is held at 5.
  return std::min(kBoxPictures, static_cast<int>(percent / kPercentPerPicture));
}

float GaugePercent(float points) { return points / kBoxGaugePoints * 100.0f; }

}  // namespace game::endless
