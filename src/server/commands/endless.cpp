// Endless mode: the run's end, weekly seasons that end on Wednesdays and mail their rank rewards, and the
// rankings, which list the real local accounts only.
#include <SQLiteCpp/Statement.h>
#include <json/writer.h>

#include <algorithm>

#include "game/model/tables/meta.h"
#include "server/commands/commands.h"
#include "server/commands/run_record.h"
#include "server/grants.h"
#include "server/mailbox.h"
#include "server/progress.h"

namespace server {
namespace {

constexpr std::int64_t kWeek = 7 * 86400;
// 1970-01-07 00:00 UTC was a Wednesday: seasons run from one Wednesday midnight to the next.
constexpr std::int64_t kFirstWednesday = 6 * 86400;
constexpr int kSeasonPercentAchievement = 38;
constexpr int kEndlessPlayAchievement = 12;
constexpr int kRankingRows = 100;  // the rows the endless menu has
constexpr int kBreakHours = 0;

// Seasons are numbered from 0 in whole weeks. Second 518400 starts season 0, and 1123200 is both
// SeasonEnd(0) and the first second of season 1, so the end itself no longer belongs to the
// season.
std::int64_t SeasonOf(std::int64_t now) { return (now - kFirstWednesday) / kWeek; }
std::int64_t SeasonEnd(std::int64_t season) { return kFirstWednesday + (season + 1) * kWeek; }

struct Record {
  std::int64_t score = 0;
  std::int64_t meter = 0;
  int hero = 0;
  int runs = 0;
};

// An account that has not played the season gets an all-zero record, so callers can raise its
// values without asking whether a row exists.
Record LoadRecord(Player& p, std::int64_t season) {
  SQLite::Statement q(p.db(),
                      "SELECT best_score, best_meter, hero, runs FROM endless WHERE account = ? AND season = ?");
  q.bind(1, p.id());
  q.bind(2, season);
  if (!q.executeStep()) return {};
  return {q.getColumn(0).getInt64(), q.getColumn(1).getInt64(), q.getColumn(2).getInt(), q.getColumn(3).getInt()};
}

// 1 + the accounts with a better score this season; 0 without a record.
int RankOf(SQLite::Database& db, std::int64_t account, std::int64_t season) {
  // Equal scores are ordered by the lower account id, so no two accounts share a rank. If accounts
  // 4 and 9 both have 500 and account 2 has 300, they rank 1, 2 and 3.
  SQLite::Statement q(db,
                      "SELECT 1 + (SELECT count(*) FROM endless o WHERE o.season = e.season AND"
                      " (o.best_score > e.best_score OR (o.best_score = e.best_score AND o.account < e.account)))"
                      " FROM endless e WHERE e.account = ? AND e.season = ?");
  q.bind(1, account);
  q.bind(2, season);
  return q.executeStep() ? q.getColumn(0).getInt() : 0;
}

// At least 1 even for a season nobody played, which lets SettleSeasons divide by it.
int Rankers(SQLite::Database& db, std::int64_t season) {
  SQLite::Statement q(db, "SELECT count(*) FROM endless WHERE season = ?");
  q.bind(1, season);
  q.executeStep();
  return std::max(1, q.getColumn(0).getInt());
}

// Rows by exact rank win over rows by percent, and within a kind the first match counts. Rank
// ranges include their upper end, percent ranges do not. The percent is rounded down: rank 3 of 40
// gives 300 / 40 = 7. Without a matching row the reward is 0.
int RankReward(int rank, int total) {
  for (const auto& r : game::g_endless_rank_reward_data) {
    if (r.kind == game::ENDLESS_REWARD_BY_RANK && rank >= r.from && rank <= r.to) return r.reward;
  }
  const int percent = rank * 100 / std::max(total, 1);
  for (const auto& r : game::g_endless_rank_reward_data) {
    if (r.kind == game::ENDLESS_REWARD_BY_PERCENT && percent >= r.from && percent < r.to) return r.reward;
  }
  return 0;
}

// Writes the JSON on one line, without indentation, to serve as the text of a mail.
std::string Compact(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, value);
}

}  // namespace

