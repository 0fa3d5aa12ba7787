// Campaign progress, experience and achievements of one player: the rules that the run commands share.
#pragma once

#include <json/value.h>

#include <cstdint>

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

// Adds experience; each level reached pays its level rewards into "rewards" (source 0).
void GiveExp(Context& ctx, std::int64_t exp);

// Merges a run's reported [type, count] pairs (adding or keeping the best by type) and the server-counted types,
// and answers the achievement steps newly completed as "complete-achievements" [id, 0].
void CountAchievements(Context& ctx, const Json::Value& reported);
Json::Value AchievementRows(Player& player);
Json::Value CompletedAchievementRows(Player& player);

}  // namespace server
