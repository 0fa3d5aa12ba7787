// Campaign progress, experience and achievements of one player: the rules that the run commands share.
#pragma once

#include <json/value.h>

#include <cstdint>

#include "game/model/tables/play.h"
#include "server/context.h"

namespace server {

enum StageState { kStageLocked = 0, kStageOpen = 1, kStageCleared = 2 };

struct StageProgress {
  int state = kStageLocked;
  int missions = 0;  // bit k: mission k cleared
  std::int64_t best_score = 0;
  bool star_paid = false;
};

StageProgress LoadStage(Player& player, int stage_id, int master);
void SaveStage(Player& player, int stage_id, int master, const StageProgress& progress);
// [stage id, state, mission code, best score, 0, master], the mission code being 1000 + 100 m0 + 10 m1 + m2.
Json::Value StageRow(int stage_id, int master, const StageProgress& progress);
int MissionBits(int code);  // the three flags of a mission code; -1 when it is not one
int MissionStars(int bits);

// The campaign stage after `stage_id` in table order, or 0 at the end or where chapter 7 would begin.
int NextStage(int stage_id);
// The id of campaign stage `chapter`-`stage`, or 0.
int StageId(int chapter, int stage);

// A hidden stage: one whose entry asks for a power or hit-point threshold.
bool IsHiddenStage(const game::_stStageData& stage);
// Day-mode hidden stages of chapters 1 to 6 whose first mission is cleared.
int HiddenStagesCleared(Player& player);
// Whether night mode is open for `chapter`: every ordinary day stage of it has its first mission cleared.
bool NightModeOpen(Player& player, int chapter);

// Adds experience; each level reached pays its level rewards into "rewards" (source 0).
void GiveExp(Context& ctx, std::int64_t exp);

// Moves achievement `type` on by its check mode: an adding type adds `value`, a best-of type keeps the larger of
// its progress and `value`. The steps it completes are answered at the end of the request.
void Advance(Player& player, int type, std::int64_t value);
std::int64_t AchievementProgress(Player& player, int type);

// Merges a run's reported [type, count] pairs; the types that the run does not report are refused or ignored.
void CountAchievements(Context& ctx, const Json::Value& reported);
// Marks every achievement step whose target is reached as complete, answering the new ones in
// "complete-achievements" as [id, 0]. The dispatcher runs it once a request has moved an achievement.
void CompleteAchievements(Context& ctx);
// The best-of achievements that follow from the campaign (chapters cleared, night stages and stars) and from what
// the player holds (equipment at its highest level, S-grade and highest-level treasures), counted afresh.
void RecountStages(Player& player);
void RecountHoldings(Player& player);
Json::Value AchievementRows(Player& player);
Json::Value CompletedAchievementRows(Player& player);

}  // namespace server