// Mails the rank reward of every ended season that the player played and was not paid for.
void SettleSeasons(Context& ctx) {
  Player& p = ctx.P();
  const std::int64_t current = SeasonOf(ctx.now);
  // The running season is left out because its ranks can still change. A settled season has runs 0
  // and is not found again, which keeps its reward from being mailed twice.
  SQLite::Statement q(ctx.db, "SELECT season FROM endless WHERE account = ? AND season < ? AND runs > 0");
  q.bind(1, p.id());
  q.bind(2, current);
  // The seasons are collected first, so the query has run to its end before the loop below updates
  // the rows it selects from.
  std::vector<std::int64_t> ended;
  while (q.executeStep()) ended.push_back(q.getColumn(0).getInt64());
  for (std::int64_t season : ended) {
    const int rank = RankOf(ctx.db, p.id(), season);
    const int total = Rankers(ctx.db, season);
    Json::Value message(Json::objectValue);
    message["rank"] = rank;
    message["total"] = total;
    Mail mail;
    mail.type = kSeasonMail;
    mail.sender = "Endless Mode";
    mail.message = Compact(message);
    mail.expires = ctx.now + ctx.rules.Limit("mail_life_sec");
    // The mail is sent even when the rank earns nothing; it then carries only the rank and the
    // total.
    if (int reward = RankReward(rank, total); reward > 0) mail.attachments.push_back({kEndlessPoint, reward, 0});
    SendMail(ctx.db, p.id(), ctx.now, mail);
    // The season's standing in whole percent, rounded up: the first of ten is in the top 10 percent.
    Advance(p, kSeasonPercentAchievement, (std::int64_t{rank} * 100 + total - 1) / total);
    // Runs 0 marks the season as settled; the record stays for the others' ranks.
    SQLite::Statement done(ctx.db, "UPDATE endless SET runs = 0 WHERE account = ? AND season = ?");
    done.bind(1, p.id());
    done.bind(2, season);
    done.exec();
  }
}

