// Exploration: up to three teams of heroes sent to an area for its time, claimed for chaos fragments and goods,
// or finished at once for diamonds; the exploration level that opens more teams; and the chaos fragment draw,
// free of diamonds once its wait is over. Timers are answered as seconds left.
#include <SQLiteCpp/Statement.h>

#include <array>
#include <set>

#include "game/model/tables/equipment.h"
#include "game/model/tables/meta.h"
#include "server/commands/commands.h"
#include "server/counters.h"
#include "server/grants.h"
#include "server/progress.h"

namespace server {
namespace {

constexpr int kTeams = 3;
constexpr int kAreas = 5;
constexpr int kMaxExploreLevel = 9;
constexpr int kFromExplore = 6, kFromChaos = 7;
constexpr int kExploreLevelAchievement = 25, kChaosDrawAchievement = 63, kSendAchievement = 64;
// The levels that open the second and third team, and those from which the perks grow.
constexpr int kSecondTeamLevel = 5, kThirdTeamLevel = 9;
// Fragment bonus in percent by proficiency step 1..6.
constexpr std::array<int, 6> kStepBonus = {0, 3, 5, 7, 10, 10};

// One team's trip. Areas count from 1, an empty place holds sid 0, and ends is the second at which
// the team is back. Active means that a row exists, so it stays true after the time is up until
// the reward is claimed.
struct Team {
  int area = 0;
  std::array<std::int64_t, 3> sids{};
  std::int64_t ends = 0;
  bool active = false;
};

// The level is kept as a counter's count; an account without that counter is at level 1.
int ExploreLevel(Context& ctx) {
  const auto level = LoadCounter(ctx.db, ctx.P().id(), "explore-level");
  return level ? static_cast<int>(level->count) : 1;
}

// How many explorations of this area the account has claimed; ClearExplore adds one each time.
int Skill(Context& ctx, int area) {
  const auto skill = LoadCounter(ctx.db, ctx.P().id(), "explore-skill:" + std::to_string(area));
  return skill ? static_cast<int>(skill->count) : 0;
}

// Counts the thresholds reached, with 1 as the lowest step. The result minus one indexes
// kStepBonus, so the threshold table may not have more than six entries.
int Step(int count) {
  int step = 0;
  for (int threshold : game::g_explore_step_data) step += count >= threshold ? 1 : 0;
  return std::max(step, 1);
}

// For this counter the last field holds a time in the future, the moment the draw becomes free of
// diamonds. A passed moment or a missing counter gives 0.
std::int64_t ChaosWait(Context& ctx) {
  const auto ready = LoadCounter(ctx.db, ctx.P().id(), "chaos-ready");
  return ready ? std::max<std::int64_t>(0, ready->last - ctx.now) : 0;
}

Team LoadTeam(Context& ctx, int team) {
  SQLite::Statement q(ctx.db, "SELECT area, sid0, sid1, sid2, ends FROM explore_teams WHERE account = ? AND team = ?");
  q.bind(1, ctx.P().id());
  q.bind(2, team);
  Team t;
  // An idle team has no row and comes back with zeros and active false.
  if (!q.executeStep()) return t;
  t.area = q.getColumn(0).getInt();
  for (int m = 0; m < 3; ++m) t.sids[m] = q.getColumn(1 + m).getInt64();
  t.ends = q.getColumn(4).getInt64();
  t.active = true;
  return t;
}

// Teams as [sid, sid, sid, area, seconds left], an idle team [0, 0, 0, 0, -1]; the levels, proficiency and wait.
void AnswerState(Context& ctx) {
  Json::Value teams(Json::arrayValue);
  for (int team = 1; team <= kTeams; ++team) {
    const Team t = LoadTeam(ctx, team);
    Json::Value row(Json::arrayValue);
    for (std::int64_t sid : t.sids) row.append(Json::Int64(sid));
    row.append(t.area);
    // 0 means the team is back and waits to be claimed, while -1 means it was never sent or has
    // been claimed.
    row.append(Json::Int64(t.active ? std::max<std::int64_t>(0, t.ends - ctx.now) : -1));
    teams.append(row);
  }
  ctx.answer["explore_teams"] = teams;
  ctx.answer["explore_level"] = ExploreLevel(ctx);
  Json::Value skill(Json::arrayValue);
  for (int area = 1; area <= kAreas; ++area) skill.append(Skill(ctx, area));
  ctx.answer["skillful"] = skill;
  ctx.answer["remain_chaos_shop_sec"] = Json::Int64(ChaosWait(ctx));
  ctx.P().Touch(kChaosPiece);
}

// Reads the team number for sending and claiming alike, and refuses teams the level has not
// opened: team 2 needs level 5 and team 3 level 9.
int TeamNumber(Context& ctx) {
  const int team = ctx.Int("team_no");
  if (team < 1 || team > kTeams) Refuse("Unknown exploration team.");
  const int level = ExploreLevel(ctx);
  if ((team == 2 && level < kSecondTeamLevel) || (team == 3 && level < kThirdTeamLevel)) {
    Refuse("That exploration team is locked.");
  }
  return team;
}

void ShowExplore(Context& ctx) { AnswerState(ctx); }

// All checks come before the insert, so a refused request leaves no team behind.
void SendExplore(Context& ctx) {
  Player& p = ctx.P();
  const int team = TeamNumber(ctx);
  const int area = ctx.Int("chapter_no");
  if (area < 1 || area > game::kExploreAreaCount) Refuse("You did not select exploration region.");
  const auto& rules = game::g_explore_area_data[area - 1];
  // Stars are only compared with the region's requirement, not spent.
  if (p.row().star < rules.stars) Refuse("You need more stars for that region.");
  if (LoadTeam(ctx, team).active) Refuse("That exploration team is away.");
  const Json::Value& sids = ctx.Array("sids");
  if (sids.size() != 3) Refuse("A team has three places.");
  // Holds the dragons of all teams, including those that are back but unclaimed. Each accepted
  // member is added as well, which also catches the same dragon named twice in one request.
  std::set<std::int64_t> away;
  for (int other = 1; other <= kTeams; ++other) {
    for (std::int64_t sid : LoadTeam(ctx, other).sids) away.insert(sid);
  }
  std::array<std::int64_t, 3> members{};
  for (int m = 0; m < 3; ++m) {
    if (!sids[m].isInt()) Refuse("Malformed team.");
    const std::int64_t sid = sids[m].asInt();
    // The request marks an empty place with -1, and the stored team keeps 0 there: [12, -1, 15]
    // becomes 12, 0, 15.
    if (sid == -1) continue;
    if (!p.Owns(sid, kHero)) Refuse("You do not own that dragon.");
    if (sid == p.Slot(kHero, 0)) Refuse("You can't send currently in use dragon on exploration.");
    if (away.count(sid) != 0) Refuse("That dragon is exploring already.");
    away.insert(sid);
    members[m] = sid;
  }
  // The first place is the leader's and must be filled; the other two may stay empty.
  if (members[0] == 0) Refuse("You did not select a dragon to send on exploration.");
  // Field 2 of an equipment row is the item number, which counts from 1, hence the minus one when
  // it indexes the hero table.
  const int leader = p.EquipmentRow(members[0])[2].asInt();
  if (game::g_hespin_data[leader - 1].rarity < rules.leader_grade) Refuse("The leader's grade is too low.");
  SQLite::Statement q(ctx.db, "INSERT INTO explore_teams VALUES(?, ?, ?, ?, ?, ?, ?)");
  q.bind(1, p.id());
  q.bind(2, team);
  q.bind(3, area);
  // The members fill parameters 4 to 6 and the return time follows as 7. A region of 30 minutes
  // ends 1800 seconds from now.
  for (int m = 0; m < 3; ++m) q.bind(4 + m, members[m]);
  q.bind(7, ctx.now + std::int64_t{rules.minutes} * 60);
  q.exec();
  Advance(p, kSendAchievement, 1);
  AnswerState(ctx);
}

// Diamonds to finish a team now: half a diamond a minute left, plus one, less the level's discount.
int FinishPrice(std::int64_t left, int level) {
  const float rate = level > 6 ? 0.8f : level > 2 ? 0.9f : 1.0f;
  const int base = static_cast<int>(static_cast<float>(left / 60) * 0.25f * 2 + 1.0f);
  return static_cast<int>(static_cast<float>(base) * rate);
}

// Draws one of the area's rewards by weight and gives nothing if no row can be picked. The percent
// scales only countable goods, rounded down, so 15 at 110 percent gives 16; treasures and
// materials keep the table's count.
void GiveExploreReward(Context& ctx, int area, int percent) {
  std::vector<const game::_stExploreRewardData*> rows;
  for (const auto& r : game::g_explore_reward_data) {
    if (r.area == area) rows.push_back(&r);
  }
  if (const auto* r = PickWeighted(ctx, rows)) {
    const bool countable = r->reward_kind != kArtifact && r->reward_kind != kMaterial;
    Give(ctx, r->reward_kind, countable ? r->count * percent / 100 : r->count, r->item_id, kFromExplore);
  }
}

// Claims a team that is back, or one still away if the player pays. Payment comes before the row
// is deleted and the rewards come after it, so a finished trip can't be claimed again.
void ClearExplore(Context& ctx) {
  Player& p = ctx.P();
  const int team = TeamNumber(ctx);
  const bool now = ctx.Bool("is_prime");
  const Team t = LoadTeam(ctx, team);
  if (!t.active) Refuse("That exploration team is not away.");
  const std::int64_t left = t.ends - ctx.now;
  const int level = ExploreLevel(ctx);
  // Once the time is up, is_prime has no effect and nothing is charged.
  if (left > 0) {
    if (!now) Refuse("The exploration is not over yet.");
    p.Spend(kDiamond, FinishPrice(left, level), "You don't have enough Diamonds.");
  }
  SQLite::Statement done(ctx.db, "DELETE FROM explore_teams WHERE account = ? AND team = ?");
  done.bind(1, p.id());
  done.bind(2, team);
  done.exec();

  const auto& area = game::g_explore_area_data[t.area - 1];
  // The proficiency from before this claim sets the fragment bonus; the increase saved below
  // counts from the next trip on.
  const int skill = Skill(ctx, t.area);
  SaveCounter(ctx.db, p.id(), "explore-skill:" + std::to_string(t.area), {0, skill + 1, ctx.now});
  ctx.answer["rewards"] = Json::Value(Json::arrayValue);
  // The bonus is applied to the rolled amount and rounded down: a roll of 40 at step 3 gives 40 *
  // 105 / 100 = 42.
  const int fragments = ctx.Roll(area.reward_min, area.reward_max) * (100 + kStepBonus[Step(skill) - 1]) / 100;
  Give(ctx, kChaosPiece, fragments, 0, kFromExplore);
  // The level's perks: more of the normal reward from level 2 (and 6), a likelier bonus reward from 4 (and 8).
  GiveExploreReward(ctx, t.area, level >= 6 ? 120 : level >= 2 ? 110 : 100);
  // The level adds 10 points to the rule's chance from level 4 and 20 from level 8; the two do not
  // add up.
  const int bonus = ctx.rules.Limit("explore_bonus_chance_percent") + (level >= 8 ? 20 : level >= 4 ? 10 : 0);
  // The bonus is a second, independent draw from the same area, and the level's percentage does
  // not apply to it.
  if (ctx.Roll(1, 100) <= bonus) GiveExploreReward(ctx, t.area, 100);
  AnswerState(ctx);
}

void ExploreLevelUp(Context& ctx) {
  Player& p = ctx.P();
  const int level = ExploreLevel(ctx);
  // Besides capping the level, this keeps the table index below in range.
  if (level >= kMaxExploreLevel) Refuse("Your exploration team is at its highest level.");
  // The level counts from 1 and the table from 0, so index level is the row of the next level:
  // going from 1 to 2 reads index 1.
  p.Spend(kDiamond, game::g_explore_level_data[level].diamond_price,
          "You don't have enough Diamonds to level-up your Exploration Team.");
  SaveCounter(ctx.db, p.id(), "explore-level", {0, level + 1, ctx.now});
  // Passes the level reached, not a step of 1 as the sending and drawing achievements do.
  Advance(p, kExploreLevelAchievement, level + 1);
  AnswerState(ctx);
}

// A draw costs its fragments; during the wait it also costs diamonds, a little under half a diamond a minute left.
void ChaosDraw(Context& ctx) {
  Player& p = ctx.P();
  const bool diamonds = ctx.Bool("is_diamond");
  const std::int64_t wait = ChaosWait(ctx);
  // After the wait the draw costs fragments only, even if the request offers diamonds.
  if (wait > 0) {
    if (!diamonds) Refuse("The draw is not ready yet.");
    // Minutes and product are both rounded down before the one is added: 450 seconds are 7
    // minutes, 2.8 becomes 2, and the price is 3.
    p.Spend(kDiamond, static_cast<int>(static_cast<float>(wait / 60) * 0.4f) + 1, "You don't have enough Diamonds.");
  }
  p.Spend(kChaosPiece, ctx.rules.Limit("chaos_draw_cost"), "You don't have enough Fragment of Chaos.");
  std::vector<const game::_stChaosPieceRewardData*> rows;
  for (const auto& r : game::g_chaos_piece_reward_data) rows.push_back(&r);
  ctx.answer["rewards"] = Json::Value(Json::arrayValue);
  if (const auto* r = PickWeighted(ctx, rows)) Give(ctx, r->reward_kind, r->count, r->item_id, kFromChaos);
  // A new full wait starts with each draw, counted from now, also when the draw was paid for
  // before the old wait had ended.
  SaveCounter(ctx.db, p.id(), "chaos-ready", {0, 1, ctx.now + ctx.rules.Limit("chaos_wait_sec")});
  Advance(p, kChaosDrawAchievement, 1);
  ctx.answer["remain_chaos_shop_sec"] = ctx.rules.Limit("chaos_wait_sec");
}

}  // namespace

void AddExploreCommands(CommandTable& table) {
  table["show-explore"] = {ShowExplore};
  table["send-explore"] = {SendExplore};
  table["clear-explore"] = {ClearExplore};
  table["explore-levelup"] = {ExploreLevelUp};
  table["receive-chaospiece-reward"] = {ChaosDraw};
}

}  // namespace server
