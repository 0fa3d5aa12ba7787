#include "server/progress.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/model/tables/meta.h"
#include "game/model/tables/play.h"

namespace server {
namespace {

// The achievement type that counts the account level.
constexpr int kLevelAchievement = 0;
constexpr int kNeverOpenChapter = 7;

std::int64_t AchievementCount(Player& player, int type) {
  SQLite::Statement q(player.db(), "SELECT count FROM achievements WHERE account = ? AND type = ?");
  q.bind(1, player.id());
  q.bind(2, type);
  return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}

void SetAchievementCount(Player& player, int type, std::int64_t count) {
  SQLite::Statement q(player.db(),
                      "INSERT INTO achievements(account, type, count) VALUES(?, ?, ?)"
                      " ON CONFLICT(account, type) DO UPDATE SET count = excluded.count");
  q.bind(1, player.id());
  q.bind(2, type);
  q.bind(3, count);
  q.exec();
}

}  // namespace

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
  row.append(1000 + 100 * (p.missions & 1) + 10 * ((p.missions >> 1) & 1) + ((p.missions >> 2) & 1));
  row.append(Json::Int64(p.best_score));
  row.append(0);
  row.append(master);
  return row;
}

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

void GiveExp(Context& ctx, std::int64_t exp) {
  Player& p = ctx.P();
  AccountRow& row = p.row();
  row.exp = std::min<std::int64_t>(row.exp + std::max<std::int64_t>(exp, 0), ctx.rules.Limit("max_count"));
  int reached = Player::LevelOf(row.exp);
  for (int level = row.level + 1; level <= reached; ++level) {
    for (const auto& reward : game::g_level_reward_data) {
      if (reward.level != level) continue;
      p.AddGoods(reward.goods_type, reward.amount);
      ctx.Reward(reward.goods_type, reward.amount, 0, 0);
    }
  }
  if (reached > row.level) {
    row.level = reached;
    SetAchievementCount(p, kLevelAchievement, std::max<std::int64_t>(AchievementCount(p, kLevelAchievement), reached));
  }
  ctx.answer["level"] = row.level;
  ctx.answer["exp"] = Json::Int64(row.exp);
}

void CountAchievements(Context& ctx, const Json::Value& reported) {
  Player& p = ctx.P();
  for (const auto& pair : reported) {
    if (!pair.isArray() || pair.size() != 2 || !pair[0].isInt()) Refuse("Malformed achievement report.");
    int type = pair[0].asInt();
    if (type < 0 || type >= game::kAchieveTypeCount) Refuse("Unknown achievement type.");
    int count = ctx.Count(pair[1]);
    const auto& kind = game::g_achieve_type_data[type];
    if (kind.end_of_run == 0) continue;  // counted here, not by the run
    std::int64_t have = AchievementCount(p, type);
    std::int64_t next = kind.check_mode == game::ACHIEVE_CHECK_BEST
                            ? std::max<std::int64_t>(have, count)
                            : std::min<std::int64_t>(have + count, ctx.rules.Limit("max_count"));
    SetAchievementCount(p, type, next);
  }
  // Every step whose target is reached becomes complete, once.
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
  Json::Value completed(Json::arrayValue);
  for (const auto& step : game::g_achieve_data) {
    if (done.count(step.id) != 0 || counts[step.type] < step.target) continue;
    SQLite::Statement q(p.db(), "INSERT INTO achievement_steps(account, id, state) VALUES(?, ?, 0)");
    q.bind(1, p.id());
    q.bind(2, step.id);
    q.exec();
    Json::Value row(Json::arrayValue);
    row.append(step.id);
    row.append(0);
    completed.append(row);
  }
  if (!completed.empty()) ctx.answer["complete-achievements"] = completed;
}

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
