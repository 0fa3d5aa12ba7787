/*
 * Computes the numbers and texts of the stage screens from plain arguments and the user level
 * table. The free functions keep no state between calls. ExpGauge does: its Tick moves the
 * experience toward a fixed target and raises the level to match, and percent then reads both.
 */
#include "game/stages/stage_rules.h"

#include <algorithm>

#include "game/model/tables/meta.h"
#include "game/model/tables/text_keys.h"
#include "game/model/text_format.h"
#include "game/ui/get_string.h"

namespace game {

// With chapters of 20 and 22 stages first, chapter0 2 and stage0 3 give 3 + 20 + 22 = 45.
int GlobalStageIndex(const int (&chapter_stage_cnt)[15], int chapter0, int stage0) {
  int index = stage0;
  for (int c = 0; c < chapter0 && c < 15; ++c) index += chapter_stage_cnt[c];
  return index;
}

int StageRowOfTag(int tag) {
  // Highest base first, because a larger tag also passes the lower tests: 1003 and 103 both give
  // row 3, 100003 gives -1.
  if (tag >= kLockedStageTagBase) return -1;
  if (tag >= kNightStageTagBase) return tag - kNightStageTagBase;
  if (tag >= kDayStageTagBase) return tag - kDayStageTagBase;
  return -1;
}

bool IsNightStageTag(int tag) { return tag >= kNightStageTagBase && tag < kLockedStageTagBase; }
bool IsLockedStageTag(int tag) { return tag >= kLockedStageTagBase; }

int ClearedMissions(const bool (&missions)[3]) {
  return static_cast<int>(std::count(std::begin(missions), std::end(missions), true));
}

int ThreeStarReward(int chapter, bool night) { return night ? 300 * chapter + 700 : 2 * chapter + 3; }

std::string StageNumberLabel(int number) {
  return number > kLastNumberedStage ? std::string("H") : std::to_string(number);
}

std::string SaleCountdownText(long remaining_seconds) {
  const long r = std::max(0L, remaining_seconds);
  return FormatText(GetString(text::kD), static_cast<int>(r / 86400), static_cast<int>(r % 86400 / 3600),
                    static_cast<int>(r % 3600 / 60), static_cast<int>(r % 60));
}

std::string ShortenName(std::string_view name, size_t limit) {
  if (name.size() <= limit) return std::string(name);
  // With limit 10 and four 3-byte characters, byte 10 lies inside the fourth, so 9 bytes are kept.
  size_t cut = limit;
  // Continuation bytes of UTF-8 are 10xxxxxx: step back to the start of the character the limit falls in.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return std::string(name.substr(0, cut)) + "...";
}

int SweepCoins(int chapter0, bool night) { return (chapter0 + 1) * 10 + (night ? 100 : 50); }

int LevelEndExp(int level) {
  if (level <= 0) return 0;
  const int row = std::min(level, kUserLevelCount) - 1;
  return g_user_level_data[row].exp_total;
}

int LevelSpan(int level) {
  const int row = std::clamp(level, 1, kUserLevelCount) - 1;
  // At least 1, since percent divides by it.
  return std::max(1, g_user_level_data[row].exp_next);
}

ExpGauge::ExpGauge(int level_before, int exp_before, int level_after, int exp_after)
    : level_(std::max(1, level_before)),
      exp_(exp_before),
      target_level_(std::max(level_after, level_before)),
      target_exp_(std::max(exp_after, exp_before)) {}

bool ExpGauge::Tick() {
  if (exp_ < target_exp_) exp_ = std::min(target_exp_, exp_ + LevelSpan(level_) / 20);
  // A loop, because one step can pass the ends of several short levels. Experience equal to a
  // level's end still counts as that level.
  while (level_ < target_level_ && level_ < kUserLevelCount && exp_ > LevelEndExp(level_)) {
    ++level_;
    gained_ = true;
  }
  if (finished() && level_ < target_level_) {
    // The table and the answer disagree; the answer's level stands.
    level_ = target_level_;
    gained_ = true;
  }
  // Callers act on the true result, so reported_ lets it out only once.
  if (finished() && gained_ && !reported_) {
    reported_ = true;
    return true;
  }
  return false;
}

int ExpGauge::percent() const {
  // If level 2 ends at 300 and level 3 spans 200, then 350 at level 3 shows 25.
  const int into = exp_ - LevelEndExp(level_ - 1);
  return std::clamp(into * 100 / LevelSpan(level_), 0, 100);
}

}  // namespace game