namespace {

// Answers the running season's standing together with the player's best of all seasons. EndlessEnd
// calls it after saving, so the rank already includes the run just finished.
void AnswerSeason(Context& ctx) {
  Player& p = ctx.P();
  const std::int64_t season = SeasonOf(ctx.now);
  const Record record = LoadRecord(p, season);
  // Stays 0 until the player has a record in this season.
  const int rank = RankOf(ctx.db, p.id(), season);
  Json::Value row(Json::arrayValue);
  row.append(Json::Int64(record.score));
  row.append(Json::Int64(record.meter));
  row.append(rank);
  ctx.answer["endless-record"] = row;
  // An aggregate without GROUP BY yields one row even for an account with no records. Its maxima
  // are then NULL, which SQLite reads as 0.
  SQLite::Statement best(ctx.db, "SELECT max(best_score), max(best_meter) FROM endless WHERE account = ?");
  best.bind(1, p.id());
  best.executeStep();
  // The first two values span all seasons, while the rank and the number of runs are those of the
  // running season.
  Json::Value all(Json::arrayValue);
  all.append(Json::Int64(best.getColumn(0).getInt64()));
  all.append(Json::Int64(best.getColumn(1).getInt64()));
  all.append(rank);
  all.append(record.runs);
  ctx.answer["best-endless-record"] = all;
  ctx.answer["rank"] = rank;
  ctx.answer["endless-endtime"] = Json::Int64(SeasonEnd(season));
  ctx.answer["endless-break-hours"] = kBreakHours;
  ctx.answer["endless-total-rankers"] = Rankers(ctx.db, season);
  ctx.answer["endless-snapshot-meter"] = Json::Int64(best.getColumn(1).getInt64());
}

// Scores the run, credits what was picked up, updates the season's record and then gives the
// rewards. A score of 2000 over 1500 meters with 10 nices and 2 hits makes 6000 + 4500 + 200 - 400
// = 10300. The clamp keeps many hits from pushing the total below 0.
void EndlessEnd(Context& ctx) {
  Player& p = ctx.P();
  // A counter missing from the request is read as 0. The values are widened to 64 bits before they
  // are multiplied and added.
  auto count = [&](const char* key) { return std::int64_t{ctx.Count(ctx.request.get(key, 0))}; };
  // (score + distance) x 3, plus 20 a nice, 30 a perfect, 50 a got'em and 100 a combo, less 200 a hit.
  const std::int64_t total =
      std::clamp<std::int64_t>(count("score") * 3 + count("meter") * 3 + count("nice") * 20 + count("perfect") * 30 +
                                   count("sweep") * 50 + count("bast-combo") * 100 - count("hitted-cnt") * 200,
                               0, ctx.rules.Limit("max_count"));
  const std::int64_t meter = count("meter");
  CountAchievements(ctx, ctx.Array("new-achievements"));
  CreditPickups(ctx);
  // The run stays open until its box is claimed; an end without a start opens one.
  Run run = OpenRun(p);
  if (run.kind != kEndlessRun) run = {kEndlessRun, 0, 0, "", false};
  SaveRun(p, run);

  // This touches only seasons before the running one, so the record loaded next keeps its runs.
  SettleSeasons(ctx);
  const std::int64_t season = SeasonOf(ctx.now);
  Record record = LoadRecord(p, season);
  // Score and distance are raised independently, so the two bests may come from different runs.
  record.score = std::max(record.score, total);
  record.meter = std::max(record.meter, meter);
  // This is the server id of the hero equipped now, replaced at each run's end even if the best
  // score was made with another.
  record.hero = static_cast<int>(p.Slot(kHero, 0));
  // A count above 0 is also what makes SettleSeasons pay this season once it has ended.
  record.runs += 1;
  Advance(p, kEndlessPlayAchievement, 1);
  // The values go in by column position: account, season, best score, best meter, hero, runs. The
  // whole row is written, so the old bests must already be merged into the record.
  SQLite::Statement save(ctx.db, "INSERT OR REPLACE INTO endless VALUES(?, ?, ?, ?, ?, ?)");
  save.bind(1, p.id());
  save.bind(2, season);
  save.bind(3, record.score);
  save.bind(4, record.meter);
  save.bind(5, record.hero);
  save.bind(6, record.runs);
  save.exec();

  ctx.answer["rewards"] = Json::Value(Json::arrayValue);
  // Only full thousands count, because the division comes first: a total of 10300 earns 10 times
  // the rule's points, and 999 earns none.
  const std::int64_t points = total / 1000 * ctx.rules.Limit("endless_points_per_1000_score");
  p.AddGoods(kEndlessPoint, points);
  ctx.Reward(kEndlessPoint, points, 0, kFromRun);
  GiveDrop(ctx, 0, kFromRun);
  // Experience also counts full thousands of meters, on top of a base that even the shortest run
  // receives.
  GiveExp(ctx, meter / 1000 * ctx.rules.Limit("endless_exp_per_1000m") + ctx.rules.Limit("clear_exp_base"));
  Json::Value result(Json::arrayValue);
  result.append(Json::Int64(total));
  // The total of this run, which may be lower than the season's best that AnswerSeason reports.
  ctx.answer["endless-result"] = result;
  AnswerSeason(ctx);
}

void EndlessRecord(Context& ctx) {
  SettleSeasons(ctx);
  AnswerSeason(ctx);
}

// The season's ranking rows [rank, score, name, runs, hero id, meter, profile image] of local accounts.
void EndlessRank(Context& ctx) {
  const std::int64_t season = SeasonOf(ctx.now);
  // The order is the one RankOf uses, score first and then the lower account id, so the ranks
  // counted here agree with the player's own rank. Change both together.
  SQLite::Statement q(ctx.db,
                      "SELECT e.account, e.best_score, a.nickname, e.runs, e.hero, e.best_meter, a.profile_img"
                      " FROM endless e JOIN accounts a ON a.id = e.account WHERE e.season = ?"
                      " ORDER BY e.best_score DESC, e.account LIMIT ?");
  q.bind(1, season);
  q.bind(2, kRankingRows);
  Json::Value rows(Json::arrayValue);
  int rank = 0;
  while (q.executeStep()) {
    Json::Value row(Json::arrayValue);
    row.append(++rank);
    row.append(Json::Int64(q.getColumn(1).getInt64()));
    row.append(q.getColumn(2).getString());
    row.append(q.getColumn(3).getInt());
    // The hero column holds the equipped hero's server id; the ranking shows its 1-based item.
    SQLite::Statement hero(ctx.db, "SELECT item FROM equipment WHERE sid = ?");
    hero.bind(1, q.getColumn(4).getInt64());
    // Falls back to item 1 when the stored hero no longer has an equipment row.
    row.append(hero.executeStep() ? hero.getColumn(0).getInt() : 1);
    row.append(Json::Int64(q.getColumn(5).getInt64()));
    row.append(q.getColumn(6).getInt());
    rows.append(row);
  }
  // Two commands share this handler and get the same rows; only the key of the answer differs.
  ctx.answer[ctx.request["cmd"].asString() == "endless-group-rank" ? "endless-group-ranks" : "endless-ranks"] = rows;
}

void EndlessRankUser(Context& ctx) {
  const std::string name = ctx.String("rank-user-nickname");
  SQLite::Statement q(ctx.db, "SELECT id, level FROM accounts WHERE nickname = ?");
  q.bind(1, name);
  if (!q.executeStep()) Refuse("No such player.");
  const std::int64_t account = q.getColumn(0).getInt64();
  // A second Player for the account looked up, needed to read that account's slots instead of the
  // caller's.
  Player other(ctx.db, ctx.rules, account, ctx.now);
  // Turns a slot into the item id of the piece in it, or 0 when the slot's value matches no
  // equipment row, as with an empty or locked treasure slot.
  auto item = [&](int type, int index) {
    SQLite::Statement e(ctx.db, "SELECT item FROM equipment WHERE sid = ?");
    e.bind(1, other.Slot(type, index));
    return e.executeStep() ? e.getColumn(0).getInt() : 0;
  };
  Json::Value user(Json::objectValue);
  // The rank is that of the running season, so it is 0 for a player who has not played it yet.
  user["rank"] = RankOf(ctx.db, account, SeasonOf(ctx.now));
  user["level"] = q.getColumn(1).getInt();
  user["pet_id"] = item(kPet, 0);
  user["weapon_id"] = item(kWeapon, 0);
  Json::Value artifacts(Json::arrayValue);
  for (int i = 0; i < 3; ++i) artifacts.append(item(kArtifact, i));
  user["artifact_id"] = artifacts;
  ctx.answer["endless-rank-user"] = user;
}

}  // namespace

void AddEndlessCommands(CommandTable& table) {
  table["endless-end"] = {EndlessEnd};
  table["endless-record"] = {EndlessRecord};
  table["endless-rank"] = {EndlessRank};
  table["endless-group-rank"] = {EndlessRank};
  table["endless-rank-user"] = {EndlessRankUser};
}

}  // namespace server
