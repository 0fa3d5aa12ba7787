/*
 * Keeps stage results, experience and achievement counts, and turns them into answer rows.
 * Achievement counts change through Advance, which merges a value into the stored count by the
 * type's mode; the recount functions pass it totals taken from the stages and equipment tables.
 * Advance completes no step itself: CompleteAchievements compares the counts with the step table
 * and records what is newly reached, so it has to run after the last Advance of a request. Stages
 * are kept separately for day (master 0) and night (master 1), with three mission bits each.
 */
#include "server/progress.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/model/tables/equipment.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/play.h"

namespace server {
namespace {

// The achievement type that counts the account level.
constexpr int kLevelAchievement = 0;
// Stages of this chapter and later are not offered as the next stage and do not enter the chapter
// recount.
constexpr int kNeverOpenChapter = 7;
constexpr int kChaptersAchievement = 26, kNightStagesAchievement = 32, kNightStarsAchievement = 33;
constexpr int kMaxHeroesAchievement = 15, kMaxPetsAchievement = 16, kMaxWeaponsAchievement = 19;
constexpr int kSGradeAchievement = 20, kMaxTreasuresAchievement = 21;
constexpr int kLastHiddenChapter = 6;
constexpr int kSGrade = 3;
// Treasures start at level 0 and the others at 1; the first two caps equal those GiveEquipment
// raises to.
constexpr int kMaxHeroLevel = 3, kMaxLevel = 10, kMaxArtifactLevel = 9;
// Counted from the run's report although the type table does not mark them as run types: only the run sees its
// fevers and its best combo.
constexpr int kFeverAchievement = 53, kBestComboAchievement = 61;

// Indexes the type table directly, so the caller checks the range first.
bool ReportedByRun(int type) {
  return game::g_achieve_type_data[type].end_of_run != 0 || type == kFeverAchievement || type == kBestComboAchievement;
}

std::int64_t AchievementCount(Player& player, int type) {
  SQLite::Statement q(player.db(), "SELECT count FROM achievements WHERE account = ? AND type = ?");
  q.bind(1, player.id());
  q.bind(2, type);
  return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}

void SetAchievementCount(Player& player, int type, std::int64_t count) {
  player.MarkAchievements();
  SQLite::Statement q(player.db(),
                      "INSERT INTO achievements(account, type, count) VALUES(?, ?, ?)"
                      " ON CONFLICT(account, type) DO UPDATE SET count = excluded.count");
  q.bind(1, player.id());
  q.bind(2, type);
  q.bind(3, count);
  q.exec();
}

}  // namespace

// A stage with no row yet comes back as a default StageProgress.
StageProgress LoadStage(Player& player, int stage_id, int master) {
  SQLite::Statement q(player.db(),
                      "SELECT state, missions, best_score, star_paid FROM stages WHERE account = ? AND stage = ?"
                      " AND master = ?");
  q.bind(1, player.id());
  q.bind(2, stage_id);
  q.bind(3, master);
  if (!q.executeStep()) return {};
  return {q.getColumn(0).getInt(), q.getColumn(1).getInt(), q.getColumn(2).getInt64(), q.getColumn(3).getInt() != 0};
}

// Replaces all stored fields without merging: a lower best score or fewer missions overwrite
// better ones, so load, combine and then save.
void SaveStage(Player& player, int stage_id, int master, const StageProgress& p) {
  SQLite::Statement q(player.db(),
                      "INSERT INTO stages(account, stage, master, state, missions, best_score, star_paid)"
                      " VALUES(?, ?, ?, ?, ?, ?, ?) ON CONFLICT(account, stage, master) DO UPDATE SET"
                      " state = excluded.state, missions = excluded.missions, best_score = excluded.best_score,"
                      " star_paid = excluded.star_paid");
  q.bind(1, player.id());
  q.bind(2, stage_id);
  q.bind(3, master);
  q.bind(4, p.state);
  q.bind(5, p.missions);
  q.bind(6, p.best_score);
  q.bind(7, p.star_paid ? 1 : 0);
  q.exec();
}

Json::Value StageRow(int stage_id, int master, const StageProgress& p) {
  Json::Value row(Json::arrayValue);
  row.append(stage_id);
  row.append(p.state);
  // Each mission is one decimal digit after a leading 1, bit 0 in the hundreds: missions 5 gives
  // 1000 + 100 + 0 + 1 = 1101.
  row.append(1000 + 100 * (p.missions & 1) + 10 * ((p.missions >> 1) & 1) + ((p.missions >> 2) & 1));
  row.append(Json::Int64(p.best_score));
  row.append(0);
  row.append(master);
  return row;
}

// The reverse of the code in StageRow: 1101 gives digits 1, 0, 1 and so bits 5. A digit above 1,
// as in 1020, or a code outside 1000 to 1111 gives -1.
int MissionBits(int code) {
  if (code < 1000 || code > 1111) return -1;
  int digits[3] = {code / 100 % 10, code / 10 % 10, code % 10};
  int bits = 0;
  for (int k = 0; k < 3; ++k) {
    if (digits[k] > 1) return -1;
    bits |= digits[k] << k;
  }
  return bits;
}

int MissionStars(int bits) { return (bits & 1) + ((bits >> 1) & 1) + ((bits >> 2) & 1); }

// Follows the order of the stage table, not the ids. 0 means there is no next stage: an unknown
// id, the last row or a chapter that stays closed.
int NextStage(int stage_id) {
  int row = game::FindStageRow(stage_id);
  if (row < 0 || row + 1 >= game::kStageCount) return 0;
  const auto& next = game::g_stage_data[row + 1];
  return next.chapter >= kNeverOpenChapter ? 0 : next.id;
}

int StageId(int chapter, int stage) {
  for (const auto& s : game::g_stage_data) {
    if (s.chapter == chapter && s.stage == stage) return s.id;
  }
  return 0;
}

bool IsHiddenStage(const game::_stStageData& stage) { return stage.hidden_kind == 1 || stage.hidden_kind == 2; }

int HiddenStagesCleared(Player& player) {
  int cleared = 0;
  for (const auto& stage : game::g_stage_data) {
    if (stage.chapter > kLastHiddenChapter || !IsHiddenStage(stage)) continue;
    // Bit 0 of the missions stands for a cleared stage here and in NightModeOpen, while
    // RecountStages goes by the state.
    if ((LoadStage(player, stage.id, 0).missions & 1) != 0) ++cleared;
  }
  return cleared;
}

bool NightModeOpen(Player& player, int chapter) {
  for (const auto& stage : game::g_stage_data) {
    // Hidden stages and those with an open kind of 2 or more do not hold the night mode back.
    if (stage.chapter != chapter || IsHiddenStage(stage) || stage.chapter_open_kind >= 2) continue;
    if ((LoadStage(player, stage.id, 0).missions & 1) == 0) return false;
  }
  return true;
}

// Recomputes whole totals rather than increments, which suits types that keep their best value; a
// type that adds up would count them again on each call.
void RecountStages(Player& player) {
  // One query for the day stages: a statement per stage costs more than the rest of a run's end together.
  std::set<int> day_cleared;
  SQLite::Statement day(player.db(), "SELECT stage FROM stages WHERE account = ? AND master = 0 AND state = ?");
  day.bind(1, player.id());
  day.bind(2, static_cast<int>(kStageCleared));
  while (day.executeStep()) day_cleared.insert(day.getColumn(0).getInt());
  std::map<int, bool> chapter_cleared;
  for (const auto& stage : game::g_stage_data) {
    if (stage.chapter >= kNeverOpenChapter) continue;
    // emplace leaves an existing entry alone, so one uncleared stage keeps its chapter false
    // whatever follows. Hidden stages count here as well.
    auto [at, added] = chapter_cleared.emplace(stage.chapter, true);
    if (day_cleared.count(stage.id) == 0) at->second = false;
  }
  int chapters = 0;
  // Only an unbroken run from the first chapter counts: with 1, 2 and 4 cleared but not 3, the
  // result is 2.
  for (const auto& [chapter, cleared] : chapter_cleared) {
    if (!cleared) break;
    chapters = chapter;
  }
  Advance(player, kChaptersAchievement, chapters);
  SQLite::Statement q(player.db(), "SELECT state, missions FROM stages WHERE account = ? AND master = 1");
  q.bind(1, player.id());
  int night_cleared = 0, night_stars = 0;
  while (q.executeStep()) {
    if (q.getColumn(0).getInt() == kStageCleared) ++night_cleared;
    night_stars += MissionStars(q.getColumn(1).getInt());
  }
  Advance(player, kNightStagesAchievement, night_cleared);
  Advance(player, kNightStarsAchievement, night_stars);
}

void RecountHoldings(Player& player) {
  SQLite::Statement q(player.db(), "SELECT type, item, level FROM equipment WHERE account = ?");
  q.bind(1, player.id());
  std::map<int, int> maxed;
  int s_grade = 0;
  while (q.executeStep()) {
    const int type = q.getColumn(0).getInt();
    const int item = q.getColumn(1).getInt();
    const int level = q.getColumn(2).getInt();
    if (type == kArtifact) {
      const int row = game::FindArtifactRow(item);
      if (row >= 0 && game::g_artifact_data[row].rarity >= kSGrade) ++s_grade;
      if (level >= kMaxArtifactLevel) ++maxed[type];
    } else if (level >= (type == kHero ? kMaxHeroLevel : kMaxLevel)) {
      ++maxed[type];
    }
  }
  Advance(player, kMaxHeroesAchievement, maxed[kHero]);
  Advance(player, kMaxPetsAchievement, maxed[kPet]);
  Advance(player, kMaxWeaponsAchievement, maxed[kWeapon]);
  Advance(player, kSGradeAchievement, s_grade);
  Advance(player, kMaxTreasuresAchievement, maxed[kArtifact]);
}

void GiveExp(Context& ctx, std::int64_t exp) {
  Player& p = ctx.P();
  AccountRow& row = p.row();
  // Negative experience counts as 0 and the sum stops at max_count.
  row.exp = std::min<std::int64_t>(row.exp + std::max<std::int64_t>(exp, 0), ctx.rules.Limit("max_count"));
  int reached = Player::LevelOf(row.exp);
  // Walks every level gained, so a jump from 3 to 5 pays the rewards of 4 and of 5. row.level must
  // keep its old value until the loop ends.
  for (int level = row.level + 1; level <= reached; ++level) {
    for (const auto& reward : game::g_level_reward_data) {
      if (reward.level != level) continue;
      p.AddGoods(reward.goods_type, reward.amount);
      ctx.Reward(reward.goods_type, reward.amount, 0, 0);
    }
  }
  if (reached > row.level) {
    row.level = reached;
    Advance(p, kLevelAchievement, reached);
  }
  ctx.answer["level"] = row.level;
  ctx.answer["exp"] = Json::Int64(row.exp);
}

std::int64_t AchievementProgress(Player& player, int type) { return AchievementCount(player, type); }

// Values of 0 or less change nothing. With 12 stored, a value of 9 leaves a best type at 12 and
// brings an adding type to 21. For the season percent lower is better and 0 means none yet, so 30
// is taken first and a later 12 replaces it, but a 40 does not.
void Advance(Player& player, int type, std::int64_t value) {
  if (type < 0 || type >= game::kAchieveTypeCount || value <= 0) return;
  const std::int64_t have = AchievementCount(player, type);
  const std::int64_t cap = player.rules().Limit("max_count");
  std::int64_t next = 0;
  if (type == game::kSeasonPercentAchieveType) {
    next = have == 0 ? value : std::min(have, value);
  } else if (game::g_achieve_type_data[type].check_mode == game::ACHIEVE_CHECK_BEST) {
    next = std::max(have, value);
  } else {
    next = std::min(have + value, cap);
  }
  if (next != have) SetAchievementCount(player, type, std::min(next, cap));
}

void CountAchievements(Context& ctx, const Json::Value& reported) {
  Player& p = ctx.P();
  for (const auto& pair : reported) {
    // Every pair is checked, even for a type that is then skipped, so a malformed one refuses the
    // whole report.
    if (!pair.isArray() || pair.size() != 2 || !pair[0].isInt()) Refuse("Malformed achievement report.");
    int type = pair[0].asInt();
    if (type < 0 || type >= game::kAchieveTypeCount) Refuse("Unknown achievement type.");
    int count = ctx.Count(pair[1]);
    if (!ReportedByRun(type)) continue;  // counted here, not by the run
    Advance(p, type, count);
  }
}

void CompleteAchievements(Context& ctx) {
  Player& p = ctx.P();
  std::map<int, std::int64_t> counts;
  {
    SQLite::Statement q(p.db(), "SELECT type, count FROM achievements WHERE account = ?");
    q.bind(1, p.id());
    while (q.executeStep()) counts[q.getColumn(0).getInt()] = q.getColumn(1).getInt64();
  }
  std::set<int> done;
  {
    SQLite::Statement q(p.db(), "SELECT id FROM achievement_steps WHERE account = ?");
    q.bind(1, p.id());
    while (q.executeStep()) done.insert(q.getColumn(0).getInt());
  }
  // Every step whose target is reached becomes complete, once; the answer lists the new ones after any others.
  Json::Value& completed = ctx.answer["complete-achievements"];
  // Looking the member up above has already created it as null when absent, so it becomes an array
  // here and is removed at the end if no step was added.
  const bool had_rows = completed.isArray();
  if (!had_rows) completed = Json::Value(Json::arrayValue);
  for (const auto& step : game::g_achieve_data) {
    const std::int64_t count = counts[step.type];
    if (done.count(step.id) != 0 || !game::AchieveStepReached(step, count)) continue;
    SQLite::Statement q(p.db(), "INSERT INTO achievement_steps(account, id, state) VALUES(?, ?, 0)");
    q.bind(1, p.id());
    q.bind(2, step.id);
    q.exec();
    Json::Value row(Json::arrayValue);
    row.append(step.id);
    row.append(0);
    completed.append(row);
  }
  if (!had_rows && completed.empty()) ctx.answer.removeMember("complete-achievements");
}

// Rows are [type, count], for stored counts only; a type never advanced is absent.
Json::Value AchievementRows(Player& player) {
  Json::Value rows(Json::arrayValue);
  SQLite::Statement q(player.db(), "SELECT type, count FROM achievements WHERE account = ? ORDER BY type");
  q.bind(1, player.id());
  while (q.executeStep()) {
    Json::Value row(Json::arrayValue);
    row.append(q.getColumn(0).getInt());
    row.append(Json::Int64(q.getColumn(1).getInt64()));
    rows.append(row);
  }
  return rows;
}

// Rows are [id, state] for all recorded steps, not just those completed in this request.
Json::Value CompletedAchievementRows(Player& player) {
  Json::Value rows(Json::arrayValue);
  SQLite::Statement q(player.db(), "SELECT id, state FROM achievement_steps WHERE account = ? ORDER BY id");
  q.bind(1, player.id());
  while (q.executeStep()) {
    Json::Value row(Json::arrayValue);
    row.append(q.getColumn(0).getInt());
    row.append(q.getColumn(1).getInt());
    rows.append(row);
  }
  return rows;
}

}  // namespace server
