// The arithmetic of the stage map and the run preparation that does not depend on any node: the tags of the stage
// buttons, the stars a stage shows, the three-star reward, the sale countdown, the shortened ranking names, the coins
// a sweep reports, and the way the sweep's experience gauge counts up through the levels.
#pragma once

#include <string>
#include <string_view>

namespace game {

// Tags of the stage buttons, from the global 0-based stage index G (all chapters in table order).
inline constexpr int kDayStageTagBase = 100;
inline constexpr int kNightStageTagBase = 1000;
inline constexpr int kLockedStageTagBase = 100000;
// Stages above this number in a chapter are its hidden stages, labelled "H".
inline constexpr int kLastNumberedStage = 20;

// G of (chapter0, stage0) by the stage counts of the chapters before it.
int GlobalStageIndex(const int (&chapter_stage_cnt)[15], int chapter0, int stage0);
// The table row that an open day or night button's tag selects, or -1 for any other tag.
int StageRowOfTag(int tag);
bool IsNightStageTag(int tag);
bool IsLockedStageTag(int tag);

// How many of a stage's three mission flags are set.
int ClearedMissions(const bool (&missions)[3]);
// The diamonds (night) or the coins (day) of clearing all three missions of a stage of `chapter` (1-based).
int ThreeStarReward(int chapter, bool night);
// The label of stage `number` within its chapter: the number, or "H" for the hidden stages.
std::string StageNumberLabel(int number);

// The sale countdown "%d D %02d:%02d:%02d"; a time already passed shows zero.
std::string SaleCountdownText(long remaining_seconds);
// A ranking name cut to at most `limit` bytes followed by "..." when it is longer, never inside a character.
std::string ShortenName(std::string_view name, size_t limit = 10);

// The coins a sweep of the shown chapter (0-based) reports.
int SweepCoins(int chapter0, bool night);

// The sweep result's experience gauge. It starts at the experience before the sweep and counts up a twentieth of the
// current level's span each tick until it reaches the experience after it; the level shown rises as each level's end
// is passed, so a sweep that gains two levels at once ends on the right level.
class ExpGauge {
 public:
  ExpGauge(int level_before, int exp_before, int level_after, int exp_after);

  // One tick; true on the tick that reaches the end with at least one level gained.
  bool Tick();
  int level() const { return level_; }
  int exp() const { return exp_; }
  // 0..100 of the shown level.
  int percent() const;
  bool finished() const { return exp_ >= target_exp_; }

 private:
  int level_;
  int exp_;
  int target_level_;
  int target_exp_;
  bool gained_ = false;
  bool reported_ = false;
};

// Cumulative experience at the end of `level` (0 for level 0 and below), and a level's span.
int LevelEndExp(int level);
int LevelSpan(int level);

}  // namespace game
